/*
 * Runs every remote data request and the login over one static channel whose URL comes from the
 * session's current server and port. WithFailover retries a call on transport errors, each time
 * moving the session to the next port and saving that choice in the patch file. Server-side errors
 * stop it at once. Handshake is installed as the request hook and turns any RemoteError into a
 * return of 0, keeping the text for LastError.
 */
#include "remote/RemoteDataPath.h"

#include "common/Logs.h"
#include "common/ServerChoice.h"
#include "common/Session.h"
#include "data/Requests.h"
#include "remote/LoginServiceProxy.h"
#include "remote/MidServerServiceProxy.h"

namespace nemosa::remote {

namespace {

bool g_useTls = false;
QString g_lastError;

// Every pair of server (3) and port index (10) once.
constexpr int MaxTargets = 30;

} // namespace

void RemoteDataPath::Install() {
    DataRequestHooks().RemoteHandshake = [](const QVariantList& request, QVariantList& result) {
        return Handshake(request, result);
    };
}

void RemoteDataPath::SetUseTls(bool on) { g_useTls = on; }

QString RemoteDataPath::ChannelUrl() {
    const SessionState& s = Session();
    return (g_useTls ? QStringLiteral("https://") : QStringLiteral("http://")) + s.ServerIp + u':' + s.ServicePort +
           QStringLiteral("/BIN");
}

TRemoteChannel& RemoteDataPath::Channel() {
    static TRemoteChannel channel;
    return channel;
}

void RemoteDataPath::NextPort() {
    SessionState& s = Session();
    // Example: ServerNo 2 and PortNo 9 give PortNo 10, so ServerNo becomes 3 and PortNo 0; from
    // server 3 port 9, ServerNo reaches 4 and wraps to 1. Out-of-range stored values are pulled
    // back the same way.
    s.PortNo = s.PortNo + 1;
    if (s.PortNo > 9 || s.PortNo < 0) {
        s.ServerNo = s.ServerNo + 1;
        s.PortNo = 0;
    }
    if (s.ServerNo > 3 || s.ServerNo < 1)
        s.ServerNo = 1;
    PickServerAndPort(s);
    WriteIniInt(PatchFilePath(), QStringLiteral("FILEINFO"), QStringLiteral("SERVER"), s.ServerNo);
    WriteIniInt(PatchFilePath(), QStringLiteral("FILEINFO"), QStringLiteral("PORT"), s.PortNo);
}

void RemoteDataPath::WithFailover(const std::function<void(TRemoteChannel&)>& call) {
    TRemoteChannel& channel = Channel();
    for (int attempt = 1;; ++attempt) {
        // The URL is rebuilt on every attempt because NextPort changed the session's server
        // choice.
        channel.SetTargetUrl(ChannelUrl());
        try {
            call(channel);
            return;
        } catch (const RemoteError& e) {
            // At most MaxTargets calls are made: the 30th transport failure is rethrown instead of
            // moving on.
            if (!e.transport() || attempt >= MaxTargets)
                throw;
            WriteErrorLog(QStringLiteral("remote=") + e.text());
            NextPort();
        }
    }
}

bool RemoteDataPath::Login(const QString& id, const QString& password) {
    bool ok = false;
    WithFailover([&](TRemoteChannel& channel) { ok = TLoginService_Proxy(channel).Login(id, password); });
    return ok;
}

void RemoteDataPath::Logout() {
    TRemoteChannel& channel = Channel();
    // Logout makes one attempt at the current target, without fail-over.
    channel.SetTargetUrl(ChannelUrl());
    TLoginService_Proxy(channel).Logout();
}

int RemoteDataPath::Handshake(const QVariantList& request, QVariantList& result) {
    g_lastError.clear();
    const SessionState& s = Session();
    try {
        int count = 0;
        QVariant out;
        WithFailover([&](TRemoteChannel& channel) {
            // The server serves its own database: no connection text leaves the desk.
            count = TMidServerService_Proxy(channel).DoHandshake(QStringLiteral("E"), QStringLiteral("La--"),
                                                                 s.VerProgramText, QStringLiteral("."), request, out);
        });
        // result is left untouched when the count is 0.
        if (count > 0)
            result = out.toList();
        return count;
    } catch (const RemoteError& e) {
        g_lastError = e.text();
        WriteErrorLog(QStringLiteral("remote=") + e.text());
        return 0;
    }
}

QString RemoteDataPath::LastError() { return g_lastError; }

} // namespace nemosa::remote
