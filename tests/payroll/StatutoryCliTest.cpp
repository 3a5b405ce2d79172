// The dated figures in a real database (SQLite, and PostgreSQL under scripts/with-postgres.sh):
// migration 3, look-up by month, the command-line contracts of calc and rates.
#include "cli/CliCommands.h"
#include "data/ConnectionPool.h"
#include "data/schema/Schema.h"
#include "payroll/statutory/store/StatutoryStore.h"
#include "tests/data/DataTestSupport.h"

#include <QSqlDatabase>
#include <QSqlQuery>

using namespace nemosa;
using nemosa::test::TestDatabase;

namespace {

// The exit status and everything the command wrote to standard output and standard error.
struct CliRun {
    int status;
    QString out;
    QString err;
};

// Runs the CLI on in-memory streams: input feeds standard input, and the strings hold what was
// written once RunCli returns.
CliRun RunCli(const QStringList& args, const QString& input = QString()) {
    QString in = input, out, err;
    QTextStream inStream(&in), outStream(&out), errStream(&err);
    cli::CliIo io{inStream, outStream, errStream};
    const int status = cli::RunCli(args, io);
    return {status, out, err};
}

// Puts the calc subcommand in front of the arguments.
CliRun Calc(const QStringList& args, const QString& input = QString()) {
    return RunCli(QStringList{QStringLiteral("calc")} + args, input);
}

// Runs every test once per backend; each test gets a fresh TestDatabase, released in TearDown
// before the next one.
class StatutoryStoreTest : public ::testing::TestWithParam<schema::Backend> {
protected:
    void SetUp() override {
        db = std::make_unique<TestDatabase>(GetParam());
        NEMOSA_REQUIRE_DB(*db);
    }
    void TearDown() override { db.reset(); }
    std::unique_ptr<TestDatabase> db;
};

} // namespace

TEST_P(StatutoryStoreTest, SeededFiguresAndLookUpByMonth) {
    // rates list prints tab-separated name, month, value, verified flag and source; the unverified
    // care_ratio row shows NO with the source 미확인.
    const CliRun list = RunCli({QStringLiteral("rates"), QStringLiteral("list")});
    ASSERT_EQ(list.status, 0) << list.err.toStdString();
    EXPECT_TRUE(list.out.contains(QStringLiteral("pension_rate\t2026-01\t4.75\tYES\t")));
    EXPECT_TRUE(list.out.contains(QStringLiteral("care_ratio\t2026-11\t0.1314\tNO\t미확인")));
    EXPECT_TRUE(list.out.contains(QStringLiteral("employment_rate\t2019-10\t0.8\tYES\t")));

    // The figure in force is the latest at or before the month. The pension ceiling changes
    // between June and July 2026, employment_rate for 2022-06 comes from the 2019-10 row, and a
    // figure with no row by December 2023 gives an empty string.
    EXPECT_EQ(statutory::FigureInForce(QStringLiteral("pension_ceiling"), QStringLiteral("2026-06")),
              QStringLiteral("6370000"));
    EXPECT_EQ(statutory::FigureInForce(QStringLiteral("pension_ceiling"), QStringLiteral("2026-07")),
              QStringLiteral("6590000"));
    EXPECT_EQ(statutory::FigureInForce(QStringLiteral("employment_rate"), QStringLiteral("2022-06")),
              QStringLiteral("0.8"));
    EXPECT_EQ(statutory::FigureInForce(QStringLiteral("health_premium_max"), QStringLiteral("2023-12")), QString());

    struct Case {
        const char* month;
        const char* base;
        const char* out;
    } cases[] = {
        {"2026-07", "5000000", "{\"pension\": 237500, \"health\": 179750, \"care\": 23620, \"employment\": 45000}\n"},
        {"2026-11", "5000000", "{\"pension\": 237500, \"health\": 179750, \"care\": 23610, \"employment\": 45000}\n"},
        {"2026-06", "10000000", "{\"pension\": 302570, \"health\": 359500, \"care\": 47240, \"employment\": 90000}\n"},
        {"2022-06", "2000000", "{\"pension\": 90000, \"health\": 69900, \"care\": 8570, \"employment\": 16000}\n"},
    };
    // At 10,000,000 in June 2026 the pension is capped at the 6,370,000 ceiling: 302,575 is cut to
    // 302,570. From November 2026 the care premium is health × 0.1314: 179,750 × 0.1314 =
    // 23,619.15 gives 23,610.
    for (const auto& c : cases) {
        const CliRun r = Calc({QStringLiteral("insurance"), QLatin1String(c.month), QLatin1String(c.base)});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, QLatin1String(c.out)) << c.month;
    }
}

