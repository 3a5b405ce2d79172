// Envelopes the server cannot read, or that are too large, get an error answer; the server keeps
// serving.
#include "remote/LoginServiceProxy.h"
#include "remote/MidServerServiceProxy.h"
#include "tests/server/LoopbackServer.h"
#include "tests/support/TestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace nemosa;
using namespace nemosa::test;

namespace {

// Any body that is not a JSON object with a text "error" field gives an empty text, so the check
// in the loop fails for answers that carry no error.
QString ErrorOf(const QByteArray& body) {
    return QJsonDocument::fromJson(body).object().value(QStringLiteral("error")).toString();
}

TEST(ServerEnvelope, MalformedAndOversizedCallsGetAnErrorAnswer) {
    ScriptedEnvironment env;
    TestDatabase db(schema::Backend::Sqlite);
    // The second argument caps a request body at 64 KiB (65536 bytes), which the two 413 cases
    // below exceed.
    LoopbackServer server(db, 64 * 1024);
    remote::TRemoteChannel channel(server.url());
    // The cases below carry this live token, so their parameters are judged instead of the call
    // being refused for having no token.
    ASSERT_TRUE(remote::TLoginService_Proxy(channel).Login(QStringLiteral("kim"), LoopbackServer::Password()));
    const QByteArray token = channel.Token()->value.toLatin1();
    // The params text is pasted in raw, so a case can send parameters that are not valid JSON or
    // have the wrong shape.
    auto call = [&](const QByteArray& service, const QByteArray& operation, const QByteArray& params) {
        return "{\"library\":\"MidServerLibrary\",\"service\":\"" + service + "\",\"operation\":\"" + operation +
               "\",\"params\":" + params + ",\"token\":\"" + token + "\"}";
    };

    struct Case {
        QByteArray body;
        int status;
    };
    // 400 covers a body that is empty, not JSON or not an object, a missing field, a library that
    // is not text, and parameters of the wrong type, count or form; 404 covers an unknown
    // operation, service or library; 413 covers bodies over the cap, such as 100000 brackets or 70
    // KiB (71680 bytes) of text.
    const Case cases[] = {
        {"", 400},
        {"not json", 400},
        {"[1,2,3]", 400},
        {"{\"library\":\"MidServerLibrary\"}", 400},
        {"{\"library\":1,\"service\":\"MidServerService\",\"operation\":\"Calcuate\",\"params\":[1]}", 400},
        {call("MidServerService", "Calcuate", "\"5\""), 400},
        {call("MidServerService", "Calcuate", "[\"5\"]"), 400},
        {call("MidServerService", "Calcuate", "[1.5]"), 400},
        {call("MidServerService", "Calcuate", "[1,2]"), 400},
        {call("MidServerService", "DoHandshake", "[\"E\",\"t\",\"NO\",\".\",\"x\"]"), 400},
        {call("MidServerService", "DoHandshake", "[\"E\",\"t\",\"NO\",\".\"]"), 400},
        {call("MidServerService", "Nothing", "[]"), 404},
        {call("NoService", "Calcuate", "[1]"), 404},
        {"{\"library\":\"MidServiceLibrary\",\"service\":\"MidServerService\",\"operation\":\"Calcuate\","
         "\"params\":[1]}",
         404},
        {call("MidServerService", "Calcuate", "[" + QByteArray(100000, '[') + "]"), 413},
        {call("MidServerService", "DoExecuteSQL", "[0,\"" + QByteArray(70 * 1024, 'x') + "\"]"), 413},
    };
    for (const Case& c : cases) {
        const auto [status, body] = server.post(c.body);
        // left(120) keeps the failure message short, because some bodies run to about 100 KB.
        EXPECT_EQ(status, c.status) << c.body.left(120).constData();
        EXPECT_FALSE(ErrorOf(body).isEmpty()) << c.body.left(120).constData() << " -> " << body.constData();
    }
    // A deep but small nesting is read by the parser's own limit, not by a crash.
    const auto [deepStatus, deepBody] = server.post(call("MidServerService", "DoHandshake",
                                                         "[\"E\",\"t\",\"NO\",\".\"," + QByteArray(5000, '[') +
                                                             QByteArray(5000, ']') + "]"));
    // This body is about 10000 bytes, under the 64 KiB cap, so it reaches the JSON parser, and the
    // nesting depth is what earns the 400.
    EXPECT_EQ(deepStatus, 400);
    EXPECT_FALSE(ErrorOf(deepBody).isEmpty());

    // Still serving.
    EXPECT_EQ(remote::TMidServerService_Proxy(channel).Calcuate(5), QStringLiteral("1005"));
}

} // namespace
