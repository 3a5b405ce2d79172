#pragma once

#include "server/NemosaServer.h"
#include "tests/data/DataTestSupport.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <memory>

namespace nemosa::test {

/// nemosa3-server started in this process on a free loopback port over a test database, with a
/// clock the test moves, a temporary file root and a request log; the session points the remote
/// data path at it (DataPathMode "remote", server 1, port index 0).
class LoopbackServer {
public:
    /// Members "kim" (company 1001, grade 2) and "admin" (company 1001, grade 1, the administrator), password Password().
    /// certAndKey: PEM files of a certificate and its key (https), or empty. serverConnection: the
    /// connection the server uses (the server role of company isolation); empty: the test database's.
    explicit LoopbackServer(const TestDatabase& db, qint64 maxBodyBytes = 1024 * 1024,
                            const QMap<QString, QString>& programs = {},
                            const std::pair<QString, QString>& certAndKey = {},
                            const QString& serverConnection = QString());
    ~LoopbackServer();

    static QString Password() { return QStringLiteral("비번-1234"); }
    int port() const { return m_port; }
    QString url() const; ///< "http://127.0.0.1:port/BIN" ("https://" with a certificate)
    QString root() const { return m_root.path(); }
    QString logText() const;
    /// Moves the server's clock on.
    void advance(std::chrono::seconds by) { m_offset += by.count(); }

    /// One raw POST to the server: HTTP status and body.
    std::pair<int, QByteArray> post(const QByteArray& body) const;

    /// A port on loopback where nothing listens.
    static int ClosedPort();

private:
    QTemporaryDir m_root;
    QTemporaryDir m_logDir;
    std::shared_ptr<std::atomic<qint64>> m_offsetHolder = std::make_shared<std::atomic<qint64>>(0);
    std::atomic<qint64>& m_offset = *m_offsetHolder;
    std::unique_ptr<server::NemosaServer> m_server;
    int m_port = 0;
    bool m_tls = false;
};

} // namespace nemosa::test
