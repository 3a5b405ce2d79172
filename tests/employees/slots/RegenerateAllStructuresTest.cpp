// The company-wide regeneration over a real database, and its batch command.
#include "tests/employees/slots/WageDbFixture.h"

#include "cli/CliCommands.h"
#include "common/Session.h"
#include "data/DataSetSlots.h"
#include "data/SqlDialect.h"
#include "data/SqliteDialect.h"
#include "employees/slots/EmpPostSlots.h"
#include "employees/slots/RegenerateAllStructures.h"
#include "data/SlotNumbers.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace nemosa::test {

namespace {

// Collects, in call order, what the regeneration reports through its hooks, so a test can check
// the progress texts, the per-employee calls and the pauses after the run returns.
struct Recorded {
    QStringList busy;
    QStringList employees; // "name i/n"
    QList<int> waits;
};

// Builds options whose three hooks append to rec. The lambdas hold rec by reference, so rec must
// outlive every use of the returned options; each test ensures this by calling
// RegenerateAllStructures in the same scope. waitMs is passed through so a test can see which
// pause length reaches the wait hook.
RegenerationOptions Recording(Recorded& rec, int waitMs = 0) {
    RegenerationOptions o;
    o.waitMs = waitMs;
    o.hooks.showBusy = [&rec](const QString& t) { rec.busy << t; };
    o.hooks.employee = [&rec](const QString& n, int i, int c) { rec.employees << QStringLiteral("%1 %2/%3").arg(n).arg(i).arg(c); };
    o.hooks.wait = [&rec](int ms) { rec.waits << ms; };
    return o;
}

using Regenerate = WageDb;

// Holds the exit code and the captured standard output and error text of one command-line run.
struct CliRun {
    int rc;
    QString out;
    QString err;
};

// Runs the command line with empty input, and with output streams that write into local strings
// instead of the console.
CliRun RunCliCommand(const QStringList& args) {
    QString in, out, err;
    QTextStream inStream(&in), outStream(&out), errStream(&err);
    cli::CliIo io{inStream, outStream, errStream};
    const int rc = cli::RunCli(args, io);
    // QTextStream buffers its writes; without these flushes the returned strings could miss the
    // last lines the command printed.
    outStream.flush();
    errStream.flush();
    return {rc, out, err};
}


// Five employees cover every branch. 0001 and 0002 are automatic and regenerated, 0003 and 0005
// are entered by hand and skipped, and 0004 has an unrecognised work type and is stored unchanged.
// Rows are created only for 0002 and 0004, so created is 2 and the table ends with four rows:
// 0001, 0002, 0003 and 0004.
TEST_F(Regenerate, EveryAutomaticEmployeeIsRegeneratedAndMissingRowsAreCreated) {
    addCompany();
    addEmployee(QStringLiteral("0001"), QStringLiteral("홍길동"));                       // stored row
    addEmployee(QStringLiteral("0002"), QStringLiteral("김철수"), QString());            // no row yet
    addEmployee(QStringLiteral("0003"), QStringLiteral("이영희"), QStringLiteral("NO")); // hours by hand
    addEmployee(QStringLiteral("0004"), QStringLiteral("박민수"), QStringLiteral("YES"), QStringLiteral("격일제"));
    addEmployee(QStringLiteral("0005"), QStringLiteral("최수진"), QStringLiteral("NO")); // by hand, no row
    addPayRow(QStringLiteral("0001"), 5);
    addPayRow(QStringLiteral("0003"), 777);

    Recorded rec;
    const RegenerationSummary s = RegenerateAllStructures(QStringLiteral("C001"), Recording(rec, 250));

    EXPECT_TRUE(s.ok) << s.error.toStdString();
    EXPECT_EQ(s.employees, 5);
    EXPECT_EQ(s.regenerated, 2);
    EXPECT_EQ(s.skipped, 2);
    EXPECT_EQ(s.unchanged, 1);
    EXPECT_EQ(s.created, 2);

    // Both regenerated employees get the fixture's computed figures, whether their row existed
    // (0001, whose kb01 was 5) or was created. A state_chk of 0 shows the row was saved.
    for (const char* emp : {"0001", "0002"}) {
        SCOPED_TRACE(emp);
        EXPECT_EQ(pay(QLatin1String(emp), QStringLiteral("kb01")), QStringLiteral("1740000"));
        EXPECT_EQ(pay(QLatin1String(emp), QStringLiteral("kb08")), QStringLiteral("350000"));
        EXPECT_EQ(pay(QLatin1String(emp), QStringLiteral("state_chk")), QStringLiteral("0"));
    }
    // The hand-entered 777 stays, because employees whose isauto is NO are left as they are.
    EXPECT_EQ(pay(QStringLiteral("0003"), QStringLiteral("kb01")), QStringLiteral("777"));
    // An unknown work type gets its row, with the codes and no computed value.
    EXPECT_EQ(rows(QStringLiteral("select comp_cd, emp_cd, kb01, sikb1 from hx_emppay where emp_cd = '0004'")),
              QStringList{QStringLiteral("C001|0004||")});
    // Being skipped also means no row is created for an employee who has none.
    EXPECT_TRUE(rows(QStringLiteral("select emp_cd from hx_emppay where emp_cd = '0005'")).isEmpty());
    EXPECT_EQ(value(QStringLiteral("select count(*) from hx_emppay")), QStringLiteral("4"));

    // Each save goes out once: no database error from sending an earlier new row again.
    EXPECT_TRUE(env.messages().texts().isEmpty()) << env.messages().texts().join(u'\n').toStdString();

    // The employee hook is called for skipped employees too, with a one-based index and a total of
    // 5.
    EXPECT_EQ(rec.employees, (QStringList{QStringLiteral("홍길동 1/5"), QStringLiteral("김철수 2/5"),
                                          QStringLiteral("이영희 3/5"), QStringLiteral("박민수 4/5"),
                                          QStringLiteral("최수진 5/5")}));
    // The busy text is first shown bare, and later with each saved employee's name appended.
    EXPECT_EQ(rec.busy.first(), QStringLiteral("데이타 저장중.."));
    EXPECT_TRUE(rec.busy.contains(QStringLiteral("데이타 저장중..김철수")));
    // The three pauses belong to 0001, 0002 and 0004, each lasting the 250 ms passed to Recording.
    EXPECT_EQ(rec.waits, (QList<int>{250, 250, 250})); // after each saved employee, none after a skipped one
}

// 0002's first rate is not a number, so the engine fails at that employee, and the summary names
// the employee and quotes the bad value. Only 0001 was regenerated before the failure. 0002 keeps
// 11, and 0003, although automatic, is never reached and keeps 22.
TEST_F(Regenerate, AnEngineErrorStopsTheRunAtThatEmployee) {
    addCompany();
    addEmployee(QStringLiteral("0001"), QStringLiteral("홍길동"));
    addEmployee(QStringLiteral("0002"), QStringLiteral("김철수"), QStringLiteral("YES"), QStringLiteral("상근제"),
                QStringLiteral("1.5배"));
    addEmployee(QStringLiteral("0003"), QStringLiteral("이영희"));
    addPayRow(QStringLiteral("0002"), 11);
    addPayRow(QStringLiteral("0003"), 22);

    Recorded rec;
    const RegenerationSummary s = RegenerateAllStructures(QStringLiteral("C001"), Recording(rec));

    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.failedEmpCode, QStringLiteral("0002"));
    EXPECT_EQ(s.failedEmpName, QStringLiteral("김철수"));
    EXPECT_TRUE(s.error.contains(QStringLiteral("'1.5배'"))) << s.error.toStdString();
    EXPECT_EQ(s.regenerated, 1);
    EXPECT_EQ(pay(QStringLiteral("0001"), QStringLiteral("kb01")), QStringLiteral("1740000"));
    EXPECT_EQ(pay(QStringLiteral("0002"), QStringLiteral("kb01")), QStringLiteral("11"));
    EXPECT_EQ(pay(QStringLiteral("0003"), QStringLiteral("kb01")), QStringLiteral("22"));
}