TEST_P(StatutoryStoreTest, NextYearsFiguresAreEnteredNotProgrammed) {
    // A figure set for a future month is stored with its source and verified YES, and calc reads
    // it at once: employment is 5,000,000 × 1.1% = 55,000.
    const CliRun set = RunCli({QStringLiteral("rates"), QStringLiteral("set"), QStringLiteral("employment_rate"),
                               QStringLiteral("2027-01"), QStringLiteral("1.1"), QStringLiteral("고시 제2026-1호")});
    ASSERT_EQ(set.status, 0) << set.err.toStdString();
    EXPECT_EQ(Calc({QStringLiteral("insurance"), QStringLiteral("2027-01"), QStringLiteral("5000000")}).out,
              QStringLiteral("{\"pension\": 250000, \"health\": 179750, \"care\": 23610, \"employment\": 55000}\n"));
    EXPECT_EQ(db->rows(QStringLiteral("select fig_value, source, verified from hx_statutory where fig_nm = "
                                      "'employment_rate' and eff_month = '2027-01'")),
              QStringList{QStringLiteral("1.1|고시 제2026-1호|YES")});

    // A value the engines cannot read is refused and nothing is stored.
    const CliRun bad = RunCli({QStringLiteral("rates"), QStringLiteral("set"), QStringLiteral("pension_floor"),
                               QStringLiteral("2027-07"), QStringLiteral("4x")});
    // A value that is not a number fails with status 1 and leaves no row for 2027-07; month 13
    // also fails with status 1.
    EXPECT_EQ(bad.status, 1);
    EXPECT_FALSE(bad.err.isEmpty());
    EXPECT_TRUE(db->rows(QStringLiteral("select fig_value from hx_statutory where eff_month = '2027-07'")).isEmpty());
    EXPECT_EQ(RunCli({QStringLiteral("rates"), QStringLiteral("set"), QStringLiteral("pension_rate"),
                      QStringLiteral("2027-13"), QStringLiteral("5")})
                  .status,
              1);
    // A quote in the source is stored as typed.
    EXPECT_EQ(RunCli({QStringLiteral("rates"), QStringLiteral("set"), QStringLiteral("minimum_wage"),
                      QStringLiteral("2028-01"), QStringLiteral("11000"), QStringLiteral("it's')--")})
                  .status,
              0);
    // The 2028-01 figure is still in force in May 2028, and the source with quotes and a comment
    // marker did not stop the insert.
    EXPECT_EQ(statutory::FigureInForce(QStringLiteral("minimum_wage"), QStringLiteral("2028-05")), QStringLiteral("11000"));
}

