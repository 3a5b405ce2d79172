#include "data/ConnectionPool.h"
#include "data/Requests.h"
#include "data/SqlText.h"
#include "tests/data/DataTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace nemosa;
using namespace nemosa::test;

// A server whose default leaves backslashes as escapes in literals: the value must still be stored
// exactly as typed, and the statement smuggled behind it must not run.
TEST(PostgresSession, BackslashQuoteStaysInsideTheLiteralWhenTheServerDefaultIsOff) {
    ScriptedEnvironment env;
    TestDatabase db(schema::Backend::Postgres);
    NEMOSA_REQUIRE_DB(db);
    CreateEmpTable(db);
    db.exec(QStringLiteral("insert into t_emp values ('001', 'E001', '김철수', 2090000, 3, 0)"));
    db.exec(QStringLiteral("DO $$ BEGIN EXECUTE format('ALTER DATABASE %I SET standard_conforming_strings = off', "
                           "current_database()); END $$"));
    ConnectionPool::CloseAll();

    // A fresh connection starts with the server's default (off) and is switched on at connect.
    EXPECT_EQ(db.rows(QStringLiteral("show standard_conforming_strings")), QStringList{QStringLiteral("on")});

    // The last value of the statement, as the address of a sign-up is.
    const QString typed = QStringLiteral("서울\\'); update t_emp set pay = 0; --");
    ASSERT_GT(RequestExec(QStringLiteral("insert into t_emp (comp_cd, emp_cd, pay, emp_nm) values ('001', 'E002', 100, ") +
                          SqlQuote(typed, schema::Backend::Postgres) + QStringLiteral(")")),
              0)
        << LastExecError().toStdString();
    EXPECT_EQ(db.rows(QStringLiteral("select emp_cd, emp_nm, pay from t_emp order by emp_cd")),
              (QStringList{QStringLiteral("E001|김철수|2090000"), QStringLiteral("E002|") + typed + QStringLiteral("|100")}));
}
