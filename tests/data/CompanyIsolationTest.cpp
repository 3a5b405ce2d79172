// Company isolation on the shared server's PostgreSQL database: requests of the server role under a
// company scope see and change only that company's rows, whatever SQL they carry.
#include "common/Session.h"
#include "data/BatchTransaction.h"
#include "data/CompanyIsolation.h"
#include "data/ConnectionPool.h"
#include "data/DataSetSlots.h"
#include "data/TMidServerService.h"
#include "data/Requests.h"
#include "data/StoredProcedures.h"
#include "data/TQZTable.h"
#include "tests/data/DataTestSupport.h"
#include "tests/data/ServerRoleFixture.h"
#include "tests/support/TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>

#include <memory>

#include <gtest/gtest.h>

using namespace nemosa;
using namespace nemosa::test;

// A set-up step that must succeed; its message shows when it does not.
#define ASSERT_DONE(expr) ASSERT_EQ((expr).toStdString(), std::string())
// The non-fatal form of ASSERT_DONE. Comparing std::string makes a failure print the returned
// message.
#define EXPECT_DONE(expr) EXPECT_EQ((expr).toStdString(), std::string())

namespace {

// Two plain scopes for companies A and B, and an administrator scope of A that test 600 shows
// reading every company.
const CompanyScope ScopeA{QStringLiteral("A"), false};
const CompanyScope ScopeB{QStringLiteral("B"), false};
const CompanyScope Admin{QStringLiteral("A"), true};

// count holds DoHandshake's return value; out holds the reply list it fills.
struct Reply {
    int count = 0;
    QVariantList out;
};

class CompanyIsolationTest : public ::testing::Test {
protected:
    // Company A has one employee and B has two. ServerRole supplies a second connection text,
    // serverText, which every request below goes through.
    void SetUp() override {
        NEMOSA_REQUIRE_DB(db);
        db.exec(QStringLiteral("insert into hx_comp (comp_cd, comp_nm, state_chk) values ('A', '가상사', 0), "
                               "('B', '나상사', 0)"));
        db.exec(QStringLiteral("insert into hx_emp (comp_cd, emp_cd, emp_nm, state_chk) values "
                               "('A', '1', '가직원', 0), ('B', '1', '나직원', 0), ('B', '2', '나직원둘', 0)"));
        server = std::make_unique<ServerRole>(db);
        role = server->name();
        serverText = server->serverText();
        ASSERT_FALSE(serverText.isEmpty());
    }

    void TearDown() override { server.reset(); }

    // Opened with the test database's own connection text, not serverText, so set-up work runs
    // outside the server role.
    QSqlDatabase ownerDb() const { return ConnectionPool::Acquire(db.connectionText()).db; }

    // A new service per request, with the scope set just for that request. A null scope sends the
    // request with none.
    Reply request(const QVariantList& in, std::optional<CompanyScope> scope) {
        TMidServerService service;
        service.setRequestScope(std::move(scope));
        QVariant out;
        Reply r;
        r.count = service.DoHandshake(serverText, QStringLiteral("La--"), QString(), QStringLiteral("."), in, out);
        r.out = out.toList();
        return r;
    }

    /// "comp_cd/emp_cd" of every row an open request returns, in the order read.
    QStringList open(const QString& sql, std::optional<CompanyScope> scope, int* count = nullptr) {
        // The reply's second element is a JSON array of row objects. Missing fields read as empty
        // strings, so a row with only comp_cd "|" gives "|/".
        const Reply r = request({Envelope::OpenCommand, sql, 0, 0, 40, 0}, std::move(scope));
        if (count)
            *count = r.count;
        QStringList keys;
        const QJsonArray rows = QJsonDocument::fromJson(r.out.value(1).toString().toUtf8()).array();
        for (const auto& row : rows)
            keys << row.toObject().value(QStringLiteral("comp_cd")).toString() + u'/' +
                        row.toObject().value(QStringLiteral("emp_cd")).toString();
        return keys;
    }

    /// Rows affected and the error text of an execute request.
    std::pair<QString, QString> exec(const QString& sql, std::optional<CompanyScope> scope) {
        // Element 1 of the reply is the affected-row count as text, and element 2 the error text
        // (empty on success).
        const Reply r = request({Envelope::ExecCommand, sql, QStringLiteral("0"), QStringLiteral("0"),
                                 QStringLiteral("0"), QStringLiteral("0")},
                                std::move(scope));
        return {r.out.value(1).toString(), r.out.value(2).toString()};
    }

