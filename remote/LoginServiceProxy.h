#pragma once

#include "remote/RemoteChannel.h"

namespace nemosa::remote {

/// Client proxy of LoginService (library "MidServerLibrary"). A successful Login keeps the session
/// token in the channel's token, which every later call of the channels sharing it carries; Logout
/// ends the session on the server and forgets the token.
class TLoginService_Proxy {
public:
    explicit TLoginService_Proxy(TRemoteChannel& channel) : m_channel(channel) {}

    /// False for a wrong id or password; throws RemoteError when the server refuses (throttle) or
    /// cannot be reached.
    bool Login(const QString& Username, const QString& Password);
    void Logout();

private:
    TRemoteChannel& m_channel;
};

} // namespace nemosa::remote
