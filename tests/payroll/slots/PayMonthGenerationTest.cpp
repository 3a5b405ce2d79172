/*
 * Tests whole-month pay generation directly and through the "payroll generate" command, on both
 * the SQLite and PostgreSQL backends. Setup adds six employees, each set up for a different
 * outcome: generated, skipped for a missing structure, missing attendance or an earlier exit date,
 * or left out of the count. It also stores rows that must be replaced or must survive. The tests
 * check the summary counts and skip reasons, the rollback on a failed insert, cancellation through
 * the progress callback, and insurance and income tax figures in automatic mode.
 */
#include "tests/payroll/slots/PayDbFixture.h"

#include "cli/CliCommands.h"
#include "common/Rounding.h"
#include "payroll/slots/PayMonthGeneration.h"

#include <gtest/gtest.h>

using namespace nemosa;
using namespace nemosa::pay;
using namespace nemosa::test;

namespace {

// Parameterised on the backend so every test runs against each database kind.
class PayMonthGenerationTest : public ::testing::TestWithParam<schema::Backend> {
protected:
    // The fixture's database is opened with the backend chosen for this run.
    PayMonthGenerationTest() : f(GetParam()) {}

    // Six employees are added, but the summary expects five: E006, with div_tae "퇴직", is left out
    // of the count. E002 works 8 + 8 = 16 hours. E004 is hourly with no attendance. E005 left in
    // 2019, before April 2024.
    void SetUp() override {
        NEMOSA_REQUIRE_DB(f.db);
        f.addEmployee(QStringLiteral("E001"), QStringLiteral("김월급"));
        f.addStructure(QStringLiteral("E001"));
        f.addEmployee(QStringLiteral("E002"), QStringLiteral("이시급"), QStringLiteral("시급제"));
        f.addStructure(QStringLiteral("E002"));
        f.addAttendance(QStringLiteral("E002"), QStringLiteral("01"), 8, 0, 2);
        f.addAttendance(QStringLiteral("E002"), QStringLiteral("02"), 8, 0, 0);
        f.addEmployee(QStringLiteral("E003"), QStringLiteral("박무체계"));
        f.addEmployee(QStringLiteral("E004"), QStringLiteral("최무근태"), QStringLiteral("시급제"));
        f.addStructure(QStringLiteral("E004"));
        f.addEmployee(QStringLiteral("E005"), QStringLiteral("정날짜"), QStringLiteral("월급제"),
                      QStringLiteral("tae_taejik_dt = '2019-01-31'"));
        f.addStructure(QStringLiteral("E005"));
        f.addEmployee(QStringLiteral("E006"), QStringLiteral("한퇴직"), QStringLiteral("월급제"), QStringLiteral("div_tae = '퇴직'"));
        f.addStructure(QStringLiteral("E006"));
        // Stored rows: a hand-edited salary row of this month, a bonus row and last month's row.
        f.addPayRow(QStringLiteral("E001"), QStringLiteral("급여"), 1, 1);
        // E003 has no result this month, so generation must remove this stale row rather than keep
        // it.
        f.addPayRow(QStringLiteral("E003"), QStringLiteral("급여"), 7, 7);
        f.addPayRow(QStringLiteral("E001"), QStringLiteral("상여"), 500000, 500000);
        f.addPayRow(QStringLiteral("E001"), QStringLiteral("급여"), 3, 3, QStringLiteral("03"));
    }

    double pay(const char* emp, const char* column) {
        return f.pay(QString::fromUtf8(emp), QString::fromUtf8(column)).toDouble();
    }

    // The month being generated: company C001, April 2024, kind "급여".
    PayMonthKey key{QStringLiteral("C001"), QStringLiteral("2024"), QStringLiteral("04"), QStringLiteral("급여")};
    PayDb f;
};

} // namespace

