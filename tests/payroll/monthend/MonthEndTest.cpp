/*
 * Runs the full month-end close against the three-company Office fixture, once on SQLite and once
 * on Postgres. The helper `run` sets the session company and wraps a report program path and the
 * connection text in a ReportProgram. It then calls RunMonthEnd for 2024-04 and appends every
 * Progress to `progress`. The tests check the steps done, the stored attendance and pay rows, and
 * the summary totals and findings. They also check the files the fake program writes, what a rerun
 * or dry run stores, the rollback of a failed step, and the command line with its exit codes.
 */
#include "tests/payroll/monthend/OfficeFixture.h"

#include "cli/CliCommands.h"
#include "common/Session.h"
#include "payroll/monthend/MonthEnd.h"
#include "payroll/monthend/ReportProgram.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace nemosa;
using namespace nemosa::monthend;
using namespace nemosa::test;

namespace {

// Each test gets a fresh Office built for the backend that the suite instantiation passes in.
class MonthEndTest : public ::testing::TestWithParam<schema::Backend> {
protected:
    MonthEndTest() : office(GetParam()) {}

    // The Office constructor seeds nothing when its database is unavailable, and this check runs
    // before every test body.
    void SetUp() override { NEMOSA_REQUIRE_DB(office.db); }

    // An empty `program` falls back to the fake program. `reports` lives only for this call, which
    // is enough because RunMonthEnd has returned before it goes out of scope. `progress` is never
    // cleared, so a second run in the same test appends to the first run's entries.
    Summary run(const QString& comp, bool dryRun = false, const QString& program = QString()) {
        Session().CurrentCompCode = comp;
        ReportProgram reports(program.isEmpty() ? office.fakeProgram() : program, office.db.connectionText());
        Options o;
        o.company = comp;
        o.month = QStringLiteral("2024-04");
        o.dryRun = dryRun;
        o.outputDir = office.outputDir();
        o.reports = &reports;
        o.progress = [this](const Progress& p) { progress << p; };
        return RunMonthEnd(o);
    }

    // Both helpers read the first column of the first row through Office::value. When there is no
    // row they get an empty string, which converts to 0.
    double stored(const QString& sql) { return office.value(sql).toDouble(); }
    int count(const QString& sql) { return office.value(sql).toInt(); }

    Office office;
    QList<Progress> progress;
};

// Writes every report without a file.
class NoFiles : public ReportWriter {
public:
    // Claims success for every report without running a program or making a file, so a real run
    // can finish its documents step with no output folder set.
    ReportOutcome write(const QString&, const QString&) override { return {true, {}, {}}; }
};

// Turns the steps into their display names so the order can be compared as text.
QStringList StepNames(const QList<Step>& steps) {
    QStringList names;
    for (Step s : steps)
        names << StepName(s);
    return names;
}

} // namespace

