#pragma once

#include "remote/RemoteChannel.h"

#include <QVariantList>

#include <functional>

namespace nemosa::remote {

/// The remote data path: with DataPathMode "remote", SendRequest hands every request envelope to
/// the server's MidServerService through the data channel ("http://" + ServerIp + ":" + ServicePort
/// + "/BIN") instead of the in-process service. A port that does not answer moves the server choice
/// to the next port (after port index 9 to the next server, after server 3 back to server 1), writes
/// it into the patch file and tries again, until every server and port was tried once.
class RemoteDataPath {
public:
    /// Installs the path into the request functions (DataRequestHooks().RemoteHandshake).
    static void Install();
    /// "https://" instead of "http://" for a server that was given a certificate.
    static void SetUseTls(bool on);
    /// The data channel's URL for the current server choice of the session.
    static QString ChannelUrl();
    /// The channel every data request and the login go through (one token for all).
    static TRemoteChannel& Channel();

    /// Logs in at the server (with the fail-over); false for a wrong id or password. Throws
    /// RemoteError when the server refuses or none answers.
    static bool Login(const QString& id, const QString& password);
    static void Logout();

    /// Sends one request envelope; the service's count, 0 when nothing was carried out (LastError()
    /// then tells why).
    static int Handshake(const QVariantList& request, QVariantList& result);
    static QString LastError();

    /// The next port of the server choice (PortNo + 1, after 9 the next server's port 0, after
    /// server 3 server 1), written into the patch file; the session's ServerIp and ServicePort follow.
    static void NextPort();

private:
    static void WithFailover(const std::function<void(TRemoteChannel&)>& call);
};

} // namespace nemosa::remote