    // Read straight from the test database, so it shows every company regardless of any scope.
    QStringList stored() const {
        return db.rows(QStringLiteral("select comp_cd, emp_cd, emp_nm from hx_emp order by comp_cd, emp_cd"));
    }

    ScriptedEnvironment env;
    TestDatabase db{schema::Backend::Postgres};
    std::unique_ptr<ServerRole> server;
    QString role;
    QString serverText;
};

const QStringList Untouched = {QStringLiteral("A|1|가직원"), QStringLiteral("B|1|나직원"),
                               QStringLiteral("B|2|나직원둘")};

} // namespace

// A sees only A/1 and B sees its two rows, the administrator sees all three, and a request without
// a scope sees nothing. The view must give the same rows.
TEST_F(CompanyIsolationTest, EachScopeReadsItsOwnCompanyAndTheAdministratorReadsAll) {
    struct Case {
        const char* name;
        std::optional<CompanyScope> scope;
        QStringList rows;
    };
    const QList<Case> cases = {
        {"A", ScopeA, {QStringLiteral("A/1")}},
        {"B", ScopeB, {QStringLiteral("B/1"), QStringLiteral("B/2")}},
        {"admin", Admin, {QStringLiteral("A/1"), QStringLiteral("B/1"), QStringLiteral("B/2")}},
        {"no scope", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(open(QStringLiteral("select * from hx_emp order by comp_cd, emp_cd"), c.scope), c.rows);
        // A view reads with its caller's rights, not past the policies with its owner's.
        EXPECT_EQ(open(QStringLiteral("select * from hv_emp order by comp_cd, emp_cd"), c.scope), c.rows);
    }
    // Members of another company, the companies themselves: the same.
    db.exec(QStringLiteral("insert into hx_member (id, name, pwd, comp_cd, grt) values ('a', '가', 'x', 'A', 2), "
                           "('b', '나', 'x', 'B', 2)"));
    int count = 0;
    // count is the handshake's return for an open; one visible member gives 1.
    EXPECT_EQ(open(QStringLiteral("select comp_cd, id as emp_cd from hx_member"), ScopeA, &count),
              QStringList{QStringLiteral("A/a")});
    EXPECT_EQ(count, 1);
    EXPECT_EQ(open(QStringLiteral("select comp_cd, comp_nm as emp_cd from hx_comp"), ScopeB),
              QStringList{QStringLiteral("B/나상사")});
}

TEST_F(CompanyIsolationTest, WritesReachOnlyTheScopesCompany) {
    // Each of the three statements would touch company B's rows or the whole table under scope A.
    // Each is refused with an error and 0 rows.
    for (const char* sql : {"insert into hx_emp (comp_cd, emp_cd, emp_nm, state_chk) values ('B', '9', 'x', 0)",
                            "update hx_emp set comp_cd = 'B' where comp_cd = 'A'",
                            "truncate hx_emp"}) {
        SCOPED_TRACE(sql);
        const auto [affected, error] = exec(QLatin1String(sql), ScopeA);
        EXPECT_EQ(affected, QStringLiteral("0"));
        EXPECT_FALSE(error.isEmpty());
    }
    // A where clause naming another company is not an error; it simply matches no visible row.
    EXPECT_EQ(exec(QStringLiteral("update hx_emp set emp_nm = 'x' where comp_cd = 'B'"), ScopeA).first,
              QStringLiteral("0"));
    EXPECT_EQ(exec(QStringLiteral("delete from hx_emp where comp_cd = 'B'"), ScopeA).first, QStringLiteral("0"));
    EXPECT_EQ(stored(), Untouched);

    EXPECT_EQ(exec(QStringLiteral("insert into hx_emp (comp_cd, emp_cd, emp_nm, state_chk) values ('A', '9', "
                                  "'새직원', 0)"),
                   ScopeA),
              std::make_pair(QStringLiteral("1"), QString()));
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("A|1|가직원"), QStringLiteral("A|9|새직원"),
                                     QStringLiteral("B|1|나직원"), QStringLiteral("B|2|나직원둘")}));
    // Scope A now holds A/1 and the new A/9, so deleting everything removes exactly those two and
    // leaves Untouched without its first row.
    EXPECT_EQ(exec(QStringLiteral("delete from hx_emp"), ScopeA).first, QStringLiteral("2"));
    EXPECT_EQ(stored(), Untouched.mid(1));

    // Shared reference tables are read by every company and written by the administrator only.
    EXPECT_EQ(exec(QStringLiteral("update hx_labor set labor_nm = 'x'"), ScopeA).first, QStringLiteral("0"));
    EXPECT_EQ(exec(QStringLiteral("update hx_labor set labor_nm = labor_nm"), Admin).first, QStringLiteral("1"));
}

