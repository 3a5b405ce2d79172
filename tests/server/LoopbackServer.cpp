/*
 * Starts the real data server in-process on a loopback port over a test database and points the
 * client session and the remote data path at it. The constructor seeds two members, configures and
 * starts the server, then rewrites the session, resets the request hooks, installs the remote path
 * and clears its token, so each test begins logged out. The destructor undoes the client side
 * first and stops the server last. post() sends one raw request through a local event loop, and
 * the server's clock is steady time plus an offset that advance() moves.
 */
#include "tests/server/LoopbackServer.h"

#include "app/PasswordHash.h"
#include "common/Session.h"
#include "data/Requests.h"
#include "remote/RemoteDataPath.h"
#include "tests/support/TestSupport.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>

namespace nemosa::test {

LoopbackServer::LoopbackServer(const TestDatabase& db, qint64 maxBodyBytes, const QMap<QString, QString>& programs,
                               const std::pair<QString, QString>& certAndKey, const QString& serverConnection) {
    // Both members share one hash of Password(), so either can log in with it.
    const QString hash = PasswordHash::Make(Password());
    db.exec(QStringLiteral("insert into hx_member (id, name, pwd, comp_cd, grt) values ('kim', '김직원', '%1', "
                           "'1001', 2)")
                .arg(hash));
    db.exec(QStringLiteral("insert into hx_member (id, name, pwd, comp_cd, grt) values ('admin', '관리자', '%1', "
                           "'1001', 1)")
                .arg(hash));

    server::ServerSettings s = server::ServerSettings::ForLoopback(
        serverConnection.isEmpty() ? db.connectionText() : serverConnection, m_root.path());
    s.maxBodyBytes = maxBodyBytes;
    s.programs = programs;
    s.certFile = certAndKey.first;
    s.keyFile = certAndKey.second;
    m_tls = s.tls();
    s.logFile = m_logDir.filePath(QStringLiteral("server.log"));
    // The lambda holds its own shared pointer to the offset, so the clock can still read it
    // through that pointer, and advance() changes what it reports: now plus offset seconds.
    auto offset = m_offsetHolder;
    m_server = std::make_unique<server::NemosaServer>(
        s, [offset] { return std::chrono::steady_clock::now() + std::chrono::seconds(offset->load()); });
    m_server->Start();
    // The first port the server reports is used; value(0) gives 0 when the server reports none.
    m_port = m_server->Ports().value(0);

    SessionState& session = Session();
    session.ServerIp1 = QStringLiteral("127.0.0.1");
    session.ServicePorts[0] = QString::number(m_port);
    session.ServerNo = 1;
    session.PortNo = 0;
    session.ServerIp = session.ServerIp1;
    session.ServicePort = session.ServicePorts[0];
    session.DataPathMode = QStringLiteral("remote");
    // The hooks are reset before Install so that it starts from no earlier test's hooks.
    DataRequestHooks() = RequestHooks{};
    remote::RemoteDataPath::Install();
    // Clearing the token makes every test start logged out.
    remote::RemoteDataPath::Channel().Token()->value.clear();
}

LoopbackServer::~LoopbackServer() {
    // The client side is undone before the server stops, so the next test's session no longer
    // points here.
    remote::RemoteDataPath::Channel().Token()->value.clear();
    DataRequestHooks() = RequestHooks{};
    Session().DataPathMode.clear();
    m_server->Stop();
}

QString LoopbackServer::url() const {
    return QStringLiteral("%1://127.0.0.1:%2/BIN").arg(m_tls ? QStringLiteral("https") : QStringLiteral("http")).arg(m_port);
}

QString LoopbackServer::logText() const { return ReadTextFile(m_logDir.filePath(QStringLiteral("server.log"))); }

std::pair<int, QByteArray> LoopbackServer::post(const QByteArray& body) const {
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url())};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    std::unique_ptr<QNetworkReply> reply(manager.post(request, body));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The reply may already be finished, and then no finished signal would come to end the loop.
    if (!reply->isFinished())
        loop.exec();
    // Without an HTTP status, as on a refused connection, the status reads 0.
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
}

int LoopbackServer::ClosedPort() {
    QTcpServer probe;
    // Port 0 lets the system pick a free port, and closing it leaves that port with no listener.
    probe.listen(QHostAddress::LocalHost, 0);
    const int port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace nemosa::test