TEST_P(StatutoryStoreTest, IncomeTaxSeveranceAndMinimumWage) {
    EXPECT_EQ(Calc({QStringLiteral("income-tax"), QStringLiteral("2024-03"), QStringLiteral("3500000"),
                    QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("80")})
                  .out,
              QStringLiteral("{\"income_tax\": 16140, \"local_tax\": 1610}\n"));
    EXPECT_EQ(Calc({QStringLiteral("income-tax"), QStringLiteral("2026-03"), QStringLiteral("3500000"),
                    QStringLiteral("4"), QStringLiteral("2")})
                  .out,
              QStringLiteral("{\"income_tax\": 3510, \"local_tax\": 350}\n"));

    // The ministry example sent as JSON: the retirement is before 2023, so both tax fields are
    // null.
    const CliRun example = Calc({QStringLiteral("severance")},
                                QStringLiteral("{\"entry\": \"2014-10-02\", \"exit\": \"2017-09-16\", \"wages_3m\": 7080000, "
                                               "\"bonus_12m\": 4000000, \"leave_pay\": 300000, \"ordinary_daily\": 0}"));
    EXPECT_EQ(example.out, QStringLiteral("{\"service_days\": 1080, \"period_days\": 92, \"average_daily\": 88641.31, "
                                          "\"daily\": 88641.31, \"severance\": 7868434, \"service_years\": 3, "
                                          "\"retirement_income_tax\": null, \"local_tax\": null}\n"));
    // Retired 2026-01-01 after 1,095 days: 8,804,348 won; tax over 3 years 91,300, local 9,130.
    const CliRun recent = Calc({QStringLiteral("severance")},
                               QStringLiteral("{\"entry\": \"2023-01-02\", \"exit\": \"2026-01-01\", \"wages_3m\": 9000000, "
                                              "\"bonus_12m\": 0, \"leave_pay\": 0, \"ordinary_daily\": 82560.5}"));
    // ordinary_daily 82,560.5 is below the 97,826.09 average, so the average stands.
    EXPECT_EQ(recent.out, QStringLiteral("{\"service_days\": 1095, \"period_days\": 92, \"average_daily\": 97826.09, "
                                         "\"daily\": 97826.09, \"severance\": 8804348, \"service_years\": 3, "
                                         "\"retirement_income_tax\": 91300, \"local_tax\": 9130}\n"));

    // The minimum wage changes on 1 January 2027.
    EXPECT_EQ(Calc({QStringLiteral("minimum-wage"), QStringLiteral("2026-12-31")}).out, QStringLiteral("10320\n"));
    EXPECT_EQ(Calc({QStringLiteral("minimum-wage"), QStringLiteral("2027-01-01")}).out, QStringLiteral("10700\n"));
}

TEST_P(StatutoryStoreTest, InvalidInputGoesToStandardErrorWithStatusOne) {
    // Each call must fail with status 1, write nothing to standard output and explain on standard
    // error. The cases are a month of 2018-12, a one-digit month, a negative or missing base,
    // out-of-range income-tax arguments, a minimum-wage date of 2018, and 30 February.
    const QStringList cases[] = {
        {QStringLiteral("insurance"), QStringLiteral("2018-12"), QStringLiteral("1000000")},
        {QStringLiteral("insurance"), QStringLiteral("2026-1"), QStringLiteral("1000000")},
        {QStringLiteral("insurance"), QStringLiteral("2026-01"), QStringLiteral("-5")},
        {QStringLiteral("insurance"), QStringLiteral("2026-01")},
        {QStringLiteral("income-tax"), QStringLiteral("2024-02"), QStringLiteral("3000000"), QStringLiteral("1"), QStringLiteral("0")},
        {QStringLiteral("income-tax"), QStringLiteral("2026-03"), QStringLiteral("3000000"), QStringLiteral("0"), QStringLiteral("0")},
        {QStringLiteral("income-tax"), QStringLiteral("2026-03"), QStringLiteral("3000000"), QStringLiteral("2"), QStringLiteral("2")},
        {QStringLiteral("income-tax"), QStringLiteral("2026-03"), QStringLiteral("3000000"), QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("90")},
        {QStringLiteral("minimum-wage"), QStringLiteral("2018-12-31")},
        {QStringLiteral("minimum-wage"), QStringLiteral("2026-02-30")},
    };
    for (const auto& args : cases) {
        const CliRun r = Calc(args);
        EXPECT_EQ(r.status, 1) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_FALSE(r.err.isEmpty());
    }
    // Severance input must be JSON with the exit after the entry, non-negative wages and wages_3m
    // present.
    const char* badSeverance[] = {
        "not json",
        "{\"entry\": \"2024-01-01\", \"exit\": \"2023-01-01\", \"wages_3m\": 1}",
        "{\"entry\": \"2024-01-01\", \"exit\": \"2026-01-01\", \"wages_3m\": -1}",
        "{\"entry\": \"2024-01-01\", \"exit\": \"2026-01-01\"}",
    };
    for (const char* json : badSeverance)
        EXPECT_EQ(Calc({QStringLiteral("severance")}, QString::fromUtf8(json)).status, 1) << json;
}

