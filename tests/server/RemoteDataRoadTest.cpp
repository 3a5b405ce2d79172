// The data road with DataPathMode "remote": every request of the table wrapper goes to
// nemosa3-server on loopback and is served by the server's own data service.
#include "common/AppPaths.h"
#include "common/Session.h"
#include "data/DataSetSlots.h"
#include "data/Requests.h"
#include "data/TQZTable.h"
#include "remote/RemoteDataPath.h"
#include "tests/server/LoopbackServer.h"
#include "tests/support/TestSupport.h"

#include <QSettings>

#include <gtest/gtest.h>

using namespace nemosa;
using namespace nemosa::test;
using remote::RemoteDataPath;

namespace {

// This query covers company 1001 only and is ordered by code, so the rows come as E01, then E02.
const QString Select = QStringLiteral("select * from t_emp where comp_cd = '1001' order by emp_cd");

class RemoteDataRoad : public ::testing::TestWithParam<schema::Backend> {
protected:
    void SetUp() override {
        // The database is made per test so that each backend parameter gets its own, and the
        // server starts only after the rows exist.
        db = std::make_unique<TestDatabase>(GetParam());
        NEMOSA_REQUIRE_DB(*db);
        CreateEmpTable(*db);
        db->exec(QStringLiteral("insert into t_emp values ('1001', 'E01', '김철수', 2090000, 1, 0)"));
        db->exec(QStringLiteral("insert into t_emp values ('1001', 'E02', '이영희', 2500000.5, 2, 0)"));
        server = std::make_unique<LoopbackServer>(*db);
    }
    void TearDown() override {
        // The server goes first, because its destructor clears the session and hooks. The shared
        // data sets go next, and the database goes last.
        server.reset();
        AdoSets().clear();
        LayoutSets().clear();
        db.reset();
    }

