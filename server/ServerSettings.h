#pragma once

#include <QList>
#include <QMap>
#include <QString>

namespace nemosa::server {

/// The settings of nemosa3-server, read from the ini file given by --config (docs/remote.md).
struct ServerSettings {
    QString address = QStringLiteral("0.0.0.0"); ///< address to listen on
    QList<int> ports;                            ///< data-service ports (SPORT0..9 of the desks)
    int filePort = 7088;                         ///< file-service port (FPort of the desks); 0: none
    QString root;                                ///< folder every file operation is confined to
    QString connection;                          ///< connection text of the database the server serves
    QString certFile, keyFile;                   ///< TLS when both are given
    int tokenMinutes = 60;                       ///< a session ends after this many idle minutes
    qint64 maxBodyBytes = 32LL * 1024 * 1024;    ///< larger call envelopes are refused
    int readTimeoutSeconds = 30;
    int threads = 32;                ///< connections served at once per port
    QString logFile;                 ///< request log; empty: standard error
    QMap<QString, QString> programs; ///< programs a call may start: name -> executable
    QString scopeKeyEnv;             ///< environment variable holding the company-isolation key

    bool tls() const { return !certFile.isEmpty() && !keyFile.isEmpty(); }
    /// Every port the server listens on (data ports, then the file port).
    QList<int> allPorts() const;

    /// A server on loopback with any free port and no file port (tests, benchmarks).
    static ServerSettings ForLoopback(const QString& connection, const QString& root);

    /// Reads the file; throws InputError naming what is missing or wrong.
    static ServerSettings Read(const QString& iniFile);
};

} // namespace nemosa::server
