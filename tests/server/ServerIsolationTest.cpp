// Company isolation through nemosa3-server on PostgreSQL: the server connects as its role under the
// company policies, and every data request of a session runs for the member's company.
#include "app/PasswordHash.h"
#include "data/DataSetSlots.h"
#include "data/Requests.h"
#include "data/TQZTable.h"
#include "remote/RemoteDataPath.h"
#include "tests/data/ServerRoleFixture.h"
#include "tests/server/LoopbackServer.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace nemosa;
using namespace nemosa::test;
using remote::RemoteDataPath;

namespace {

// Ordering by company and then employee makes read() give a stable list to compare.
const QString AllEmployees = QStringLiteral("select * from hx_emp order by comp_cd, emp_cd");

class ServerIsolationTest : public ::testing::Test {
protected:
    void SetUp() override {
        NEMOSA_REQUIRE_DB(db);
        db.exec(QStringLiteral("insert into hx_comp (comp_cd, comp_nm, state_chk) values ('A', '가상사', 0), "
                               "('B', '나상사', 0)"));
        db.exec(QStringLiteral("insert into hx_emp (comp_cd, emp_cd, emp_nm, state_chk) values "
                               "('A', '1', '가직원', 0), ('B', '1', '나직원', 0), ('B', '2', '나직원둘', 0)"));
        // The password is stored as a PasswordHash, so logging in with the plain password has to
        // match the hash; akim is a grade 2 member of company A.
        db.exec(QStringLiteral("insert into hx_member (id, name, pwd, comp_cd, grt) values ('akim', '가회원', '%1', "
                               "'A', 2)")
                    .arg(PasswordHash::Make(LoopbackServer::Password())));
        // The role's connection text is handed to the server as its last argument, so the server
        // connects as that role.
        role = std::make_unique<ServerRole>(db);
        ASSERT_FALSE(role->serverText().isEmpty());
        server = std::make_unique<LoopbackServer>(db, 1024 * 1024, QMap<QString, QString>{},
                                                  std::pair<QString, QString>{}, role->serverText());
    }
    // The server and the data sets are released before the role they were made under.
    void TearDown() override {
        server.reset();
        AdoSets().clear();
        LayoutSets().clear();
        role.reset();
    }

    QStringList read() {
        // Slot 40 receives the rows; after a remote login the read goes through the server.
        GlobalTable().TableRead(AllEmployees, QStringLiteral("hx_emp"), nullptr, 40);
        QStringList keys;
        DataSet& ds = *AdoSets().at(40);
        for (ds.First(); !ds.Eof(); ds.Next())
            keys << ds.Text(QStringLiteral("comp_cd")) + u'/' + ds.Text(QStringLiteral("emp_cd"));
        return keys;
    }

    ScriptedEnvironment env;
    TestDatabase db{schema::Backend::Postgres};
    std::unique_ptr<ServerRole> role;
    std::unique_ptr<LoopbackServer> server;
};

} // namespace

TEST_F(ServerIsolationTest, AMemberReadsAndChangesOnlyItsOwnCompanyThroughRawSql) {
    // The login reads the member of company A although no session exists yet.
    ASSERT_TRUE(RemoteDataPath::Login(QStringLiteral("akim"), LoopbackServer::Password()));
    // Three rows exist, but only company A's row comes back to a member of A.
    EXPECT_EQ(read(), QStringList{QStringLiteral("A/1")});

    // Neither statement limits itself to company A, yet the row check shows only A's name changed
    // and B's rows survive the delete.
    RequestExec(QStringLiteral("update hx_emp set emp_nm = '바뀜'"));
    RequestExec(QStringLiteral("delete from hx_emp where comp_cd = 'B'"));
    EXPECT_EQ(db.rows(QStringLiteral("select comp_cd, emp_cd, emp_nm from hx_emp order by comp_cd, emp_cd")),
              (QStringList{QStringLiteral("A|1|바뀜"), QStringLiteral("B|1|나직원"), QStringLiteral("B|2|나직원둘")}));

    // The administrator (grade 1) reads every company.
    RemoteDataPath::Logout();
    ASSERT_TRUE(RemoteDataPath::Login(QStringLiteral("admin"), LoopbackServer::Password()));
    // The administrator's login is not set up in this fixture; the same unfiltered query returns
    // all three rows.
    EXPECT_EQ(read(), (QStringList{QStringLiteral("A/1"), QStringLiteral("B/1"), QStringLiteral("B/2")}));
}
