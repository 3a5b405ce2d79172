// The server's ini file: a connection text with ";" in quotes, port lists, and the settings it
// cannot start without.
#include "common/Errors.h"
#include "server/ServerSettings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace nemosa;

namespace {

// Truncate makes each case replace the last file's text; the function returns the path for Read.
QString Write(const QTemporaryDir& dir, const QByteArray& text) {
    const QString path = dir.filePath(QStringLiteral("server.ini"));
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text);
    return path;
}

TEST(ServerSettings, ReadsTheFileAndRefusesWhatItCannotStartWith) {
    QTemporaryDir dir;
    const QByteArray root = dir.path().toUtf8();
    // The quotes keep the ";" inside the connection text, so everything through "Password=a;b"
    // stays one value.
    const server::ServerSettings s = server::ServerSettings::Read(Write(dir,
                                                                        "[server]\nports=2180,2181\nfileport=7088\nroot=" + root +
                                                                            "\nconnection=\"Provider=PostgreSQL;Data Source=db;Password=a;b\"\ntokenminutes=15\ncert=c.pem\nkey=k.pem\n"
                                                                            "[programs]\nbackup=/usr/local/bin/backup\n"));
    EXPECT_EQ(s.connection, QStringLiteral("Provider=PostgreSQL;Data Source=db;Password=a;b"));
    // allPorts lists the ports entries and then the file port: 2180, 2181, 7088.
    EXPECT_EQ(s.allPorts(), (QList<int>{2180, 2181, 7088}));
    EXPECT_EQ(s.tokenMinutes, 15);
    // tls() is true here, where both a cert and a key are given.
    EXPECT_TRUE(s.tls());
    EXPECT_EQ(s.programs.value(QStringLiteral("backup")), QStringLiteral("/usr/local/bin/backup"));

    const server::ServerSettings defaults =
        server::ServerSettings::Read(Write(dir, "[server]\nroot=" + root + "\nconnection=\"Provider=SQLite;Data Source=x.db\"\n"));
    // With no ports entry there are ten ports, starting at 2180.
    EXPECT_EQ(defaults.ports.size(), 10);
    EXPECT_EQ(defaults.ports.first(), 2180);
    EXPECT_FALSE(defaults.tls());

    // The bad files are: no connection, a root folder that does not exist, a cert without a key,
    // and a port above 65535. A missing file is refused as an InputError too.
    for (const QByteArray& bad : {QByteArray("[server]\nroot=" + root + "\n"),
                                  QByteArray("[server]\nroot=/no/such/folder\nconnection=\"Provider=SQLite\"\n"),
                                  QByteArray("[server]\nroot=" + root + "\nconnection=\"Provider=SQLite\"\ncert=c.pem\n"),
                                  QByteArray("[server]\nroot=" + root + "\nconnection=\"Provider=SQLite\"\nports=99999\n")})
        EXPECT_THROW(server::ServerSettings::Read(Write(dir, bad)), InputError) << bad.constData();
    EXPECT_THROW(server::ServerSettings::Read(dir.filePath(QStringLiteral("missing.ini"))), InputError);
}

} // namespace