TEST_P(MonthEndTest, ClosesTheMonthOfACompany) {
    const Summary s = run(QStringLiteral("C001"));
    ASSERT_TRUE(s.ok()) << SummaryLines(s).join(u'\n').toStdString();
    EXPECT_EQ(StepNames(s.done), (QStringList{QStringLiteral("근태"), QStringLiteral("급여"),
                                              QStringLiteral("마감점검"), QStringLiteral("출력물")}));
    // 30 days for each of the three, Sundays credited with the weekly paid holiday.
    EXPECT_EQ(count(QStringLiteral("select count(*) from hx_kntae where comp_cd = 'C001' and dt_mon = '2024-04'")), 90);
    // All 90 rows are new on a first run. The 12 weekly holidays are the four Sundays of April
    // 2024 (the 7th, 14th, 21st and 28th) for each of the three employees.
    EXPECT_EQ(s.attendanceAdded, 90);
    EXPECT_EQ(s.weeklyHolidays, 12);
    // 14 April 2024 is a Sunday, so E003 gets 8 hours in ki_time2 for the weekly paid holiday.
    EXPECT_EQ(stored(QStringLiteral("select ki_time2 from hx_kntae where emp_cd = 'E003' and dt = '2024-04-14'")), 8);

    EXPECT_EQ(office.rows(QStringLiteral("select emp_cd from hx_pay where comp_cd = 'C001' and ye = '2024' and "
                                         "mon = '04' and div = '급여' order by emp_cd")),
              (QStringList{QStringLiteral("E001"), QStringLiteral("E002"), QStringLiteral("E003")}));
    // E001's kb01 is the 1,740,000 of its wage structure, not the 2,090,000 payment on the
    // employee row.
    EXPECT_EQ(stored(QStringLiteral("select kb01 from hx_pay where emp_cd = 'E001'")), 1740000);
    // The hourly earner is paid from the generated attendance: 22 weekdays of 8 hours.
    EXPECT_EQ(stored(QStringLiteral("select ki_time1 from hx_pay where emp_cd = 'E003'")), 176);
    // 176 hours at E003's hourly 10,000 gives 1,760,000. April 2024 starts on a Monday, so its 22
    // weekdays are four full weeks plus the 29th and 30th.
    EXPECT_EQ(stored(QStringLiteral("select kb01 from hx_pay where emp_cd = 'E003'")), 1760000);

    // The summary carries the stored totals.
    EXPECT_EQ(s.employees, 3);
    EXPECT_EQ(s.paid, 3);
    EXPECT_DOUBLE_EQ(s.kbhap, stored(QStringLiteral("select sum(kbhap) from hx_pay where comp_cd = 'C001'")));
    EXPECT_DOUBLE_EQ(s.konghap, stored(QStringLiteral("select sum(konghap) from hx_pay where comp_cd = 'C001'")));
    EXPECT_DOUBLE_EQ(s.silpay, s.kbhap - s.konghap);
    EXPECT_TRUE(s.minimumWage.isEmpty());
    EXPECT_TRUE(s.closing.isEmpty());

    // The ledger and the slips, as PDF, with the parameters of the report windows.
    const QString dir = office.outputDir();
    // The fake script names each file <company>_<report>.pdf inside the given folder and writes
    // the request into it, so the file text is the request RunMonthEnd sent.
    EXPECT_EQ(s.files, (QStringList{QDir(dir).filePath(QStringLiteral("C001_RptPayList1.pdf")),
                                    QDir(dir).filePath(QStringLiteral("C001_RptKBList1.pdf"))}));
    // Request fields are split by '^': the report file, the format, the ';'-separated parameters,
    // then the company name. The date 2024-04-25 matches the pay day 25 the fixture gives C001.
    EXPECT_EQ(ReadTextFile(s.files.value(0)),
              QStringLiteral("RptPayList1.rpt^PDF^C001;2024;04;급여;전체;2024-04-25;^노무상사"));
    EXPECT_EQ(ReadTextFile(s.files.value(1)), QStringLiteral("RptKBList1.rpt^PDF^C001;2024;04;급여;급여;2024-04-25;;^노무상사"));
    // The script logs the connection text and then each argument, one per line, and appends on
    // every call. The first four lines therefore come from the ledger call.
    const QStringList args = ReadTextFile(office.programLog()).split(u'\n');
    // The connection text reaches the program through its environment, not its command line.
    EXPECT_EQ(args.mid(0, 4), (QStringList{office.db.connectionText(), QStringLiteral("--no-open"),
                                           QStringLiteral("--output-dir"), dir}));

    // Progress: each step, then each employee of the pay step.
    ASSERT_FALSE(progress.isEmpty());
    // Attendance is reported first, and stepCount 4 matches the four steps in the done list.
    EXPECT_EQ(progress.first().step, Step::Attendance);
    EXPECT_EQ(progress.first().stepCount, 4);
    int payEmployees = 0;
    for (const Progress& p : progress)
        payEmployees += p.step == Step::Payroll && p.index > 0;
    EXPECT_EQ(payEmployees, 3);
}