// The change mark of an employee's row in the pay-structure slot after the run.
qlonglong SlotMark(const QString& empCode) {
    // Locate moves the slot's current record to the match, so the following Integer reads
    // state_chk from that employee's row; -1 means the slot has no row for the code.
    DataSet& pay = *AdoSets().at(slot::EmpPay);
    return pay.Locate(QStringLiteral("emp_cd"), empCode) ? pay.Integer(QStringLiteral("state_chk")) : -1;
}

// Two SQLite triggers make single statements fail: the insert for 0002 and the update for 0003.
// The run continues past them, so 0001 (updated) and 0004 (which had no row, so is inserted) are
// stored. The counts are regenerated 2, created 1 and failed 2.
TEST_F(Regenerate, ARefusedRowIsReportedAndSkippedWhileTheOthersAreStored) {
    addCompany();
    addEmployee(QStringLiteral("0001"), QStringLiteral("홍길동"));
    addEmployee(QStringLiteral("0002"), QStringLiteral("김철수")); // no row yet: its insert is refused
    addEmployee(QStringLiteral("0003"), QStringLiteral("이영희")); // stored row: its update is refused
    addEmployee(QStringLiteral("0004"), QStringLiteral("박민수"));
    addPayRow(QStringLiteral("0001"), 5);
    addPayRow(QStringLiteral("0003"), 33);
    // raise(abort, ...) fails the statement with the given text, and the test expects that text to
    // come back as the failure's error.
    exec(QStringLiteral("create trigger refuse_ins before insert on hx_emppay when new.emp_cd = '0002' "
                        "begin select raise(abort, '0002 거부'); end"));
    exec(QStringLiteral("create trigger refuse_upd before update on hx_emppay when new.emp_cd = '0003' "
                        "begin select raise(abort, '0003 거부'); end"));

    Recorded rec;
    const RegenerationSummary s = RegenerateAllStructures(QStringLiteral("C001"), Recording(rec));

    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.regenerated, 2);
    EXPECT_EQ(s.created, 1);
    EXPECT_EQ(s.failed, 2);
    // Failures are listed in run order, so 0002 comes before 0003.
    ASSERT_EQ(s.failures.size(), 2);
    EXPECT_EQ(s.failures[0].empCode, QStringLiteral("0002"));
    EXPECT_EQ(s.failures[0].empName, QStringLiteral("김철수"));
    EXPECT_TRUE(s.failures[0].error.contains(QStringLiteral("0002 거부"))) << s.failures[0].error.toStdString();
    EXPECT_EQ(s.failures[1].empCode, QStringLiteral("0003"));
    // The summary error joins one "name(code) : message" entry for each refused employee.
    EXPECT_TRUE(s.error.contains(QStringLiteral("김철수(0002) : 0002 거부"))) << s.error.toStdString();
    EXPECT_TRUE(s.error.contains(QStringLiteral("이영희(0003) : 0003 거부"))) << s.error.toStdString();

    EXPECT_EQ(pay(QStringLiteral("0001"), QStringLiteral("kb01")), QStringLiteral("1740000"));
    EXPECT_EQ(pay(QStringLiteral("0004"), QStringLiteral("kb01")), QStringLiteral("1740000"));
    EXPECT_EQ(pay(QStringLiteral("0003"), QStringLiteral("kb01")), QStringLiteral("33"));
    EXPECT_TRUE(rows(QStringLiteral("select emp_cd from hx_emppay where emp_cd = '0002'")).isEmpty());
    // The refused rows keep their marks for the next save; the stored ones are unmarked.
    EXPECT_EQ(SlotMark(QStringLiteral("0002")), 1);
    EXPECT_EQ(SlotMark(QStringLiteral("0003")), 2);
    EXPECT_EQ(SlotMark(QStringLiteral("0001")), 0);
    EXPECT_EQ(SlotMark(QStringLiteral("0004")), 0);
    // No message box per row: the summary reports them.
    EXPECT_TRUE(env.messages().texts().isEmpty()) << env.messages().texts().join(u'\n').toStdString();
}

