// server-setup: the shared server's role, scope key and company policies from the command line.
#include "tests/cli/CliRunner.h"

#include "data/CompanyScope.h"
#include "data/ConnectionPool.h"
#include "data/TMidServerService.h"
#include "tests/data/DataTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace nemosa;
using namespace nemosa::test;

namespace {

// Each test runs server-setup against a PostgreSQL test database with a role named for this
// process, and TearDown removes that role so the next run starts clean.
class ServerSetupCommand : public ::testing::Test {
protected:
    // The secret variables and the stored scope key are cleared even when no database is
    // available, so no later test sees them.
    void TearDown() override {
        qunsetenv("NEMOSA_T_PW");
        qunsetenv("NEMOSA_T_KEY");
        SetCompanyScopeKey(QByteArray());
        if (!db.available())
            return;
        // Pooled connections are closed before the role goes; DROP OWNED BY removes the role's
        // objects and revokes its grants, which DROP ROLE needs in order to succeed.
        ConnectionPool::CloseAll();
        QSqlQuery q(ConnectionPool::Acquire(db.connectionText()).db);
        q.exec(QStringLiteral("DROP OWNED BY ") + role);
        q.exec(QStringLiteral("DROP ROLE IF EXISTS ") + role);
    }

    // Every call names the role and the test database's connection text, so a test only adds the
    // options it is about.
    CliRun setup(const QStringList& extra) {
        return RunCliWith(QStringList{QStringLiteral("server-setup"), QStringLiteral("--role"), role,
                                      QStringLiteral("--connection"), db.connectionText()} +
                          extra);
    }

    ScriptedEnvironment env;
    TestDatabase db{schema::Backend::Postgres};
    // The process id keeps test processes that run at the same time from sharing one role.
    const QString role = QStringLiteral("nemosa_cli_%1").arg(QCoreApplication::applicationPid());
};

} // namespace

TEST_F(ServerSetupCommand, CreatesTheRoleStoresTheKeyAndInstallsThePolicies) {
    NEMOSA_REQUIRE_DB(db);
    // The single quote checks that the password survives being quoted into SQL; the output is then
    // checked never to echo it.
    qputenv("NEMOSA_T_PW", "pw with 'quote");
    qputenv("NEMOSA_T_KEY", "the key of this office's server");
    const CliRun first = setup({QStringLiteral("--password-env"), QStringLiteral("NEMOSA_T_PW"),
                                QStringLiteral("--key-env"), QStringLiteral("NEMOSA_T_KEY")});
    ASSERT_EQ(first.status, 0) << first.err.toStdString();
    // The five lines come in order: role created, password set, key stored, policies installed on
    // 10 company tables, 4 shared tables and 5 views, and data rights granted.
    EXPECT_EQ(first.out.split(u'\n', Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("역할 %1 을(를) 만들었습니다.").arg(role),
                           QStringLiteral("역할 %1 의 암호를 정했습니다.").arg(role),
                           QStringLiteral("회사별 격리 키를 저장했습니다."),
                           QStringLiteral("회사별 격리 정책: 회사 테이블 10개, 공용 테이블 4개, 뷰 5개에 설치했습니다."),
                           QStringLiteral("역할 %1 에 자료 읽기/쓰기 권한만 주었습니다.").arg(role)}));
    EXPECT_FALSE(first.out.contains(QStringLiteral("quote")));

    // Run again without secrets: nothing to create, the policies installed anew.
    const CliRun again = setup({});
    EXPECT_EQ(again.status, 0) << again.err.toStdString();
    // On a second run the first line reports the existing role instead of creating it.
    EXPECT_TRUE(again.out.startsWith(QStringLiteral("역할 %1 이(가) 이미 있습니다.").arg(role)));

    // The server signing with the same key reads its company's rows.
    db.exec(QStringLiteral("insert into hx_comp (comp_cd, comp_nm, state_chk) values ('A', '가', 0), ('B', '나', 0)"));
    // The client signs with the same key that server-setup stored, so the installed policies
    // accept its requests.
    SetCompanyScopeKey(QByteArrayLiteral("the key of this office's server"));
    QString serverText = db.connectionText();
    // Swapping the user to the new role makes the query run under that role's rights and policies
    // rather than as the superuser.
    serverText.replace(QStringLiteral("User ID=postgres"), QStringLiteral("User ID=") + role);
    TMidServerService service;
    service.setRequestScope(CompanyScope{QStringLiteral("B"), false});
    QVariant out;
    ASSERT_EQ(service.DoHandshake(serverText, QStringLiteral("La--"), QString(), QString(),
                                  QVariantList{1, QStringLiteral("select comp_nm from hx_comp"), 0, 0, 40, 0}, out),
              1);
    // Of the two companies inserted, element 3 of the result counts one row and element 1 carries
    // B's name, so company A stays hidden from scope B.
    EXPECT_EQ(out.toList().value(3).toInt(), 1);
    EXPECT_TRUE(out.toList().value(1).toString().contains(QStringLiteral("나")));
}

TEST_F(ServerSetupCommand, RefusesMissingSecretsSecretsOnTheCommandLineAndOtherDatabases) {
    NEMOSA_REQUIRE_DB(db);
    // The variable is named but unset, so the command stops with status 1 and names the missing
    // variable.
    const CliRun noVariable = setup({QStringLiteral("--password-env"), QStringLiteral("NEMOSA_T_PW")});
    EXPECT_EQ(noVariable.status, 1);
    EXPECT_EQ(noVariable.err, QStringLiteral("환경 변수 NEMOSA_T_PW 에 암호 이(가) 없습니다.\n"));
    // A secret given directly on the command line is refused as a usage error, status 2.
    EXPECT_EQ(setup({QStringLiteral("--password"), QStringLiteral("secret")}).status, 2);

    // Without a stored key nothing is installed; the role stays (it is harmless without rights).
    const CliRun noKey = setup({});
    EXPECT_EQ(noKey.status, 1);
    EXPECT_EQ(noKey.err, QStringLiteral("회사별 격리 키가 저장되어 있지 않습니다.\n"));
    // No policy exists on hx_emp, so the missing key is caught before anything is installed.
    EXPECT_TRUE(db.rows(QStringLiteral("select 1 from pg_policies where tablename = 'hx_emp'")).isEmpty());

    // An SQLite connection text is rejected with status 1, before any role or policy work.
    const CliRun sqlite = RunCliWith({QStringLiteral("server-setup"), QStringLiteral("--role"), role,
                                      QStringLiteral("--connection"),
                                      QStringLiteral("Provider=SQLite;Data Source=") + env.path(QStringLiteral("x.db"))});
    EXPECT_EQ(sqlite.status, 1);
    EXPECT_EQ(sqlite.err, QStringLiteral("server-setup 은 PostgreSQL 데이터베이스에서만 씁니다.\n"));
}