// Skipped employees are listed in the order E003, E004, E005, each with its reason. E001's
// hand-edited kb01 of 1 is replaced by its structure figure. E003's old row disappears.
TEST_P(PayMonthGenerationTest, ReplacesTheMonthAndNamesTheEmployeesLeftOut) {
    const PayMonthSummary s = GeneratePayMonth(key, {});
    ASSERT_TRUE(s.ok) << s.error.toStdString();
    EXPECT_EQ(s.employees, 5);
    EXPECT_EQ(s.generated, 2);
    ASSERT_EQ(s.skipped.size(), 3);
    EXPECT_EQ(s.skipped[0].empNm, QStringLiteral("박무체계"));
    EXPECT_EQ(s.skipped[0].reason, QStringLiteral("급여체계가 없습니다."));
    EXPECT_EQ(s.skipped[1].reason, QStringLiteral("해당월 근태자료가 없습니다."));
    EXPECT_EQ(s.skipped[2].empCd, QStringLiteral("E005"));
    EXPECT_TRUE(s.skipped[2].reason.startsWith(QStringLiteral("퇴사일자 2019-01-31")));

    EXPECT_DOUBLE_EQ(pay("E001", "kb01"), 1740000);
    EXPECT_DOUBLE_EQ(pay("E001", "kbhap"), 2190000);
    EXPECT_DOUBLE_EQ(pay("E001", "konghap"), 38000);
    // The hourly base pay comes from the attendance hours: 16 h × 10,000 = 160,000.
    EXPECT_DOUBLE_EQ(pay("E002", "kb01"), 160000); // 16 h × 10,000
    EXPECT_DOUBLE_EQ(pay("E002", "kb02"), 20000);
    EXPECT_DOUBLE_EQ(pay("E002", "ki_time1"), 16);
    EXPECT_TRUE(f.pay(QStringLiteral("E002"), QStringLiteral("calc_note")).contains(QStringLiteral("16h × 10,000원")));
    // No empty row for an employee without a result; other kinds and months stay.
    EXPECT_EQ(f.rows(QStringLiteral("select emp_cd from hx_pay where mon = '04' and div = '급여' order by emp_cd")),
              (QStringList{QStringLiteral("E001"), QStringLiteral("E002")}));
    EXPECT_DOUBLE_EQ(f.pay(QStringLiteral("E001"), QStringLiteral("kb01"), QStringLiteral("상여")).toDouble(), 500000);
    EXPECT_DOUBLE_EQ(f.pay(QStringLiteral("E001"), QStringLiteral("kb01"), QStringLiteral("급여"), QStringLiteral("03")).toDouble(), 3);
    // Summed kbhap of the two generated rows.
    EXPECT_DOUBLE_EQ(s.kbhap, 2190000 + 180000 + 100000);
}

// The insert-refusing trigger is written in each backend's dialect. The failure keeps both E001's
// 1 and E003's 7, so the delete of the old month rolls back together with the failed inserts.
TEST_P(PayMonthGenerationTest, AFailureOrCancelLeavesTheStoredMonth) {
    if (GetParam() == schema::Backend::Sqlite) {
        f.exec(QStringLiteral("create trigger t_fail before insert on hx_pay when new.emp_cd = 'E002' "
                              "begin select raise(abort, 'insert refused'); end"));
    } else {
        f.exec(QStringLiteral("create function f_fail() returns trigger language plpgsql as $$ begin "
                              "if new.emp_cd = 'E002' then raise exception 'insert refused'; end if; return new; end $$"));
        f.exec(QStringLiteral("create trigger t_fail before insert on hx_pay for each row execute function f_fail()"));
    }
    PayMonthSummary s = GeneratePayMonth(key, {});
    EXPECT_FALSE(s.ok);
    EXPECT_TRUE(s.error.contains(QStringLiteral("insert refused"))) << s.error.toStdString();
    EXPECT_DOUBLE_EQ(pay("E001", "kb01"), 1);
    EXPECT_DOUBLE_EQ(pay("E003", "kb01"), 7);

    // The callback returns false once index reaches 2. With seen expected at 2, generation stops
    // on the second call and reports cancelled, leaving E001's row as stored.
    PayMonthOptions cancel;
    int seen = 0;
    cancel.progress = [&seen](const QString&, int index, int) {
        ++seen;
        return index < 2;
    };
    s = GeneratePayMonth(key, cancel);
    EXPECT_TRUE(s.cancelled);
    EXPECT_EQ(seen, 2);
    EXPECT_DOUBLE_EQ(pay("E001", "kb01"), 1);
}

