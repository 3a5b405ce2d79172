/*
 * Tests three connection-text helpers and one SQL helper. RedactConnectionText masks the whole
 * password value, braced or not. ParseConnectionText unwraps braced values with their semicolons
 * and doubled closing braces, and BraceConnectionValue writes a value that parses back the same.
 * SqlForLog turns every literal in a statement into a question mark and leaves table, column and
 * function names alone.
 */
#include "data/SqlDialect.h"
#include "data/SqlText.h"

#include <gtest/gtest.h>

using namespace nemosa;

// The cases cover a braced value holding a semicolon, the PWD key with a leading space and a
// doubled brace, a brace never closed (masked to the end), lowercase pwd, a bare password, and a
// text with no password, which stays unchanged.
TEST(ConnectionText, PasswordIsRedactedWholeBracedOrNot) {
    const struct {
        const char* text;
        const char* logged;
    } cases[] = {
        {"Provider=SQLOLEDB.1;User ID=sa;Password=pw;Data Source=x", "Provider=SQLOLEDB.1;User ID=sa;Password=****;Data Source=x"},
        {"Provider=ODBC;Password={abc;secret};Data Source=x", "Provider=ODBC;Password=****;Data Source=x"},
        {"Provider=ODBC;PWD= {a}}b;c} ;UID=sa", "Provider=ODBC;PWD=**** ;UID=sa"},
        {"Provider=ODBC;pwd={open;to the end", "Provider=ODBC;pwd=****"},
        {"Password=pw", "Password=****"},
        {"Provider=SQLite;Data Source=/tmp/a.db", "Provider=SQLite;Data Source=/tmp/a.db"},
    };
    for (const auto& c : cases) {
        const QString logged = RedactConnectionText(QString::fromUtf8(c.text));
        EXPECT_EQ(logged, QString::fromUtf8(c.logged)) << c.text;
        // Besides the exact comparison, no fragment of the braced secrets may survive in the
        // logged text.
        EXPECT_FALSE(logged.contains(QStringLiteral("secret")) || logged.contains(QStringLiteral("b;c")));
    }
}

TEST(ConnectionText, BracedValuesKeepTheirSemicolonsAndBraces) {
    const ConnectionSettings s = ParseConnectionText(
        QStringLiteral("Provider=PostgreSQL;Password={abc;se}}cret};User ID = nemo ;Data Source=db:5433"));
    // "{abc;se}}cret}" loses its outer braces and "}}" becomes "}", giving abc;se}cret.
    EXPECT_EQ(s.password, QStringLiteral("abc;se}cret"));
    EXPECT_EQ(s.user, QStringLiteral("nemo"));
    // "db:5433" is split into the host name and the port.
    EXPECT_EQ(s.dataSource, QStringLiteral("db"));
    EXPECT_EQ(s.port, 5433);
    // Written back into a Key=Value text, the value reads the same again.
    const QString again = QStringLiteral("Provider=PostgreSQL;Password=") + BraceConnectionValue(s.password);
    EXPECT_EQ(ParseConnectionText(again).password, s.password);
    EXPECT_EQ(BraceConnectionValue(QStringLiteral("plain")), QStringLiteral("plain"));
}

// The cases cover quoted strings with doubled quotes and an N prefix, integers, decimals and an
// exponent, a quote never closed, and names holding digits such as hx_emp, kb01 and t2.
TEST(SqlForLog, ValuesBecomeQuestionMarksAndNamesStay) {
    const struct {
        const char* sql;
        const char* logged;
    } cases[] = {
        {"update hx_member set pwd = '$scrypt$ln=14' where id = 'kim'", "update hx_member set pwd = ? where id = ?"},
        {"insert into hx_emp (emp_cd, jumin, kb01, payment) values ('E001', '800101-1234567', 2090000, 1.5e6)",
         "insert into hx_emp (emp_cd, jumin, kb01, payment) values (?, ?, ?, ?)"},
        {"update t set a = 'it''s; drop', b = N'김''철수' where c = -12.5", "update t set a = ?, b = ? where c = -?"},
        {"select * from t2 where x = 'never closed", "select * from t2 where x = ?"},
        {"select MAX( COMP_CD ) as MCode from HX_COMP where COMP_CD like '1%'",
         "select MAX( COMP_CD ) as MCode from HX_COMP where COMP_CD like ?"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SqlForLog(QString::fromUtf8(c.sql)), QString::fromUtf8(c.logged)) << c.sql;
}