// BackendName labels each instance by its backend.
INSTANTIATE_TEST_SUITE_P(Backends, StatutoryStoreTest,
                         ::testing::Values(schema::Backend::Sqlite, schema::Backend::Postgres), test::BackendName);

// A database made before migration 3 keeps its employees' hand-entered income tax; its pay items get
// the non-taxable columns with the meal limit.
TEST(StatutoryMigrationTest, ExistingEmployeesKeepHandEnteredTax) {
    // The old database lives in a temporary directory that is removed with dir at the end of the
    // test.
    QTemporaryDir dir;
    // Closes the pool's connections before the test opens its own named connection.
    nemosa::ConnectionPool::CloseAll();
    {
        // The inner block destroys this QSqlDatabase handle before removeDatabase, which Qt needs
        // so the connection is no longer in use when it is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("migration3"));
        db.setDatabaseName(dir.filePath(QStringLiteral("old.db")));
        ASSERT_TRUE(db.open());
        // MigrateTo stops at version 2; an empty string means success.
        ASSERT_EQ(schema::MigrateTo(db, schema::Backend::Sqlite, schema::SeedSettings(), 2), QString());
        // A version-2 database with one employee and one pay-item row (the columns exist already, as
        // after the column step of migration 3; the figures table does not).
        QSqlQuery q(db);
        // Without hx_statutory, the final Migrate has to create and seed the figures table.
        ASSERT_TRUE(q.exec(QStringLiteral("DROP TABLE hx_statutory")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO hx_emp (comp_cd, emp_cd, emp_nm) VALUES ('C1', '0001', '홍길동')")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO hx_payitem (comp_cd) VALUES ('C1')")));
        // Brings the database up to date, running migration 3 over the rows inserted above.
        ASSERT_EQ(schema::Migrate(db, schema::Backend::Sqlite), QString());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT tax_auto, tax_family, tax_child, tax_percent FROM hx_emp")) && q.next());
        // The existing employee keeps hand-entered tax: tax_auto NO, with 1, 0 and 100 in the
        // other tax columns.
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("NO"));
        EXPECT_EQ(q.value(1).toInt(), 1);
        EXPECT_EQ(q.value(2).toInt(), 0);
        EXPECT_EQ(q.value(3).toInt(), 100);
        // An employee inserted after the migration gets tax_auto YES by default.
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO hx_emp (comp_cd, emp_cd, emp_nm) VALUES ('C1', '0002', '김영희')")));
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT tax_auto FROM hx_emp WHERE emp_cd = '0002'")) && q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("YES"));
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT taxfree09, taxlim09 FROM hx_payitem")) && q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("NO"));
        // The existing pay-item row gets taxfree09 NO with a taxlim09 of 200,000.
        EXPECT_EQ(q.value(1).toInt(), 200000);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM hx_statutory")) && q.next());
        // More than 50 rows shows the figures table was seeded.
        EXPECT_GT(q.value(0).toInt(), 50);
        const QStringList columns = schema::StoredColumns(db, schema::Backend::Sqlite, QStringLiteral("hx_emp"));
        // state_chk must stay the last stored column of hx_emp after the migration.
        EXPECT_EQ(columns.last(), QStringLiteral("state_chk"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("migration3"));
}
