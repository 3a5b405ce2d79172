/*
 * Sends one call to a server as a JSON POST and turns the reply into a RemoteAnswer or throws a
 * RemoteError. Dispatch builds the envelope, posts it through the calling thread's network manager
 * and blocks in a local event loop until the reply ends. Certificates added through
 * AddTrustedCertificates are held for the whole process. They are added to the default CA set of
 * every https request that follows.
 */
#include "remote/RemoteChannel.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QUrl>

namespace nemosa::remote {

namespace {

// One manager per thread: a manager belongs to the thread that created it.
QNetworkAccessManager& Manager() {
    thread_local std::unique_ptr<QNetworkAccessManager> manager = std::make_unique<QNetworkAccessManager>();
    return *manager;
}

QList<QSslCertificate>& TrustedCertificates() {
    // One list for every channel and thread; it is only appended to, so a file added twice is held
    // twice.
    static QList<QSslCertificate> certificates;
    return certificates;
}

} // namespace

bool TRemoteChannel::AddTrustedCertificates(const QString& pemFile) {
    const QList<QSslCertificate> certs = QSslCertificate::fromPath(pemFile, QSsl::Pem);
    TrustedCertificates() += certs;
    // Connections set up before are not used again under the old trust.
    Manager().clearConnectionCache();
    // True when the file yielded at least one certificate; an unreadable file adds none.
    return !certs.isEmpty();
}

// A null token is replaced by a fresh empty one, so m_token is never null in Dispatch.
TRemoteChannel::TRemoteChannel(const QString& targetUrl, std::shared_ptr<RemoteToken> token)
    : m_url(targetUrl), m_token(token ? std::move(token) : std::make_shared<RemoteToken>()) {}

RemoteAnswer TRemoteChannel::Dispatch(const QString& library, const QString& service, const QString& operation,
                                      const QJsonArray& params) {
    const QUrl url(m_url);
    if (!url.isValid() || url.host().isEmpty())
        throw RemoteError(QStringLiteral("서버 주소가 올바르지 않습니다: ") + m_url, true);
    QJsonObject call{{QStringLiteral("library"), library},
                     {QStringLiteral("service"), service},
                     {QStringLiteral("operation"), operation},
                     {QStringLiteral("params"), params}};
    // Calls made before a login carry no "token" key at all, rather than an empty one.
    if (!m_token->value.isEmpty())
        call.insert(QStringLiteral("token"), m_token->value);

    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setTransferTimeout(m_timeoutMs);
    if (url.scheme() == QStringLiteral("https") && !TrustedCertificates().isEmpty()) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.addCaCertificates(TrustedCertificates());
        request.setSslConfiguration(ssl);
    }
    std::unique_ptr<QNetworkReply> reply(
        Manager().post(request, QJsonDocument(call).toJson(QJsonDocument::Compact)));
    // Waits only while the reply is unfinished, since a finished signal sent before the connect
    // would never end the loop; user input is not processed while waiting.
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Without an HTTP status no server answered (refused, unreachable, or cut off by the transfer
    // timeout), so the error is marked as transport and a caller may move on.
    if (!statusAttr.isValid())
        throw RemoteError(QStringLiteral("서버에 연결할 수 없습니다 (%1): %2").arg(m_url, reply->errorString()), true);
    const int status = statusAttr.toInt();
    const QByteArray body = reply->readAll();
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &parseError);
    const QJsonObject answer = doc.object();
    // A server "error" text wins over the status and parse checks: a 500 reply carrying {"error":
    // "..."} throws that text as a non-transport error with status 500.
    if (answer.contains(QStringLiteral("error")))
        throw RemoteError(answer.value(QStringLiteral("error")).toString(), false, status);
    if (status != 200 || parseError.error != QJsonParseError::NoError || !doc.isObject())
        throw RemoteError(QStringLiteral("서버의 응답을 읽을 수 없습니다 (HTTP %1).").arg(status), false, status);
    return RemoteAnswer{answer.value(QStringLiteral("result")), answer.value(QStringLiteral("out")).toArray(),
                        answer.value(QStringLiteral("token")).toString()};
}

} // namespace nemosa::remote