// A second connection on the same file starts an immediate transaction and holds the write lock,
// so the command's update of 0001 fails with SQLite's locked message. The summary counts 0
// regenerated and 1 failed, the exit code is 1, the stored kb01 stays 5, and the slot row keeps
// update mark 2.
TEST_F(Regenerate, ALockedDatabaseIsAFailureAndTheCommandSaysSo) {
    addCompany();
    addEmployee(QStringLiteral("0001"), QStringLiteral("홍길동"));
    addPayRow(QStringLiteral("0001"), 5);
    // Another program holds the write lock for the whole run.
    const QString lockName = QStringLiteral("regenerate-lock");
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), lockName);
        other.setDatabaseName(SqliteDialect::FilePath(ParseConnectionText(connText)));
        ASSERT_TRUE(other.open());
        ASSERT_TRUE(QSqlQuery(other).exec(QStringLiteral("begin immediate")));
    }
    // With the session's connection text empty, the command can reach the test database only
    // through --connection.
    Session().ConnectionText.clear();
    const CliRun r = RunCliCommand({QStringLiteral("structures"), QStringLiteral("regenerate"),
                                    QStringLiteral("--company"), QStringLiteral("C001"),
                                    QStringLiteral("--connection"), connText});
    {
        QSqlDatabase other = QSqlDatabase::database(lockName);
        // Rolling back releases the write lock before the connection is closed and removed.
        QSqlQuery(other).exec(QStringLiteral("rollback"));
        other.close();
    }
    QSqlDatabase::removeDatabase(lockName);

    EXPECT_EQ(r.rc, 1);
    EXPECT_TRUE(r.out.contains(QStringLiteral("급여체계 재적용 0")) && r.out.contains(QStringLiteral("저장 실패 1")))
        << r.out.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("홍길동(0001) : database is locked"))) << r.err.toStdString();
    EXPECT_EQ(pay(QStringLiteral("0001"), QStringLiteral("kb01")), QStringLiteral("5"));
    EXPECT_EQ(SlotMark(QStringLiteral("0001")), 2);
}