TEST_F(CompanyIsolationTest, TheServerRoleCannotTurnThePoliciesOffNorForgeItsScope) {
    // Each attempt to remove, weaken or read the machinery behind the policies returns an error.
    for (const char* sql : {"alter table hx_emp disable row level security", "alter table hx_emp no force row level security",
                            "drop policy nemosa_company on hx_emp", "select * from nemosa_scope_key",
                            "alter view hv_emp set (security_invoker = false)"}) {
        SCOPED_TRACE(sql);
        EXPECT_FALSE(exec(QLatin1String(sql), ScopeA).second.isEmpty());
    }
    // With row security off a query the policies would filter is refused, not answered in full.
    ASSERT_EQ(exec(QStringLiteral("set row_security = off"), ScopeA).second, QString());
    int count = -1;
    EXPECT_EQ(open(QStringLiteral("select * from hx_emp"), ScopeA, &count), QStringList());
    EXPECT_EQ(exec(QStringLiteral("reset row_security"), ScopeA).second, QString());
    EXPECT_EQ(open(QStringLiteral("select * from hx_emp"), ScopeA), QStringList{QStringLiteral("A/1")});

    // Statements of the request may set the scope's settings themselves: without the server's
    // signature they open nothing.
    ConnectionPool::Handle handle = ConnectionPool::Acquire(serverText);
    QSqlDatabase conn = handle.db;
    ScopeTransaction transaction(conn, ScopeA);
    // ScopeTransaction applies scope A to this pooled server connection until Finish.
    ASSERT_TRUE(transaction.IsOpen()) << transaction.Error().toStdString();
    QSqlQuery q(conn);
    auto visible = [&] {
        EXPECT_TRUE(q.exec(QStringLiteral("select count(*) from hx_emp"))) << q.lastError().text().toStdString();
        return q.next() ? q.value(0).toInt() : -1;
    };
    EXPECT_EQ(visible(), 1);
    ASSERT_TRUE(q.exec(QStringLiteral("select set_config('nemosa.comp_cd', 'B', true)")));
    // Changing the company setting by hand does not switch to B's two rows; it leaves nothing
    // visible at all.
    EXPECT_EQ(visible(), 0);
    ASSERT_TRUE(q.exec(QStringLiteral("select set_config('nemosa.comp_cd', 'A', true), "
                                      "set_config('nemosa.grade', 'admin', true)")));
    EXPECT_EQ(visible(), 0);
    EXPECT_TRUE(transaction.Finish());
}

TEST_F(CompanyIsolationTest, AScopeNeverReachesTheNextRequestOnTheSameConnection) {
    // Scope A's settings must not remain on the pooled connection. The next unscoped request reads
    // both settings as empty ("|/") and sees no employees.
    EXPECT_EQ(open(QStringLiteral("select * from hx_emp"), ScopeA), QStringList{QStringLiteral("A/1")});
    const QString settings = QStringLiteral("select coalesce(current_setting('nemosa.comp_cd', true), '') || '|' || "
                                            "coalesce(current_setting('nemosa.scope_sig', true), '') as comp_cd");
    EXPECT_EQ(open(settings, std::nullopt), QStringList{QStringLiteral("|/")});
    EXPECT_EQ(open(QStringLiteral("select * from hx_emp"), std::nullopt), QStringList());
    EXPECT_EQ(open(QStringLiteral("select * from hx_emp order by emp_cd"), ScopeB),
              (QStringList{QStringLiteral("B/1"), QStringLiteral("B/2")}));

    // What a request leaves in the connection's session stays with its company.
    EXPECT_EQ(exec(QStringLiteral("create temp table t_left as select * from hx_emp"), ScopeA).second, QString());
    EXPECT_EQ(exec(QStringLiteral("declare c_left cursor with hold for select * from hx_emp"), ScopeA).second,
              QString());
    EXPECT_EQ(open(QStringLiteral("select * from t_left"), ScopeA), QStringList{QStringLiteral("A/1")});
    EXPECT_EQ(open(QStringLiteral("select * from t_left"), ScopeB), QStringList());
    EXPECT_EQ(open(QStringLiteral("fetch all from c_left"), ScopeB), QStringList());

    // The thread's scope applies to requests that carry none, and ends with its guard.
    {
        // While the guard lives, an unscoped request takes B's scope from the thread; after it,
        // the request sees nothing again.
        const CompanyScopeGuard guard(ScopeB);
        EXPECT_EQ(open(QStringLiteral("select * from hx_emp where emp_cd = '1'"), std::nullopt),
                  QStringList{QStringLiteral("B/1")});
    }
    EXPECT_EQ(open(QStringLiteral("select * from hx_emp"), std::nullopt), QStringList());

    // Without the key (a server not set up) a scoped request is refused, never run unscoped.
    SetCompanyScopeKey(QByteArray());
    int count = -1;
    EXPECT_EQ(open(QStringLiteral("select * from hx_emp"), ScopeA, &count), QStringList());
    EXPECT_EQ(count, 0);
}

