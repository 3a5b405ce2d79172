/*
 * Runs the report command: it reads the options and one request text, checks the report file and
 * output mode, connects to the database, builds the document, then prints it or writes it as PDF
 * or workbook, with the bank CSV for the transfer list, into the output folder. The written paths
 * go to out, one per line. Problems found here write one message to err and return 1, success
 * returns 0.
 */
#include "report/ReportProgram.h"

#include "app/TDMLocal.h"
#include "app/InstalledConnection.h"
#include "common/Errors.h"
#include "common/Launcher.h"
#include "common/Session.h"
#include "documents/DocumentSteps.h"
#include "documents/ReportRequest.h"
#include "documents/TQZWriteExcel.h"
#include "report/PayReportData.h"
#include "report/PeopleReportData.h"
#include "report/ReportPainter.h"
#include "report/ReportPrinting.h"
#include "report/ReportWorkbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace nemosa::report {

namespace {

// The report files accepted; ReportKinds lists them with titles, and RunReportProgram refuses any
// other.
const QString kPayList = QStringLiteral("RptPayList1.rpt");
const QString kSlips1 = QStringLiteral("RptKBList1.rpt");
const QString kSlips2 = QStringLiteral("RptKBList2.rpt");
const QString kTransfer = QStringLiteral("RptKBList3.rpt");
const QString kLeave = QStringLiteral("RptHyuList1.rpt");
const QString kEmployees = QStringLiteral("RptEMPList1.rpt");

struct Options {
    QString connection;
    QString outputDir;
    bool open = true;
    bool list = false;
    QString request;
};

int Fail(QTextStream& err, const QString& text) {
    err << text << "\n";
    err.flush();
    return 1;
}

QString Usage() {
    return QStringLiteral("사용법: nemosa3-report [--connection TEXT] [--no-open] [--output-dir DIR] "
                          "\"보고서파일^출력방식^매개변수^회사명\"  |  nemosa3-report --list\n"
                          "(--connection 이 없으면 환경변수 NEMOSA_CONNECTION, 그것도 없으면 my1.ini 의 연결)");
}

// Options first, then exactly one request text.
QString ReadOptions(const QStringList& args, Options& o) {
    QStringList rest;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QStringLiteral("--list")) {
            o.list = true;
        } else if (a == QStringLiteral("--no-open")) {
            o.open = false;
        } else if (a == QStringLiteral("--connection") || a == QStringLiteral("--output-dir")) {
            // An option that needs a value may not be last.
            if (i + 1 >= args.size())
                return a + QStringLiteral(": 값이 없습니다.\n") + Usage();
            (a == QStringLiteral("--connection") ? o.connection : o.outputDir) = args[++i];
        } else if (a.startsWith(QStringLiteral("--"))) {
            return QStringLiteral("알 수 없는 옵션입니다: ") + a + u'\n' + Usage();
        } else {
            rest << a;
        }
    }
    // With --list, request texts are not required.
    if (o.list)
        return QString();
    if (rest.size() != 1)
        return QStringLiteral("출력 요청이 없습니다.\n") + Usage();
    o.request = rest[0];
    return QString();
}

// The document of a request and, for the transfer list, the bank-upload text. Bad parameters or
// data raise InputError.
ReportDocument BuildDocument(const ReportRequestParts& req, QString& csv) {
    PayReportParameters pay;
    QString error;
    if (req.reportFile == kPayList) {
        if (error = ReadLedgerParameters(req.parameters, pay); error.isEmpty())
            return WageLedgerReport(pay);
    } else if (req.reportFile == kSlips1 || req.reportFile == kSlips2) {
        if (error = ReadPaySlipParameters(req.parameters, pay); error.isEmpty())
            return PaySlipReport(pay, req.reportFile == kSlips1 ? 1 : 2);
    } else if (req.reportFile == kTransfer) {
        if (error = ReadTransferParameters(req.parameters, pay); error.isEmpty())
            return TransferReport(pay, csv);
    } else if (req.reportFile == kLeave) {
        LeaveReportParameters leave;
        if (error = ReadLeaveParameters(req.parameters, leave); error.isEmpty())
            return LeaveLedgerReport(leave);
    } else if (req.reportFile == kEmployees) {
        QString comp;
        if (error = ReadEmployeeListParameters(req.parameters, comp); error.isEmpty())
            return EmployeeListReport(comp);
    }
    throw InputError(error);
}

bool WriteCsv(const QString& path, const QString& text, QString& error) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error = QStringLiteral("파일을 쓸 수 없습니다: ") + path;
        return false;
    }
    // UTF-8 with a byte-order mark, so that spreadsheet programs read the Hangul right.
    f.write("\xEF\xBB\xBF");
    f.write(text.toUtf8());
    // A failed write of the text shows in the file's error state.
    return f.error() == QFile::NoError;
}

} // namespace