// The batch command generates with automatic insurance, so kong03 becomes 2,090,000 × 4.5% =
// 94,050 instead of a structure figure. A month of 13 is rejected with exit code 2.
TEST_P(PayMonthGenerationTest, BatchCommandPrintsTheSummary) {
    QString input, output, errors;
    QTextStream in(&input), out(&output), err(&errors);
    cli::CliIo io{in, out, err};
    const int rc = cli::RunCli({QStringLiteral("payroll"), QStringLiteral("generate"), QStringLiteral("--company"),
                                QStringLiteral("C001"), QStringLiteral("--month"), QStringLiteral("2024-04"),
                                QStringLiteral("--insurance"), QStringLiteral("자동계산")},
                               io);
    EXPECT_EQ(rc, 0) << errors.toStdString();
    EXPECT_TRUE(output.startsWith(QStringLiteral("직원 5명: 급여 생성 2, 건너뜀 3\n"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("건너뜀 박무체계(E003): 급여체계가 없습니다."))) << output.toStdString();
    EXPECT_DOUBLE_EQ(pay("E001", "kong03"), 94050); // 2,090,000 × 4.5%

    EXPECT_EQ(cli::RunCli({QStringLiteral("payroll"), QStringLiteral("generate"), QStringLiteral("--company"),
                           QStringLiteral("C001"), QStringLiteral("--month"), QStringLiteral("2024-13")},
                          io),
              2);
}

// Tests are named after the backend; TEST_P tests defined below this line are instantiated too.
INSTANTIATE_TEST_SUITE_P(Backends, PayMonthGenerationTest,
                         ::testing::Values(schema::Backend::Sqlite, schema::Backend::Postgres), BackendName);

// In January 2026, E001's pension is 2,090,000 × 4.75% = 99,275, cut to 99,270. kong02 is a tenth
// of kong01 cut to 10 won, e.g. 12,345 → 123 → 1,230.
TEST_P(PayMonthGenerationTest, AutomaticModeAndIncomeTaxUseTheFiguresInForce) {
    NEMOSA_REQUIRE_DB(f.db);
    f.exec(QStringLiteral("update hx_emp set tax_auto = 'YES', tax_family = 1 where emp_cd = 'E001'"));
    PayMonthOptions automatic;
    automatic.mode = InsuranceMode::Automatic;
    const PayMonthKey january{QStringLiteral("C001"), QStringLiteral("2026"), QStringLiteral("01"), QStringLiteral("급여")};
    const PayMonthSummary s = GeneratePayMonth(january, automatic);
    ASSERT_TRUE(s.ok) << s.error.toStdString();
    auto text = [&](const char* column) {
        return f.value(QStringLiteral("select %1 from hx_pay where emp_cd = 'E001' and ye = '2026' and mon = '01'")
                           .arg(QString::fromUtf8(column)));
    };
    auto value = [&](const char* column) { return text(column).toDouble(); };
    EXPECT_DOUBLE_EQ(value("kong03"), 99270); // 2,090,000 × 4.75 % = 99,275, cut to 10 won
    EXPECT_DOUBLE_EQ(value("kong06"), 18810); // 2,090,000 × 0.9 %
    // Income tax from the withholding table on the month's 2,190,000, not the structure's 20,000.
    EXPECT_NE(value("kong01"), 20000);
    EXPECT_DOUBLE_EQ(value("kong02"), Trunc(value("kong01") / 100) * 10);
    const QString notes = text("calc_note");
    EXPECT_TRUE(notes.contains(QStringLiteral("간이세액표"))) << notes.toStdString();
}
