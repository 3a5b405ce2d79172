#pragma once

#include "common/Errors.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <memory>

namespace nemosa::remote {

/// A failed remote call. transport() is true when no server answered at that address (refused,
/// unreachable, timed out): the caller may try the next port. Otherwise the server answered with an
/// error (status() is its HTTP status) and the text is the server's.
class RemoteError : public InputError {
public:
    RemoteError(const QString& text, bool transport, int status = 0)
        : InputError(text), m_transport(transport), m_status(status) {}
    bool transport() const { return m_transport; }
    int status() const { return m_status; }

private:
    bool m_transport;
    int m_status;
};

/// The session token of a login, shared by the channels that go to the same server.
struct RemoteToken {
    QString value;
};

/// What a call gives back: the operation's result and its out parameters in order (a login also
/// the session token).
struct RemoteAnswer {
    QJsonValue result;
    QJsonArray out;
    QString token;
};

/// An HTTP client channel: one POST of the JSON call envelope per call to the target URL
/// ("http://" + address + ":" + port + "/BIN"), waited for synchronously with a timeout.
class TRemoteChannel {
public:
    explicit TRemoteChannel(const QString& targetUrl = QString(),
                            std::shared_ptr<RemoteToken> token = std::make_shared<RemoteToken>());

    void SetTargetUrl(const QString& url) { m_url = url; }
    const QString& TargetUrl() const { return m_url; }
    /// Milliseconds a call may take before it counts as a transport failure (default 30 s).
    void SetTimeoutMs(int ms) { m_timeoutMs = ms; }
    const std::shared_ptr<RemoteToken>& Token() const { return m_token; }

    /// Trusts the certificates of a PEM file (an office's own certificate authority) for https
    /// channels, besides the system's; false when the file holds none.
    static bool AddTrustedCertificates(const QString& pemFile);

    /// Sends one call; throws RemoteError when it fails.
    RemoteAnswer Dispatch(const QString& library, const QString& service, const QString& operation,
                          const QJsonArray& params);

private:
    QString m_url;
    int m_timeoutMs = 30000;
    std::shared_ptr<RemoteToken> m_token;
};

} // namespace nemosa::remote
