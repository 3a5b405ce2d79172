/*
 * Checks that TranslateDbError turns a driver's error text into a Korean first sentence followed
 * by the driver text, and that DbErrorKindOf classifies refusals raised by real SQLite and
 * PostgreSQL databases. A fixed table of driver wordings covers duplicate keys, foreign keys,
 * not-null columns, locks, lost connections and other refusals, with and without a table name.
 * Several error lines in one text are translated one by one, each followed by its own driver line.
 * A test run once per backend provokes the same refusals and checks the kind and the opening
 * sentence.
 */
#include "data/ConnectionPool.h"
#include "data/DbErrorText.h"
#include "tests/company/comp/QtPrinters.h"
#include "tests/data/DataTestSupport.h"

#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace nemosa;
using namespace nemosa::test;

namespace {

// One expected translation: the driver's text, the table passed as context, and the exact first
// line the result must start with. Where table is empty the sentence may still name the data, so
// the name must then come from the driver text itself, as with the PostgreSQL wordings that quote
// a constraint or relation; with neither, as for "no connection to the server", the sentence names
// no data.
struct Case {
    const char* driverText;
    const char* table;
    const char* sentence; // the first line the clerk reads
};

// The wordings of SQLite and PostgreSQL for each kind of refusal.
const Case kCases[] = {
    {"UNIQUE constraint failed: hx_cal.comp_cd, hx_cal.cal_cd", "hx_cal",
     "같은 회사코드, 일자의 달력 자료가 이미 저장되어 있습니다."},
    {"ERROR:  duplicate key value violates unique constraint \"hx_emp_pkey\"\n"
     "DETAIL:  Key (comp_cd, emp_cd)=(1001, 0001) already exists.\n(23505)",
     "", "같은 회사코드, 인사코드의 사원 자료가 이미 저장되어 있습니다."},
    {"FOREIGN KEY constraint failed", "hx_pay",
     "급여 자료는 다른 자료와 연결되어 있어 저장하거나 삭제할 수 없습니다. 연결된 자료(급여, 근태 등)를 먼저 정리하세요."},
    {"ERROR:  update or delete on table \"hx_emp\" violates foreign key constraint \"fk_hx_pay_1\" on table "
     "\"hx_pay\"",
     "", "사원 자료는 다른 자료와 연결되어 있어 저장하거나 삭제할 수 없습니다. 연결된 자료(급여, 근태 등)를 먼저 정리하세요."},
    {"NOT NULL constraint failed: hx_emp.emp_cd", "", "사원 자료의 인사코드 항목은 비워 둘 수 없습니다."},
    {"ERROR:  null value in column \"cal_cd\" of relation \"hx_cal\" violates not-null constraint", "",
     "달력 자료의 일자 항목은 비워 둘 수 없습니다."},
    {"database is locked", "hx_kntae",
     "다른 사용자나 프로그램이 데이터베이스를 사용 중이어서 근태 자료를 처리하지 못했습니다. 잠시 후 다시 하세요."},
    {"ERROR:  canceling statement due to lock timeout", "hx_emppay",
     "다른 사용자나 프로그램이 데이터베이스를 사용 중이어서 급여체계 자료를 처리하지 못했습니다. 잠시 후 다시 하세요."},
    {"server closed the connection unexpectedly\n\tThis probably means the server terminated abnormally", "hx_comp",
     "데이터베이스와의 연결이 끊어져 회사 자료를 처리하지 못했습니다. 연결을 확인한 후 다시 하세요."},
    {"no connection to the server", "", "데이터베이스와의 연결이 끊어져 자료를 처리하지 못했습니다. 연결을 확인한 후 다시 하세요."},
    {"near \"x\": syntax error", "hx_emp", "데이터베이스가 사원 자료의 처리를 거부했습니다."},
};

} // namespace

// Each result is split at line breaks. The first line must equal the expected sentence, and
// everything after it, joined again, must equal the trimmed driver text, so multi-line PostgreSQL
// texts with their DETAIL lines survive whole below the sentence.
TEST(DbErrorText, EveryKindGetsAKoreanSentenceWithTheDriverTextBelow) {
    for (const Case& c : kCases) {
        const QString driver = QString::fromUtf8(c.driverText);
        const QStringList lines = TranslateDbError(driver, QString::fromUtf8(c.table)).split(u'\n');
        // ASSERT_GE returns from the whole test, so a result without a driver line stops the loop
        // at that case instead of reading lines that are not there.
        ASSERT_GE(lines.size(), 2) << c.driverText;
        EXPECT_EQ(lines.first(), QString::fromUtf8(c.sentence)) << c.driverText;
        // The driver's own text follows, whole.
        EXPECT_EQ(lines.mid(1).join(u'\n'), driver.trimmed()) << c.driverText;
    }
    // An empty driver text gives an empty result with no sentence; the table argument is left out
    // here.
    EXPECT_TRUE(TranslateDbError(QString()).isEmpty());
}

