// LoginService: members of hx_member with hashed passwords, session tokens that expire, the login
// throttle, and a request log that names operations but never values.
#include "common/Session.h"
#include "data/DataSetSlots.h"
#include "data/TQZTable.h"
#include "remote/LoginServiceProxy.h"
#include "remote/MidServerServiceProxy.h"
#include "remote/RemoteDataPath.h"
#include "server/LoginThrottle.h"
#include "tests/server/LoopbackServer.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace nemosa;
using namespace nemosa::test;
using remote::RemoteDataPath;
using remote::RemoteError;

namespace {

class ServerLogin : public ::testing::Test {
protected:
    void SetUp() override {
        db = std::make_unique<TestDatabase>(schema::Backend::Sqlite);
        CreateEmpTable(*db);
        // The server is built over this database and must go before it, which TearDown keeps by
        // resetting the server first.
        server = std::make_unique<LoopbackServer>(*db);
    }
    void TearDown() override {
        server.reset();
        AdoSets().clear();
        db.reset();
    }
    // A wrong password makes Login answer false, so only a refusal that throws (such as the
    // throttle's) gives a status other than 200.
    int statusOfRefusedLogin(const QString& id, const QString& password) {
        try {
            RemoteDataPath::Login(id, password);
        } catch (const RemoteError& e) {
            return e.status();
        }
        return 200;
    }

    ScriptedEnvironment env;
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<LoopbackServer> server;
};

TEST_F(ServerLogin, EveryCallButLoginNeedsALiveToken) {
    remote::TRemoteChannel channel(server->url());
    remote::TMidServerService_Proxy proxy(channel);
    int affected = 0;
    try {
        proxy.DoExecuteSQL(0, QStringLiteral("select * from hx_member"), affected);
        FAIL() << "served without a token";
    } catch (const RemoteError& e) {
        // A missing token is an answer from the server (401), not a transport failure.
        EXPECT_EQ(e.status(), 401);
        EXPECT_FALSE(e.transport());
        EXPECT_EQ(e.text(), QStringLiteral("로그인이 필요합니다."));
    }
    // A token the server never issued is refused just like a missing one.
    channel.Token()->value = QStringLiteral("00ff");
    EXPECT_THROW(proxy.Calcuate(5), RemoteError);

    remote::TLoginService_Proxy login(channel);
    // A wrong password and an unknown id both answer false instead of throwing.
    EXPECT_FALSE(login.Login(QStringLiteral("kim"), QStringLiteral("틀림")));
    EXPECT_FALSE(login.Login(QStringLiteral("nobody"), LoopbackServer::Password()));
    ASSERT_TRUE(login.Login(QStringLiteral("kim"), LoopbackServer::Password()));
    EXPECT_EQ(proxy.Calcuate(5), QStringLiteral("1005"));

    // Idle for longer than the token's minutes: the session is over.
    server->advance(std::chrono::minutes(61));
    EXPECT_THROW(proxy.Calcuate(5), RemoteError);
    ASSERT_TRUE(login.Login(QStringLiteral("kim"), LoopbackServer::Password()));
    server->advance(std::chrono::minutes(59));
    EXPECT_EQ(proxy.Calcuate(1), QStringLiteral("1001")); // in use: the idle time starts again
    server->advance(std::chrono::minutes(59));
    EXPECT_EQ(proxy.Calcuate(2), QStringLiteral("1002"));
    login.Logout();
    // Logout empties the token on the channel.
    EXPECT_TRUE(channel.Token()->value.isEmpty());
}

TEST_F(ServerLogin, TheSixthFailureWithinAMinuteIsRefused) {
    // Five failures are allowed; the sixth attempt is refused with 429 whatever the password, for
    // this id and for another id from the same address, until the minute has passed.
    for (int n = 0; n < 5; ++n)
        EXPECT_FALSE(RemoteDataPath::Login(QStringLiteral("kim"), QStringLiteral("wrong%1").arg(n)));
    // Even the right password is refused now, and so is another id from the same address.
    EXPECT_EQ(statusOfRefusedLogin(QStringLiteral("kim"), LoopbackServer::Password()), 429);
    EXPECT_EQ(statusOfRefusedLogin(QStringLiteral("admin"), LoopbackServer::Password()), 429);
    server->advance(std::chrono::seconds(61));
    EXPECT_TRUE(RemoteDataPath::Login(QStringLiteral("kim"), LoopbackServer::Password()));
}

TEST(LoginThrottle, CountsFailuresPerIdAcrossAddresses) {
    auto now = std::chrono::steady_clock::now();
    // The injected clock lets the test move time: at most 5 failures are counted within 60
    // seconds.
    server::LoginThrottle throttle(5, std::chrono::seconds(60), [&] { return now; });
    for (int n = 0; n < 5; ++n) {
        EXPECT_FALSE(throttle.Refused(QStringLiteral("10.0.0.%1").arg(n), QStringLiteral("kim")));
        // Failures are recorded under "Kim" from five different addresses, yet they count against
        // "kim" and "KIM": ids are compared without case, and addresses do not split the count.
        throttle.Failed(QStringLiteral("10.0.0.%1").arg(n), QStringLiteral("Kim"));
    }
    EXPECT_TRUE(throttle.Refused(QStringLiteral("10.0.0.99"), QStringLiteral("KIM")));
    // An id with no failures is not refused, even from a new address.
    EXPECT_FALSE(throttle.Refused(QStringLiteral("10.0.0.99"), QStringLiteral("lee")));
    // At exactly 60 seconds after the failures they no longer count, so the id is let through
    // again.
    now += std::chrono::seconds(60);
    EXPECT_FALSE(throttle.Refused(QStringLiteral("10.0.0.99"), QStringLiteral("kim")));
}

TEST_F(ServerLogin, TheLogNamesOperationsAndMembersButNoValues) {
    ASSERT_TRUE(RemoteDataPath::Login(QStringLiteral("kim"), LoopbackServer::Password()));
    const QString token = RemoteDataPath::Channel().Token()->value;
    // The query carries a value, and the next login a password, that must not appear in the log.
    GlobalTable().TableRead(QStringLiteral("select * from t_emp where emp_nm = '비밀값'"), QString(), nullptr, 40);
    EXPECT_FALSE(RemoteDataPath::Login(QStringLiteral("kim"), QStringLiteral("잘못된-비번")));

    const QString log = server->logText();
    // Log lines name the address, Service.Operation, the member and the status.
    EXPECT_TRUE(log.contains(QStringLiteral(" 127.0.0.1 LoginService.Login kim 200 "))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral(" 127.0.0.1 MidServerService.DoHandshake kim 200 "))) << log.toStdString();
    for (const QString& secret : {LoopbackServer::Password(), token, QStringLiteral("비밀값"),
                                  QStringLiteral("잘못된-비번"), db->connectionText()})
        EXPECT_FALSE(log.contains(secret)) << secret.toStdString();
}

} // namespace