    ScriptedEnvironment env;
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<LoopbackServer> server;
};

TEST_P(RemoteDataRoad, OpenSaveAndExecuteGoThroughTheServer) {
    // Nothing is served before the login.
    GlobalTable().TableRead(Select, QStringLiteral("t_emp"), nullptr, 40);
    EXPECT_FALSE(AdoSets().at(40)->Active());
    EXPECT_EQ(RemoteDataPath::LastError(), QStringLiteral("로그인이 필요합니다."));

    // The member is stored as "kim", and the login with "Kim" must still succeed.
    ASSERT_TRUE(RemoteDataPath::Login(QStringLiteral("Kim"), LoopbackServer::Password()));
    GlobalTable().TableRead(Select, QStringLiteral("t_emp"), nullptr, 40);
    DataSet& ds = *AdoSets().at(40);
    ASSERT_EQ(ds.RecordCount(), 2);
    EXPECT_EQ(ds.Text(QStringLiteral("emp_nm")), QStringLiteral("김철수"));
    // The layout of slot 40 holds the six columns of t_emp.
    EXPECT_EQ(LayoutSets().at(40)->FieldCount(), 6);

    ds.Locate(QStringLiteral("emp_cd"), QStringLiteral("E02"));
    // A quote in a value must be saved as typed.
    ds.SetValue(QStringLiteral("emp_nm"), QStringLiteral("이영희 'B'"));
    ds.SetValue(QStringLiteral("pay"), 2600000.25);
    ds.Post();
    ds.Append();
    ds.SetValue(QStringLiteral("comp_cd"), QStringLiteral("1001"));
    ds.SetValue(QStringLiteral("emp_cd"), QStringLiteral("E03"));
    ds.SetValue(QStringLiteral("emp_nm"), QStringLiteral("박신입"));
    ds.SetValue(QStringLiteral("cnt"), 3);
    ds.Post();
    // An empty message list means the server applied every edited and appended row.
    GlobalTable().FuncSave(40, Select, QString(), QStringLiteral("t_emp"), 1);
    EXPECT_TRUE(env.messages().texts().isEmpty()) << env.messages().lastText().toStdString();
    // E03's pay was never set and comes back empty, and E02's fractional pay keeps its .25.
    EXPECT_EQ(db->rows(QStringLiteral("select emp_cd, emp_nm, pay, cnt, state_chk from t_emp order by emp_cd")),
              (QStringList{QStringLiteral("E01|김철수|2090000|1|0"), QStringLiteral("E02|이영희 'B'|2600000.25|2|0"),
                           QStringLiteral("E03|박신입||3|0")}));

    // A refused row comes back as the database's message, shown once all rows ran.
    GlobalTable().TableRead(Select, QStringLiteral("t_emp"), nullptr, 40);
    DataSet& again = *AdoSets().at(40);
    // An appended E01 duplicates an existing key, so the server refuses it. That gives exactly one
    // message and failed row 0.
    again.Append();
    again.SetValue(QStringLiteral("comp_cd"), QStringLiteral("1001"));
    again.SetValue(QStringLiteral("emp_cd"), QStringLiteral("E01"));
    again.Post();
    GlobalTable().FuncSave(40, Select, QString(), QStringLiteral("t_emp"), 1);
    EXPECT_EQ(env.messages().texts().size(), 1);
    EXPECT_EQ(LastApplyFailedRows(), QList<int>{0});

    // Deleting one existing row returns 1; a missing table returns 0 and leaves the error text
    // set.
    EXPECT_EQ(RequestExec(QStringLiteral("delete from t_emp where emp_cd = 'E03'")), 1);
    EXPECT_EQ(RequestExec(QStringLiteral("delete from t_missing")), 0);
    EXPECT_FALSE(LastExecError().isEmpty());
    EXPECT_EQ(db->rows(QStringLiteral("select count(*) from t_emp")), QStringList{QStringLiteral("2")});

    // A "MAX(" query brings its scalar only.
    GlobalTable().ReturnStr.clear();
    RequestOpen(QStringLiteral("select MAX(emp_cd) from t_emp"), 12, false);
    EXPECT_EQ(GlobalTable().ReturnStr, QStringLiteral("E02"));

    // After logout the token no longer opens anything.
    RemoteDataPath::Logout();
    GlobalTable().TableRead(Select, QStringLiteral("t_emp"), nullptr, 40);
    EXPECT_FALSE(AdoSets().at(40)->Active());
}

TEST_P(RemoteDataRoad, APortThatRefusesMovesTheChoiceToTheNextPort) {
    SessionState& s = Session();
    // Index 0 gets a port where nothing listens, and index 1 gets the server's.
    s.ServicePorts[0] = QString::number(LoopbackServer::ClosedPort());
    s.ServicePorts[1] = QString::number(server->port());
    s.ServicePort = s.ServicePorts[0];

    ASSERT_TRUE(RemoteDataPath::Login(QStringLiteral("kim"), LoopbackServer::Password()));
    // The login moves on to index 1 and writes server 1, port 1 to the patch file.
    EXPECT_EQ(s.PortNo, 1);
    EXPECT_EQ(s.ServicePort, QString::number(server->port()));
    QSettings patch(PatchFilePath(), QSettings::IniFormat);
    EXPECT_EQ(patch.value(QStringLiteral("FILEINFO/SERVER")).toInt(), 1);
    EXPECT_EQ(patch.value(QStringLiteral("FILEINFO/PORT")).toInt(), 1);

    // Requests stay on the port that answered.
    GlobalTable().TableRead(Select, QStringLiteral("t_emp"), nullptr, 40);
    EXPECT_EQ(AdoSets().at(40)->RecordCount(), 2);
    EXPECT_EQ(s.PortNo, 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, RemoteDataRoad,
                         ::testing::Values(schema::Backend::Sqlite, schema::Backend::Postgres), BackendName);

TEST(RemoteFailover, NextPortWalksThePortsThenTheServers) {
    ScriptedEnvironment env;
    struct Case {
        int server, port, nextServer, nextPort;
    };
    // Ports 0 to 9 are walked within a server: server 1 port 8 goes to port 9, and port 9 moves to
    // the next server's port 0. Server 3 port 9 wraps to server 1.
    const Case cases[] = {{1, 0, 1, 1}, {1, 8, 1, 9}, {1, 9, 2, 0}, {2, 9, 3, 0}, {3, 9, 1, 0}};
    SessionState& s = Session();
    s.ServerIp1 = QStringLiteral("10.0.0.1");
    s.ServerIp2 = QStringLiteral("10.0.0.2");
    s.ServerIp3 = QStringLiteral("10.0.0.3");
    for (int n = 0; n < 10; ++n)
        s.ServicePorts[n] = QString::number(2180 + n);
    for (const Case& c : cases) {
        s.ServerNo = c.server;
        s.PortNo = c.port;
        RemoteDataPath::NextPort();
        EXPECT_EQ(s.ServerNo, c.nextServer) << c.server << "/" << c.port;
        EXPECT_EQ(s.PortNo, c.nextPort) << c.server << "/" << c.port;
        EXPECT_EQ(RemoteDataPath::ChannelUrl(),
                  QStringLiteral("http://10.0.0.%1:%2/BIN").arg(c.nextServer).arg(2180 + c.nextPort));
    }
    // The session is reset so later tests do not inherit these addresses and ports.
    ResetSession();
}

} // namespace