// The second run must find every attendance row already there (0 added, 90 kept). It must also
// leave every pay and attendance column exactly as the first run stored it.
TEST_P(MonthEndTest, ARerunStoresTheSameRows) {
    ASSERT_TRUE(run(QStringLiteral("C002")).ok());
    const QStringList first = office.monthState(QStringLiteral("C002"));
    const Summary again = run(QStringLiteral("C002"));
    EXPECT_TRUE(again.ok());
    EXPECT_EQ(again.attendanceAdded, 0);
    EXPECT_EQ(again.attendanceKept, 90);
    EXPECT_EQ(office.monthState(QStringLiteral("C002")), first);
}

TEST_P(MonthEndTest, ADryRunReportsTheFiguresAndWritesNothing) {
    // A stored April pay row for H001 with kb01 5, so the test can see that a dry run leaves even
    // an existing row untouched.
    office.exec(QStringLiteral("insert into hx_pay (comp_cd, emp_cd, ye, mon, div, emp_nm, kb01, kbhap, konghap, silpay, "
                               "state_chk) values ('C002', 'H001', '2024', '04', '급여', '', 5, 5, 0, 5, 0)"));
    const QStringList before = office.monthState(QStringLiteral("C002"));
    const Summary dry = run(QStringLiteral("C002"), true);
    ASSERT_TRUE(dry.ok()) << SummaryLines(dry).join(u'\n').toStdString();
    EXPECT_EQ(office.monthState(QStringLiteral("C002")), before);
    // No log file means the report program was never called; the dry run also stops before the
    // documents step.
    EXPECT_FALSE(QFileInfo::exists(office.programLog()));
    EXPECT_TRUE(dry.files.isEmpty());
    EXPECT_EQ(StepNames(dry.done).join(u','), QStringLiteral("근태,급여,마감점검"));

    // The same figures a real run then stores.
    const Summary real = run(QStringLiteral("C002"));
    ASSERT_TRUE(real.ok());
    EXPECT_EQ(dry.paid, 3);
    EXPECT_EQ(dry.paid, real.paid);
    EXPECT_DOUBLE_EQ(dry.kbhap, real.kbhap);
    EXPECT_DOUBLE_EQ(dry.konghap, real.konghap);
    EXPECT_EQ(dry.attendanceAdded, real.attendanceAdded);
    // The hourly earner below the minimum wage of 2024 (9,860 won) is a finding, not a failure.
    ASSERT_EQ(dry.minimumWage.size(), 1);
    // H002 is the fixture's hourly earner at 9,000 won.
    EXPECT_EQ(dry.minimumWage[0].empCd, QStringLiteral("H002"));
    EXPECT_DOUBLE_EQ(dry.minimumWage[0].minimum, 9860);
}

TEST_P(MonthEndTest, StructuresAreRegeneratedWhenAsked) {
    const QString structures = QStringLiteral("select * from hx_emppay where comp_cd = 'C001' order by emp_cd");
    const QStringList before = office.rows(structures);
    Session().CurrentCompCode = QStringLiteral("C001");
    // Options are filled by hand with no report writer and no output folder, which this dry run
    // does not need. `structures` adds the regeneration of the wage structures as the first step.
    Options o;
    o.company = QStringLiteral("C001");
    o.month = QStringLiteral("2024-04");
    o.structures = true;
    o.dryRun = true;
    o.progress = [this](const Progress& p) { progress << p; };
    const Summary dry = RunMonthEnd(o);
    ASSERT_TRUE(dry.ok()) << SummaryLines(dry).join(u'\n').toStdString();
    EXPECT_EQ(StepNames(dry.done).join(u','), QStringLiteral("급여체계,근태,급여,마감점검"));
    EXPECT_EQ(dry.structures, 3);
    EXPECT_EQ(progress.first().step, Step::Structures);
    EXPECT_EQ(progress.first().stepCount, 4);
    // The dry run stores nothing: the structure rows are unchanged, and no attendance row exists
    // for any company.
    EXPECT_EQ(office.rows(structures), before);
    EXPECT_EQ(count(QStringLiteral("select count(*) from hx_kntae")), 0);

    // The real run stores the regenerated structures; a second run stores the same again.
    o.dryRun = false;
    // NoFiles lets the real run succeed although no output folder or report program is set.
    NoFiles none;
    o.reports = &none;
    ASSERT_TRUE(RunMonthEnd(o).ok());
    // A snapshot of the structures together with the pay and attendance rows, which the second
    // real run must reproduce exactly.
    const QStringList once = office.rows(structures) + office.monthState(QStringLiteral("C001"));
    ASSERT_TRUE(RunMonthEnd(o).ok());
    EXPECT_EQ(office.rows(structures) + office.monthState(QStringLiteral("C001")), once);
}