// Two refusals in one text, separated by a line break, each get their own sentence followed by
// their own driver line. The table given applies to both, so the lock sentence names the calendar
// data although the lock line names no table.
TEST(DbErrorText, SeveralErrorsOfOneRequestAreEachTranslated) {
    const QString text = TranslateDbError(
        QStringLiteral("UNIQUE constraint failed: hx_cal.comp_cd, hx_cal.cal_cd\ndatabase is locked"),
        QStringLiteral("hx_cal"));
    EXPECT_EQ(text.split(u'\n'),
              (QStringList{QStringLiteral("같은 회사코드, 일자의 달력 자료가 이미 저장되어 있습니다."),
                           QStringLiteral("UNIQUE constraint failed: hx_cal.comp_cd, hx_cal.cal_cd"),
                           QStringLiteral("다른 사용자나 프로그램이 데이터베이스를 사용 중이어서 달력 자료를 처리하지 "
                                          "못했습니다. 잠시 후 다시 하세요."),
                           QStringLiteral("database is locked")}));
}

// The texts the real databases give for each refusal are recognised, whatever their exact wording.
class DbErrorTextOnDatabase : public ::testing::TestWithParam<schema::Backend> {};

// Provokes a duplicate key, a foreign-key refusal and a NOT NULL refusal on a live database, and
// checks that the texts each backend really returns are classified.
TEST_P(DbErrorTextOnDatabase, RealRefusalsAreRecognised) {
    TestDatabase db(GetParam());
    NEMOSA_REQUIRE_DB(db);
    QSqlDatabase con = ConnectionPool::Acquire(db.connectionText()).db;
    // The database's own text is preferred; when the driver leaves it empty, the full error text
    // is used, so classification always has something to read.
    const auto refusal = [&con](const QString& sql) {
        QSqlQuery q(con);
        EXPECT_FALSE(q.exec(sql)) << sql.toStdString();
        const QSqlError e = q.lastError();
        return e.databaseText().isEmpty() ? e.text() : e.databaseText();
    };
    // Seeds one company, one calendar day, one employee and one pay row of that employee; the pay
    // row is what the later delete of the employee runs into.
    db.exec(QStringLiteral("insert into hx_comp (comp_cd, comp_nm, state_chk) values ('1001', '한빛상사', 0)"));
    db.exec(QStringLiteral("insert into hx_cal (comp_cd, cal_cd, cal_week, cal_div, cal_mon, state_chk) values "
                           "('1001', '2024-02-01', '목', '정상근무', '2024-02', 0)"));
    db.exec(QStringLiteral("insert into hx_emp (comp_cd, emp_cd, emp_nm, state_chk) values ('1001', '0001', '김', 0)"));
    db.exec(QStringLiteral("insert into hx_pay (comp_cd, emp_cd, ye, mon, div, state_chk) values "
                           "('1001', '0001', '2024', '02', '1', 0)"));

    // The same calendar row as the seed, so its company code and day are already stored.
    const QString unique = refusal(QStringLiteral(
        "insert into hx_cal (comp_cd, cal_cd, cal_week, cal_div, cal_mon, state_chk) values "
        "('1001', '2024-02-01', '목', '정상근무', '2024-02', 0)"));
    EXPECT_EQ(DbErrorKindOf(unique), DbErrorKind::UniqueKey) << unique.toStdString();
    EXPECT_TRUE(TranslateDbError(unique, QStringLiteral("hx_cal"))
                    .startsWith(QStringLiteral("같은 회사코드, 일자의 달력 자료가 이미 저장되어 있습니다.")))
        << unique.toStdString();

    // Deletes the employee who still has a pay row.
    const QString foreign = refusal(QStringLiteral("delete from hx_emp where comp_cd = '1001' and emp_cd = '0001'"));
    EXPECT_EQ(DbErrorKindOf(foreign), DbErrorKind::ForeignKey) << foreign.toStdString();

    // The day column cal_cd is given as an explicit null; the expected sentence names that field
    // of the calendar data.
    const QString notNull = refusal(QStringLiteral(
        "insert into hx_cal (comp_cd, cal_cd, state_chk) values ('1001', null, 0)"));
    EXPECT_EQ(DbErrorKindOf(notNull), DbErrorKind::NotNull) << notNull.toStdString();
    EXPECT_TRUE(TranslateDbError(notNull, QStringLiteral("hx_cal"))
                    .startsWith(QStringLiteral("달력 자료의 일자 항목은 비워 둘 수 없습니다.")))
        << notNull.toStdString();
}

// Runs each test of the suite once per backend, named by BackendName.
INSTANTIATE_TEST_SUITE_P(Backends, DbErrorTextOnDatabase,
                         ::testing::Values(schema::Backend::Sqlite, schema::Backend::Postgres), BackendName);