const QList<ReportKind>& ReportKinds() {
    static const QList<ReportKind> kinds{{kPayList, QStringLiteral("임금대장")},
                                         {kSlips1, QStringLiteral("임금명세서 (1인 1매)")},
                                         {kSlips2, QStringLiteral("임금명세서 (2인 1매)")},
                                         {kTransfer, QStringLiteral("급여이체리스트와 은행 이체 파일(CSV)")},
                                         {kLeave, QStringLiteral("연차유급휴가 관리대장")},
                                         {kEmployees, QStringLiteral("근로자명부")}};
    return kinds;
}

int RunReportProgram(const QStringList& args, QTextStream& out, QTextStream& err) {
    Options o;
    if (const QString e = ReadOptions(args, o); !e.isEmpty())
        return Fail(err, e);
    if (o.list) {
        for (const ReportKind& k : ReportKinds())
            out << k.file << "\t" << k.title << "\n";
        out.flush();
        return 0;
    }

    ReportRequestParts req;
    if (!ParseReportRequest(o.request, req))
        return Fail(err, QStringLiteral("출력 요청이 올바르지 않습니다. \"보고서파일^출력방식^매개변수^회사명\" 형식이어야 "
                                        "합니다: ") +
                             o.request);
    // A known file is checked here, before any database work.
    bool known = false;
    for (const ReportKind& k : ReportKinds())
        known = known || k.file == req.reportFile;
    if (!known)
        return Fail(err, req.reportFile.isEmpty() ? QStringLiteral("출력 요청에 보고서 파일이 없습니다.")
                                                  : QStringLiteral("알 수 없는 보고서입니다: ") + req.reportFile);
    // The mode is matched without regard to case.
    const QString mode = req.mode.toUpper();
    if (mode != QStringLiteral("PDF") && mode != QStringLiteral("EXCEL") && mode != QStringLiteral("PRINT"))
        return Fail(err, QStringLiteral("출력방식이 올바르지 않습니다 (EXCEL, PDF, PRINT 중 하나): ") + req.mode);

    // The company output folders live under the installation's data root, also when the database
    // is given on the command line.
    if (o.outputDir.isEmpty() && TDMLocal::InstallFileExists()) {
        TDMLocal dm;
        dm.ReadInstall();
    }
    QString why;
    // A caller that must not show a password on the command line hands the text over in NEMOSA_CONNECTION.
    if (o.connection.isEmpty())
        o.connection = qEnvironmentVariable("NEMOSA_CONNECTION");
    if (UseGivenOrInstalledConnection(o.connection, &why).isEmpty())
        return Fail(err, why);

    ReportDocument doc;
    QString csv;
    try {
        doc = BuildDocument(req, csv);
    } catch (const InputError& e) {
        return Fail(err, e.text());
    }
    // The request's company name stands in when the data gave none.
    if (doc.companyName.isEmpty())
        doc.companyName = req.companyName;
    if (doc.blocks.isEmpty())
        return Fail(err, QStringLiteral("출력할 자료가 없습니다."));

    if (mode == QStringLiteral("PRINT")) {
        if (!PrintReport(doc))
            return Fail(err, QStringLiteral("인쇄하지 않았습니다."));
        return 0;
    }

    const QString folder = o.outputDir.isEmpty() ? CompanyOutputFolder(doc.companyName) : o.outputDir;
    if (!QDir().mkpath(folder))
        return Fail(err, QStringLiteral("출력 폴더를 만들 수 없습니다: ") + folder);
    const QDir dir(folder);
    // The document's base name is passed through SafeFileNamePart before it becomes part of the
    // path.
    const QString base = dir.filePath(SafeFileNamePart(doc.baseName));
    QStringList written;
    QString error;
    const QString path = base + (mode == QStringLiteral("PDF") ? QStringLiteral(".pdf") : QStringLiteral(".xlsx"));
    const bool ok = mode == QStringLiteral("PDF") ? WriteReportPdf(doc, path, &error)
                                                  : WriteReportWorkbook(doc, path, &error);
    if (!ok)
        return Fail(err, error);
    written << path;
    if (req.reportFile == kTransfer) {
        // The bank file is written only when the text holds more than one CRLF line end; otherwise
        // a note goes to err and the run still succeeds with the main file alone.
        if (csv.count(QStringLiteral("\r\n")) > 1) {
            const QString csvPath = base + QStringLiteral("_은행이체.csv");
            if (!WriteCsv(csvPath, csv, error)) {
                // When the bank file fails, the main file just written is removed as well.
                QFile::remove(path);
                return Fail(err, error);
            }
            written << csvPath;
        } else {
            err << QStringLiteral("은행 이체 파일을 만들지 않았습니다: 계좌가 등록된 사원이 없습니다.") << "\n";
            err.flush();
        }
    }
    for (const QString& w : written)
        out << QDir::toNativeSeparators(QFileInfo(w).absoluteFilePath()) << "\n";
    out.flush();
    // Only the PDF or workbook is opened, never the bank file.
    if (o.open)
        ProgramLauncher().openDocument(path);
    return 0;
}

} // namespace nemosa::report