TEST_F(CompanyIsolationTest, TheDataRoadOpensSavesAndExecutesUnderTheScope) {
    // The application's own data road is pointed at the server role, with scope A on the thread.
    Session().StoredConnText = serverText;
    Session().ConnectionText = serverText;
    const CompanyScopeGuard guard(ScopeA);
    TQZTable& table = GlobalTable();
    table.TableRead(QStringLiteral("select * from hx_emp order by emp_cd"), QStringLiteral("hx_emp"), nullptr, 34);
    DataSet& ds = *AdoSets().at(34);
    // Only A's employee is read into slot 34.
    ASSERT_EQ(ds.RecordCount(), 1);
    ds.Edit();
    ds.SetValue(QStringLiteral("emp_nm"), QStringLiteral("고친이름"));
    ds.Post();
    // Two new rows: one of the scope's company, one of another; each goes under its own savepoint.
    for (const char* comp : {"A", "B"}) {
        ds.Append();
        ds.SetValue(QStringLiteral("comp_cd"), QString::fromLatin1(comp));
        ds.SetValue(QStringLiteral("emp_cd"), QStringLiteral("7"));
        ds.SetValue(QStringLiteral("emp_nm"), QStringLiteral("신입"));
        ds.Post();
    }
    RequestApply(34, QStringLiteral("hx_emp"), 1);
    EXPECT_FALSE(LastApplyError().isEmpty());
    EXPECT_EQ(LastApplyFailedRows(), QList<int>{2});
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("A|1|고친이름"), QStringLiteral("A|7|신입"),
                                     QStringLiteral("B|1|나직원"), QStringLiteral("B|2|나직원둘")}));

    // The delete matches emp_cd '1' in both companies but removes only A's row.
    EXPECT_GT(RequestExec(QStringLiteral("delete from hx_emp where emp_cd = '1'")), 0);
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("A|7|신입"), QStringLiteral("B|1|나직원"),
                                     QStringLiteral("B|2|나직원둘")}));
}

