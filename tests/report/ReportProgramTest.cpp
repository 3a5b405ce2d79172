/*
 * Checks the command-line contract of the report program. The program is started as a separate
 * process through RunProgram, or in-process through ReportFixture::run. --list must name the
 * reports. A success prints one existing path per written file and exits with 0. A bad request
 * exits with 1, writes a message to standard error and writes no file. A pay row whose totals
 * disagree stops the output. The document is launched only without --no-open. ReportProgramTest
 * uses SQLite, and the list test runs without any database.
 */
#include "tests/report/ReportFixture.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

using namespace nemosa;
using namespace nemosa::test;

namespace {

struct ProgramRun {
    // The status stays -1 when the process timed out or did not exit normally, which keeps such
    // runs apart from the exit codes 0 and 1.
    int status = -1;
    QString out;
    QString err;
};

// The program as the month-end command starts it.
ProgramRun RunProgram(const QStringList& args, const QString& connectionInEnvironment = QString()) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the child process start without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!connectionInEnvironment.isEmpty())
        env.insert(QStringLiteral("NEMOSA_CONNECTION"), connectionInEnvironment);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(NEMOSA_REPORT_PROGRAM), args);
    // After 60 seconds the default run is returned: status -1 and empty texts.
    if (!p.waitForFinished(60000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

class ReportProgramTest : public ::testing::Test {
protected:
    ReportProgramTest() : r(schema::Backend::Sqlite) {}
    // A missing database is handled here, before any test body touches the fixture's rows.
    void SetUp() override { NEMOSA_REQUIRE_DB(r.f.db); }
    ProgramRun run(const QString& request) {
        return RunProgram({QStringLiteral("--no-open"), QStringLiteral("--connection"), r.f.db.connectionText(),
                           QStringLiteral("--output-dir"), r.out.path(), request});
    }
    ReportFixture r;
};

} // namespace

TEST(ReportProgramListTest, NamesTheReports) {
    const ProgramRun run = RunProgram({QStringLiteral("--list")});
    EXPECT_EQ(run.status, 0);
    for (const char* file : {"RptPayList1.rpt", "RptKBList1.rpt", "RptKBList2.rpt", "RptKBList3.rpt", "RptHyuList1.rpt",
                             "RptEMPList1.rpt"})
        EXPECT_TRUE(run.out.contains(QString::fromLatin1(file))) << file;
}

// The contract the month-end command relies on: one existing path a line on standard output, status 0.
// The month-end command hands the connection text over in the environment, never on the command line.
TEST_F(ReportProgramTest, PrintsThePathOfEveryFileWritten) {
    // The connection goes only through NEMOSA_CONNECTION; the arguments hold no --connection.
    const ProgramRun ok =
        RunProgram({QStringLiteral("--no-open"), QStringLiteral("--output-dir"), r.out.path(),
                    QStringLiteral("RptKBList3.rpt^PDF^C001;2024;01;급여;급여;2024-01-25^가나상사")},
                   r.f.db.connectionText());
    EXPECT_EQ(ok.status, 0) << ok.err.toStdString();
    const QStringList lines = ok.out.split(u'\n', Qt::SkipEmptyParts);
    // The transfer list writes a PDF and a bank CSV, hence two lines.
    ASSERT_EQ(lines.size(), 2);
    for (const QString& line : lines)
        EXPECT_TRUE(QFileInfo(line).isFile() && QFileInfo(line).size() > 0) << line.toStdString();
    // No file is written beyond the two that were printed.
    EXPECT_EQ(r.outputFiles().size(), 2);
}

TEST_F(ReportProgramTest, BadRequestsEndWithAMessageAndNoFile) {
    struct Case {
        const char* request;
        const char* message;
    };
    // Each case breaks one thing: parts, report name, file, output kind, parameter count, a month
    // or kind without pay rows, every employee excluded, an unknown company, or a year before
    // anyone was hired.
    const Case cases[] = {
        {"RptPayList1.rpt^PDF^C001", "출력 요청이 올바르지 않습니다"},
        {"RptXXX.rpt^PDF^C001^가나상사", "알 수 없는 보고서입니다: RptXXX.rpt"},
        {"^PDF^C001;2024;01;급여;급여;2024-01-25;;^가나상사", "보고서 파일이 없습니다"},
        {"RptPayList1.rpt^HTML^C001;2024;01;급여;전체;2024-01-25;^가나상사", "출력방식이 올바르지 않습니다"},
        {"RptPayList1.rpt^PDF^C001;2024;01^가나상사", "매개변수가 모자랍니다"},
        {"RptPayList1.rpt^PDF^C001;2024;02;급여;전체;2024-02-25;^가나상사", "2024년 02월 급여 자료가 없습니다"},
        {"RptKBList1.rpt^PDF^C001;2024;01;상여;상여;2024-01-25;;^가나상사", "2024년 01월 상여 자료가 없습니다"},
        {"RptKBList1.rpt^PDF^C001;2024;01;급여;급여;2024-01-25;E001,E002,E003,;^가나상사", "출력할 대상자가 없습니다"},
        {"RptEMPList1.rpt^PDF^C999^없는회사", "회사 자료가 없습니다: C999"},
        {"RptHyuList1.rpt^PDF^C001;190001-01;190012-31;1^가나상사", "1900년 연차휴가대장에 넣을 사원이 없습니다"},
    };
    for (const Case& c : cases) {
        const ProgramRun bad = run(QString::fromUtf8(c.request));
        EXPECT_EQ(bad.status, 1) << c.request;
        EXPECT_TRUE(bad.err.contains(QString::fromUtf8(c.message))) << c.request << " -> " << bad.err.toStdString();
        EXPECT_TRUE(bad.out.isEmpty()) << c.request;
    }
    // All the cases share one output folder, so it must still be empty after the whole loop.
    EXPECT_TRUE(r.outputFiles().isEmpty()) << r.outputFiles().join(u' ').toStdString();
}

// Rows whose totals differ from their slots are not printed (the pay windows hold the same check).
TEST_F(ReportProgramTest, RowsFailingTheTotalsCheckAreNotPrinted) {
    // E002's total goes one above the sum of its slots, so only E002 fails the check.
    r.f.db.exec(QStringLiteral("update hx_pay set kbhap = kbhap + 1 where emp_cd = 'E002'"));
    QString err;
    EXPECT_EQ(r.run(QStringLiteral("RptPayList1.rpt^PDF^C001;2024;01;급여;전체;2024-01-25;^가나상사"), nullptr, &err), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("급여 데이터 불일치 감지: 사원2"))) << err.toStdString();
    EXPECT_TRUE(r.outputFiles().isEmpty());
}

// The PDF is opened for the clerk, never for a batch run with --no-open.
TEST_F(ReportProgramTest, OpensTheDocumentUnlessToldNotTo) {
    // The recording launcher keeps each launch request instead of opening anything.
    RecordingLauncher& launcher = r.f.env.launcher();
    const QString request = QStringLiteral("RptKBList1.rpt^PDF^C001;2024;01;급여;급여;2024-01-25;;^가나상사");
    QString out;
    EXPECT_EQ(r.run(request, &out), 0);
    EXPECT_TRUE(launcher.calls().isEmpty());
    // The second run passes `open`, so exactly one launch is expected, for a document rather than
    // a program.
    EXPECT_EQ(r.run(request, &out, nullptr, true), 0);
    ASSERT_EQ(launcher.calls().size(), 1);
    EXPECT_TRUE(launcher.calls()[0].document);
    // `out` now holds the path printed by the second run, and the launched file must be that same
    // path.
    EXPECT_EQ(QFileInfo(launcher.calls()[0].program).absoluteFilePath(), QFileInfo(out.trimmed()).absoluteFilePath());
}