// With is40 set to a value other than the fixture's default, the employee still gets a created
// row, but kb01 stays null and the employee counts as unchanged rather than regenerated.
TEST_F(Regenerate, CompanyNotOnFortyHoursGetsRowsButNoComputation) {
    addCompany(QStringLiteral("44시간"));
    addEmployee(QStringLiteral("0001"), QStringLiteral("홍길동"));
    Recorded rec;
    const RegenerationSummary s = RegenerateAllStructures(QStringLiteral("C001"), Recording(rec));
    EXPECT_TRUE(s.ok);
    EXPECT_EQ(s.unchanged, 1);
    EXPECT_EQ(rows(QStringLiteral("select emp_cd, kb01 from hx_emppay")), QStringList{QStringLiteral("0001|")});
}

// Only a text that reads as a non-negative whole number is used as the pause; empty, non-numeric
// and negative texts fall back to 1000 ms.
TEST_F(Regenerate, WaitSettingDefaultsToOneSecond) {
    struct Case {
        const char* text;
        int ms;
    } cases[] = {{"0", 0}, {"250", 250}, {"", 1000}, {"abc", 1000}, {"-5", 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case writes my1.ini through the fixture before reading the setting back.
        setWaitSetting(QString::fromUtf8(c.text));
        EXPECT_EQ(RegenerationWaitSetting(), c.ms);
    }
}

// Progress prints one "[i/n] name" line per employee, followed by one summary line. It counts
// regenerated 1 (0001), skipped by hand 1 (0002) and saved without computation 0, plus 1 new
// structure, because 0001 had no row.
TEST_F(Regenerate, CliRegeneratesTheCompanyAndPrintsProgressAndSummary) {
    addCompany();
    addEmployee(QStringLiteral("0001"), QStringLiteral("홍길동"));
    addEmployee(QStringLiteral("0002"), QStringLiteral("이영희"), QStringLiteral("NO"));
    const QString conn = connText;
    Session().ConnectionText.clear(); // the option says which database

    const CliRun r = RunCliCommand({QStringLiteral("structures"), QStringLiteral("regenerate"),
                                    QStringLiteral("--company"), QStringLiteral("C001"),
                                    QStringLiteral("--connection"), conn});
    EXPECT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("[1/2] 홍길동\n[2/2] 이영희\n"
                                    "직원 2명: 급여체계 재적용 1, 수동입력 건너뜀 1, 계산 없이 저장 0 (새 급여체계 1)\n"));
    EXPECT_EQ(pay(QStringLiteral("0001"), QStringLiteral("kb01")), QStringLiteral("1740000"));
}

TEST_F(Regenerate, CliReportsUsageAndUnknownCompanies) {
    addCompany();
    // Exit code 2 marks usage errors: a missing --company, or a subcommand other than regenerate.
    EXPECT_EQ(RunCliCommand({QStringLiteral("structures"), QStringLiteral("regenerate")}).rc, 2);
    EXPECT_EQ(RunCliCommand({QStringLiteral("structures"), QStringLiteral("rebuild"), QStringLiteral("--company"),
                             QStringLiteral("C001")})
                  .rc,
              2);
    // A company code containing quotes and an or-clause must be taken as one literal code. No
    // company matches it, so the command exits with 1 and the no-data message.
    const CliRun r = RunCliCommand({QStringLiteral("structures"), QStringLiteral("regenerate"),
                                    QStringLiteral("--company"), QStringLiteral("X' or '1'='1"),
                                    QStringLiteral("--connection"), connText});
    EXPECT_EQ(r.rc, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("자료가 없습니다."))) << r.err.toStdString();
}

} // namespace
} // namespace nemosa::test
