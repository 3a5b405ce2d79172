/*
 * Reads the [server] and [programs] groups of an ini file into ServerSettings, starting from the
 * struct's defaults, so a missing key keeps its default. It then checks the result, throwing
 * InputError for a missing file, a bad port, a missing connection or root, half a TLS pair or a
 * non-positive limit. allPorts and ForLoopback derive the port lists used by the listeners.
 */
#include "server/ServerSettings.h"

#include "common/Errors.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace nemosa::server {

namespace {

// A list value ("2180,2181" comes back from QSettings as a list; "2180" as one text).
QStringList ListValue(const QSettings& ini, const QString& key) {
    const QVariant v = ini.value(key);
    QStringList out;
    // Both forms are flattened and split on commas, dropping empty pieces: "2180, 2181," gives
    // "2180" and "2181".
    for (const QString& part : v.toStringList())
        for (const QString& piece : part.split(u',', Qt::SkipEmptyParts))
            out.append(piece.trimmed());
    return out;
}

int PortValue(const QString& text) {
    bool ok = false;
    const int port = text.toInt(&ok);
    // Empty or non-numeric text fails toInt and is refused. Port 0 is accepted: any free port for
    // a data port, no file port for fileport.
    if (!ok || port < 0 || port > 65535)
        throw InputError(QStringLiteral("포트 번호가 올바르지 않습니다: ") + text);
    return port;
}

} // namespace

QList<int> ServerSettings::allPorts() const {
    QList<int> out = ports;
    // The file port is added only when it is set and is not already a data port, so a shared port
    // gets one listener: ports 2180,2181 with fileport 2181 give [2180, 2181].
    if (filePort > 0 && !out.contains(filePort))
        out.append(filePort);
    return out;
}

ServerSettings ServerSettings::ForLoopback(const QString& connection, const QString& root) {
    ServerSettings s;
    s.address = QStringLiteral("127.0.0.1");
    s.ports = {0};
    s.filePort = 0;
    s.connection = connection;
    s.root = root;
    return s;
}

ServerSettings ServerSettings::Read(const QString& iniFile) {
    if (!QFileInfo::exists(iniFile))
        throw InputError(QStringLiteral("설정 파일이 없습니다: ") + iniFile);
    QSettings ini(iniFile, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        throw InputError(QStringLiteral("설정 파일을 읽을 수 없습니다: ") + iniFile);
    ServerSettings s;
    ini.beginGroup(QStringLiteral("server"));
    s.address = ini.value(QStringLiteral("address"), s.address).toString();
    for (const QString& p : ListValue(ini, QStringLiteral("ports")))
        s.ports.append(PortValue(p));
    // Without any ports value, the ten data ports 2180 to 2189 are used.
    if (s.ports.isEmpty())
        for (int n = 0; n < 10; ++n)
            s.ports.append(2180 + n);
    // Read as text through PortValue, so a fileport key present with an empty value is refused
    // rather than defaulted.
    s.filePort = PortValue(ini.value(QStringLiteral("fileport"), s.filePort).toString());
    s.root = ini.value(QStringLiteral("root")).toString();
    s.connection = ini.value(QStringLiteral("connection")).toString();
    s.certFile = ini.value(QStringLiteral("cert")).toString();
    s.keyFile = ini.value(QStringLiteral("key")).toString();
    // A non-numeric value reads as 0; the check below refuses 0 for tokenminutes, maxbody and
    // threads.
    s.tokenMinutes = ini.value(QStringLiteral("tokenminutes"), s.tokenMinutes).toInt();
    s.maxBodyBytes = ini.value(QStringLiteral("maxbody"), s.maxBodyBytes).toLongLong();
    s.readTimeoutSeconds = ini.value(QStringLiteral("timeout"), s.readTimeoutSeconds).toInt();
    s.threads = ini.value(QStringLiteral("threads"), s.threads).toInt();
    s.logFile = ini.value(QStringLiteral("log")).toString();
    s.scopeKeyEnv = ini.value(QStringLiteral("scopekeyenv")).toString();
    ini.endGroup();
    ini.beginGroup(QStringLiteral("programs"));
    // Every key of [programs] is a name a call may use, and its value is the executable to start.
    for (const QString& name : ini.childKeys())
        s.programs.insert(name, ini.value(name).toString());
    ini.endGroup();

    if (s.connection.isEmpty())
        throw InputError(QStringLiteral("설정 파일에 connection이 없습니다."));
    // The root must already exist as a folder, since the file areas are built on it.
    if (s.root.isEmpty() || !QFileInfo(s.root).isDir())
        throw InputError(QStringLiteral("파일 루트 폴더가 없습니다: ") + s.root);
    // Giving only one of cert and key is refused; giving neither means plain HTTP.
    if (s.certFile.isEmpty() != s.keyFile.isEmpty())
        throw InputError(QStringLiteral("TLS에는 cert와 key가 모두 필요합니다."));
    if (s.tokenMinutes <= 0 || s.maxBodyBytes <= 0 || s.threads <= 0)
        throw InputError(QStringLiteral("tokenminutes, maxbody, threads는 0보다 커야 합니다."));
    return s;
}

} // namespace nemosa::server