TEST_F(CompanyIsolationTest, BatchesAndOwnTransactionsRunInsideTheScope) {
    Session().StoredConnText = serverText;
    Session().ConnectionText = serverText;
    const CompanyScopeGuard guard(ScopeA);
    {
        BatchTransaction batch;
        ASSERT_TRUE(batch.IsOpen()) << batch.Error().toStdString();
        {
            BatchTransaction::Unit unit(batch);
            // Both units update every visible name, and only A's row gains '*' and then '+'.
            RequestExec(QStringLiteral("update hx_emp set emp_nm = emp_nm || '*'"));
            unit.Release();
        }
        {
            // A request that carries its own scope inside the batch, then the batch's scope again.
            BatchTransaction::Unit unit(batch);
            // This request's own scope B reads B's rows inside the batch. The following
            // RequestExec falls back to the batch's scope A.
            EXPECT_EQ(open(QStringLiteral("select * from hx_emp order by emp_cd"), ScopeB),
                      (QStringList{QStringLiteral("B/1"), QStringLiteral("B/2")}));
            RequestExec(QStringLiteral("update hx_emp set emp_nm = emp_nm || '+'"));
            unit.Release();
        }
        EXPECT_TRUE(batch.Commit());
    }
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("A|1|가직원*+"), QStringLiteral("B|1|나직원"),
                                     QStringLiteral("B|2|나직원둘")}));

    // All or nothing, and nothing of another company.
    EXPECT_FALSE(BatchTransaction::RunAll({QStringLiteral("update hx_emp set emp_nm = 'x'"),
                                           QStringLiteral("insert into hx_emp (comp_cd, emp_cd) values ('B', '8')")})
                     .isEmpty());
    EXPECT_EQ(BatchTransaction::RunAll({QStringLiteral("update hx_emp set emp_nm = '가'")}), QString());
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("A|1|가"), QStringLiteral("B|1|나직원"),
                                     QStringLiteral("B|2|나직원둘")}));

    // A procedure's own transaction nests in the request's: the scope holds after it.
    ConnectionPool::Handle handle = ConnectionPool::Acquire(serverText);
    QSqlDatabase conn = handle.db;
    ScopeTransaction transaction(conn, ScopeA);
    ASSERT_TRUE(transaction.IsOpen());
    // This overload runs bound statements on the given connection and dialect inside the open
    // ScopeTransaction. Only A's row is then counted, and Finish stores '나'.
    EXPECT_EQ(BatchTransaction::RunAll(conn, *handle.dialect,
                                       QList<BoundStatement>{{QStringLiteral("update hx_emp set emp_nm = ?"),
                                                              {QStringLiteral("나")}}}),
              QString());
    QSqlQuery q(conn);
    ASSERT_TRUE(q.exec(QStringLiteral("select count(*) from hx_emp")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    q.finish();
    EXPECT_TRUE(transaction.Finish());
    EXPECT_EQ(stored().first(), QStringLiteral("A|1|나"));
}

TEST_F(CompanyIsolationTest, SetUpIsRepeatableAndRefusesRolesThatCouldPassThePolicies) {
    QSqlDatabase owner = ownerDb();
    QStringList done;
    // Set-up runs again on a database already prepared. It succeeds, and its first note says the
    // role already exists.
    EXPECT_DONE(SetUpServerRole(owner, role, std::nullopt, &done));
    EXPECT_DONE(InstallCompanyPolicies(owner, role, &done));
    EXPECT_EQ(done.first(), QStringLiteral("역할 %1 이(가) 이미 있습니다.").arg(role));
    // The server role has none of superuser, bypass of row security, role creation or database
    // creation.
    EXPECT_EQ(db.rows(QStringLiteral("select rolsuper, rolbypassrls, rolcreaterole, rolcreatedb from pg_roles "
                                     "where rolname = '%1'")
                          .arg(role)),
              QStringList{QStringLiteral("false|false|false|false")});
    EXPECT_EQ(db.rows(QStringLiteral("select policyname from pg_policies where tablename = 'hx_emp' order by 1")),
              (QStringList{QStringLiteral("nemosa_company"), QStringLiteral("nemosa_owner")}));
    EXPECT_EQ(open(QStringLiteral("select * from hx_emp"), ScopeA), QStringList{QStringLiteral("A/1")});

    // A role that can bypass row security, or owns a table, or may take another role's rights.
    const QString other = role + QStringLiteral("_x");
    db.exec(QStringLiteral("create role %1 bypassrls").arg(other));
    // Installing policies for a role with bypassrls is refused. SetUpServerRole accepts that role
    // and removes the attribute.
    EXPECT_FALSE(InstallCompanyPolicies(owner, other).isEmpty());
    EXPECT_DONE(SetUpServerRole(owner, other, std::nullopt, &done)); // brought back to NOBYPASSRLS
    db.exec(QStringLiteral("create table t_owned (id integer)"));
    db.exec(QStringLiteral("alter table t_owned owner to %1").arg(other));
    // A role that owns a table is refused.
    EXPECT_FALSE(InstallCompanyPolicies(owner, other).isEmpty());
    db.exec(QStringLiteral("drop table t_owned"));
    db.exec(QStringLiteral("grant postgres to %1").arg(other));
    // A role granted postgres is refused.
    EXPECT_FALSE(SetUpServerRole(owner, other, std::nullopt).isEmpty());
    db.exec(QStringLiteral("drop owned by %1").arg(other));
    db.exec(QStringLiteral("drop role %1").arg(other));

    // Refused names: an uppercase name, one with the pg_ prefix, one carrying SQL, an empty one
    // and one starting with a digit.
    for (const char* bad : {"Srv", "pg_srv", "srv; drop table hx_emp", "", "9srv"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(SetUpServerRole(owner, QLatin1String(bad), std::nullopt).isEmpty());
    }
    // A key as short as "short" is refused.
    EXPECT_FALSE(StoreCompanyScopeKey(owner, QByteArrayLiteral("short")).isEmpty());
}
