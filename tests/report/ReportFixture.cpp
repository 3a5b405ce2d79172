/*
 * Builds the sample company for the report tests on one backend and runs the report program
 * in-process against it, plus helpers that read a written PDF back through the pdftotext and
 * pdfinfo command-line tools. The constructor fills the database only when it is available, and
 * the tests check that in SetUp before calling run(). run() points the program at that database
 * and at the temporary folder `out`, which outputFiles() lists afterwards. PdfText squeezes out
 * every blank so that tests can match runs of text whatever the page spacing.
 */
#include "tests/report/ReportFixture.h"

#include "report/ReportProgram.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

namespace nemosa::test {

ReportFixture::ReportFixture(schema::Backend backend) : f(backend, QStringLiteral("0")) {
    // NEMOSA_KEEP_REPORTS=1 keeps the written documents for a look at them.
    if (qEnvironmentVariableIsSet("NEMOSA_KEEP_REPORTS"))
        out.setAutoRemove(false);
    // With no database the fixture stays empty; the seed rows below would have nowhere to go.
    if (!f.db.available())
        return;
    // The updates below change rows this call creates, so they must come after it.
    f.addPayRows(PayReportsFixture::Employees(3), QStringLiteral("2024"), QStringLiteral("01"));
    // E001's calc_note holds the calculation texts keyed by pay slot, and ki_time3 holds 4.5; the
    // pay slip test expects to find both printed, as the two formula lines and as "연장근로시간4.5".
    f.db.exec(QStringLiteral(
        "update hx_pay set calc_note = '{\"kb01\":\"209시간 × 9,570원 = 2,000,001원\",\"kong06\":\"2,400,001원 × 0.9% = "
        "19,200원\"}', ki_time3 = 4.5 where emp_cd = 'E001'"));
    // The wage ledger test expects this sex value printed just before the birth date, as
    // "남1990-01-01".
    f.db.exec(QStringLiteral("update hx_emp set bankname = '국민은행', kaebun = '123-45-6789', issex = '남' "
                             "where emp_cd = 'E001'"));
    // The comma in this bank name makes the transfer CSV quote the field. E003 gets no account, so
    // the bank file leaves it out.
    f.db.exec(QStringLiteral("update hx_emp set bankname = '신한,은행', kaebun = '110-222-333' where emp_cd = 'E002'"));
    // Each C001 employee gets a status, phone and address; the employee list test reads the
    // address back.
    f.db.exec(QStringLiteral("update hx_emp set div_tae = '재직', tel = '010-1234-5678', addr = '서울시 중구 세종대로 1' "
                             "where comp_cd = 'C001'"));
    // These are two annual-leave days for E001 in 2024. The common leave ledger test counts them
    // as "2 taken".
    f.db.exec(QStringLiteral("insert into hx_kntae (comp_cd, dt_mon, dt, emp_cd, emp_nm, div_knro, del_chk, state_chk) "
                             "values ('C001', '2024-01', '2024-01-05', 'E001', '사원1', '년차휴가', 0, 0), "
                             "('C001', '2024-03', '2024-03-04', 'E001', '사원1', '년차휴가', 0, 0)"));
}

int ReportFixture::run(const QString& request, QString* stdOut, QString* stdErr, bool open) {
    QString o, e;
    QTextStream outStream(&o), errStream(&e);
    QStringList args{QStringLiteral("--connection"), f.db.connectionText(), QStringLiteral("--output-dir"),
                     out.path(), request};
    // --no-open goes first only for batch runs, so by default the launcher is never called;
    // passing `open` lets a test see the document launched.
    if (!open)
        args.prepend(QStringLiteral("--no-open"));
    // The program writes into the string-backed streams, and their texts are copied out only after
    // it returns.
    const int rc = report::RunReportProgram(args, outStream, errStream);
    if (stdOut)
        *stdOut = o;
    if (stdErr)
        *stdErr = e;
    return rc;
}

QStringList ReportFixture::outputFiles() const {
    // Only files are listed, sorted by name, so any folder the program made in `out` is not
    // counted.
    return QDir(out.path()).entryList(QDir::Files, QDir::Name);
}

QString Squeezed(const QString& text) {
    // pdftotext gives the blanks of Qt-written PDFs as control characters: those go too.
    static const QRegularExpression space(QStringLiteral("[\\s\\x{0}-\\x{1f}]+"));
    return QString(text).remove(space);
}

QString PdfText(const QString& path) {
    QProcess p;
    // -layout keeps the lines of the page in their order, so that a table row reads left to right.
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    // This waits at most 30 seconds, and whatever output arrived by then is used.
    p.waitForFinished(30000);
    return Squeezed(QString::fromUtf8(p.readAllStandardOutput()));
}

int PdfPages(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    p.waitForFinished(30000);
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto m = pages.match(QString::fromUtf8(p.readAllStandardOutput()));
    // The result is -1 when no "Pages:" line is found, for example when pdfinfo cannot read the
    // file.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace nemosa::test