TEST_P(MonthEndTest, AFailedStepLeavesTheDatabaseAsItWas) {
    // C003: a start time that is no time of day stops the attendance step; nothing of it is kept
    // and no pay is generated.
    const Summary s = run(QStringLiteral("C003"));
    EXPECT_FALSE(s.ok());
    ASSERT_EQ(s.stepFailures.size(), 1);
    EXPECT_EQ(s.stepFailures[0].first, Step::Attendance);
    // The failure text names the employee as name(code), here D002 from the fixture.
    EXPECT_TRUE(s.stepFailures[0].second.contains(QStringLiteral("유오류(D002)"))) << s.stepFailures[0].second.toStdString();
    EXPECT_EQ(count(QStringLiteral("select count(*) from hx_kntae where comp_cd = 'C003'")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from hx_pay where comp_cd = 'C003'")), 0);

    // A database that refuses one employee's day: the whole attendance step is rolled back.
    if (GetParam() == schema::Backend::Sqlite) {
        office.exec(QStringLiteral("create trigger t_refuse before insert on hx_kntae when new.emp_cd = 'E002' "
                                   "begin select raise(abort, 'day refused'); end"));
    } else {
        office.exec(QStringLiteral("create function f_refuse() returns trigger language plpgsql as $$ begin "
                                   "if new.emp_cd = 'E002' then raise exception 'day refused'; end if; return new; end $$"));
        office.exec(QStringLiteral("create trigger t_refuse before insert on hx_kntae for each row execute function f_refuse()"));
    }
    const Summary refused = run(QStringLiteral("C001"));
    ASSERT_FALSE(refused.stepFailures.isEmpty());
    EXPECT_EQ(refused.stepFailures[0].first, Step::Attendance);
    // E001's days, inserted in the same step, are gone as well, and with attendance failed no pay
    // is stored.
    EXPECT_EQ(count(QStringLiteral("select count(*) from hx_kntae where comp_cd = 'C001'")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from hx_pay where comp_cd = 'C001'")), 0);
}

TEST_P(MonthEndTest, EmployeesLeftOutAndReportFailuresAreNamed) {
    // E004 is added without a wage structure, so it is left out with a reason while the others are
    // still paid.
    office.addEmployee(QStringLiteral("C001"), QStringLiteral("E004"), QStringLiteral("신입사"), QStringLiteral("월급제"),
                       2200000);
    // The failing program prints its message and exits 1; the documents step reports that message
    // after the ledger's name 임금대장.
    const Summary s = run(QStringLiteral("C001"), false, office.failingProgram());
    EXPECT_FALSE(s.ok());
    ASSERT_EQ(s.employeeFailures.size(), 1);
    EXPECT_EQ(s.employeeFailures[0].empCd, QStringLiteral("E004"));
    EXPECT_EQ(s.employeeFailures[0].reason, QStringLiteral("급여체계가 없습니다."));
    EXPECT_EQ(s.paid, 3); // the others are paid and stored
    EXPECT_EQ(count(QStringLiteral("select count(*) from hx_pay where comp_cd = 'C001'")), 3);
    ASSERT_EQ(s.stepFailures.size(), 1);
    EXPECT_EQ(s.stepFailures[0].first, Step::Documents);
    EXPECT_EQ(s.stepFailures[0].second, QStringLiteral("임금대장: 보고서 양식 RptPayList1.rpt 이(가) 없습니다."));

    // A program path that does not exist gives a different message. The employee failure still
    // appears among the summary lines as name(code): reason.
    const Summary missing = run(QStringLiteral("C001"), false, office.env.path(QStringLiteral("no-such-program")));
    ASSERT_EQ(missing.stepFailures.size(), 1);
    EXPECT_TRUE(missing.stepFailures[0].second.startsWith(QStringLiteral("임금대장: 보고서 프로그램이 없습니다: ")));
    EXPECT_TRUE(SummaryLines(missing).contains(QStringLiteral("오류 [급여] 신입사(E004): 급여체계가 없습니다.")));
}

TEST_P(MonthEndTest, TheOfficeCommandRunsEveryCompanyAndFailsAtTheEnd) {
    QString input, output, errors;
    // RunCli reads and writes through QTextStreams over local strings, so its output can be
    // checked line by line.
    QTextStream in(&input), out(&output), err(&errors);
    cli::CliIo io{in, out, err};
    const int rc = cli::RunCli({QStringLiteral("month-end"), QStringLiteral("--all-companies"), QStringLiteral("--month"),
                                QStringLiteral("2024-04"), QStringLiteral("--report-program"), office.fakeProgram(),
                                QStringLiteral("--connection"), office.db.connectionText()},
                               io);
    // Exit code 1 because C003 fails, while C001 and C002 are still closed.
    EXPECT_EQ(rc, 1);
    const QStringList lines = output.split(u'\n', Qt::SkipEmptyParts);
    // There is one line each for C001, C002 and the total; C003's line goes to the error stream
    // instead.
    ASSERT_EQ(lines.size(), 3) << output.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("C001 노무상사: 직원 3명, 지급 3명, 급여계 "))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" - 완료")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("최저임금 미달 1명")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("합계: 회사 3곳 (실패 1곳), 직원 6명, 지급 6명"))) << lines[2].toStdString();
    EXPECT_TRUE(errors.startsWith(QStringLiteral("C003 대한물류: "))) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral(" - 실패(근태)")));
    // The failure of C003 stopped nothing.
    EXPECT_EQ(count(QStringLiteral("select count(*) from hx_pay where comp_cd in ('C001', 'C002')")), 6);
    // Without --output-dir, C002's PDF lands in data/<company name>/출력자료 under the environment's
    // folder.
    EXPECT_TRUE(QFileInfo::exists(QDir(office.env.path(QStringLiteral("data"))).filePath(QStringLiteral("한빛식품/출력자료/C002_RptKBList1.pdf"))));

    // One company that closes: exit 0, the summary lines.
    output.clear();
    // A single company that closes prints per-step progress such as [1/4] and exits 0. This call
    // passes no --connection.
    EXPECT_EQ(cli::RunCli({QStringLiteral("month-end"), QStringLiteral("--company"), QStringLiteral("C001"),
                           QStringLiteral("--month"), QStringLiteral("2024-04"), QStringLiteral("--report-program"),
                           office.fakeProgram()},
                          io),
              0)
        << errors.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[1/4] 근태\n"))) << output.toStdString();
    EXPECT_TRUE(output.endsWith(QStringLiteral("월마감 완료\n")));
    // --company together with --all-companies is refused with exit code 2.
    EXPECT_EQ(cli::RunCli({QStringLiteral("month-end"), QStringLiteral("--company"), QStringLiteral("C001"),
                           QStringLiteral("--all-companies"), QStringLiteral("--month"), QStringLiteral("2024-04")},
                          io),
              2);
}

// Each test runs once per backend, and the test name is suffixed by BackendName.
INSTANTIATE_TEST_SUITE_P(Backends, MonthEndTest, ::testing::Values(schema::Backend::Sqlite, schema::Backend::Postgres),
                         BackendName);
