/*
 * Logs in and out through the channel, storing or clearing the session token that the channel
 * holds.
 */
#include "remote/LoginServiceProxy.h"

#include "remote/RemoteContract.h"

namespace nemosa::remote {

bool TLoginService_Proxy::Login(const QString& Username, const QString& Password) {
    // The old token is cleared before the call, so a refused login leaves no token behind.
    m_channel.Token()->value.clear();
    const RemoteAnswer a =
        m_channel.Dispatch(MidServerLibrary(), LoginServiceName(), QStringLiteral("Login"), {Username, Password});
    if (!a.result.toBool())
        return false;
    m_channel.Token()->value = a.token;
    return true;
}

void TLoginService_Proxy::Logout() {
    // Without a token there is no session, so no server call is made.
    if (m_channel.Token()->value.isEmpty())
        return;
    try {
        m_channel.Dispatch(MidServerLibrary(), LoginServiceName(), QStringLiteral("Logout"), {});
    } catch (const RemoteError&) {
        // The session ends on the server by itself when its token expires.
    }
    // The token is cleared even when the logout call failed.
    m_channel.Token()->value.clear();
}

} // namespace nemosa::remote
