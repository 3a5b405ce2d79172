/*
 * Runs the database-facing nemosa3-cli commands in-process inside a temporary folder supplied by
 * ScriptedEnvironment. The tests cover the usage text, init creating, recognising and upgrading a
 * SQLite schema, the use of my1.ini when no --connection is given, and handshake request envelopes
 * read as JSON from standard input. The session is reset before and after each test. Each run
 * closes every pooled connection, so the next run opens the database file afresh and no connection
 * outlives a test.
 */
#include "cli/CliCommands.h"
#include "tests/cli/CliRunner.h"
#include "common/AppPaths.h"
#include "common/Session.h"
#include "data/ConnectionPool.h"
#include "data/SqlDialect.h"
#include "data/schema/Schema.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace nemosa;

namespace {

using test::CliRun;

// nemosa3-cli in-process, with the program folder, installation and data root of a temporary folder.
class CliDatabase : public ::testing::Test {
protected:
    void SetUp() override { ResetSession(); }
    void TearDown() override {
        ConnectionPool::CloseAll();
        ResetSession();
    }

    // input is passed to the command as standard input. Closing the pool afterwards lets the test
    // or a later run open the same file without an earlier connection still held.
    CliRun run(const QStringList& args, const QString& input = QString()) {
        const CliRun r = test::RunCliWith(args, input);
        ConnectionPool::CloseAll();
        return r;
    }
    QString dbPath(const char* name) const { return env.path(QString::fromUtf8(name)); }
    // Builds the connection text the CLI accepts, for example "Provider=SQLite;Data
    // Source=<temp>/new.db".
    QString connectionOf(const char* name) const { return QStringLiteral("Provider=SQLite;Data Source=") + dbPath(name); }
    // QSettings writes the two INSTALL keys to program/my1.ini when ini goes out of scope at the
    // end of this helper.
    void writeInstall(const QString& connection) {
        QSettings ini(env.path(QStringLiteral("program/my1.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("INSTALL/CONNECTION"), connection);
        ini.setValue(QStringLiteral("INSTALL/DATAROOT"), env.path(QStringLiteral("installed-data")));
    }

    test::ScriptedEnvironment env;
};

// An unknown command and an empty argument list both give the same usage text on standard error,
// and that text names every command form.
TEST_F(CliDatabase, UsageListsEveryCommand) {
    const CliRun r = run({QStringLiteral("no-such-command")});
    EXPECT_EQ(r.status, 2);
    for (const char* command : {"calc NAME", "calc NAME ARGS... | wage-structure", "init [--connection TEXT]",
                                "handshake [--connection TEXT]", "structures regenerate --company CODE",
                                "install-config --program-folder DIR", "server-setup --role NAME"})
        EXPECT_TRUE(r.err.contains(QStringLiteral("nemosa3-cli ") + QString::fromUtf8(command))) << command;
    EXPECT_EQ(run({}).err, r.err);
}

TEST_F(CliDatabase, InitCreatesThenFindsTheDatabaseUpToDateThenUpgradesAnOldOne) {
    const CliRun created = run({QStringLiteral("init"), QStringLiteral("--connection"), connectionOf("new.db")});
    EXPECT_EQ(created.status, 0) << created.err.toStdString();
    EXPECT_EQ(created.out, QStringLiteral("새 데이터베이스를 만들었습니다 (스키마 버전 %1): %2\n")
                               .arg(schema::LatestSchemaVersion())
                               .arg(connectionOf("new.db")));
    EXPECT_TRUE(QFileInfo::exists(dbPath("new.db")));

    const CliRun again = run({QStringLiteral("init"), QStringLiteral("--connection"), connectionOf("new.db")});
    EXPECT_EQ(again.status, 0);
    EXPECT_TRUE(again.out.startsWith(
        QStringLiteral("데이터베이스가 이미 최신입니다 (스키마 버전 %1)").arg(schema::LatestSchemaVersion())))
        << again.out.toStdString();

    // A database left at the first migration is brought up to date.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old"));
        db.setDatabaseName(dbPath("old.db"));
        ASSERT_TRUE(db.open());
        // MigrateTo returns an empty string when it succeeds.
        ASSERT_EQ(schema::MigrateTo(db, schema::Backend::Sqlite, schema::SeedSettings(), 1), QString());
        db.close();
    }
    // removeDatabase comes after the block, once the last QSqlDatabase handle for "old" is gone,
    // as Qt requires.
    QSqlDatabase::removeDatabase(QStringLiteral("old"));
    const CliRun upgraded = run({QStringLiteral("init"), QStringLiteral("--connection"), connectionOf("old.db")});
    EXPECT_EQ(upgraded.status, 0) << upgraded.err.toStdString();
    EXPECT_TRUE(upgraded.out.startsWith(QStringLiteral("데이터베이스를 스키마 버전 1에서 %1(으)로 올렸습니다")
                                            .arg(schema::LatestSchemaVersion())))
        << upgraded.out.toStdString();
}

// Without my1.ini both init and structures regenerate fail with status 1 and create nothing under
// the data root. Once the file names a connection, init creates that database, and regeneration
// runs against it without an error about my1.ini.
TEST_F(CliDatabase, WithoutAnOptionTheInstallationsDatabaseIsUsedAndNeverAnotherOne) {
    // No my1.ini: nothing is opened and nothing is created under the data root.
    const CliRun missing = run({QStringLiteral("init")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("my1.ini"))) << missing.err.toStdString();
    EXPECT_TRUE(QDir(AppPaths::DataRoot()).isEmpty());
    EXPECT_EQ(run({QStringLiteral("structures"), QStringLiteral("regenerate"), QStringLiteral("--company"),
                   QStringLiteral("1001")})
                  .status,
              1);
    EXPECT_TRUE(QDir(AppPaths::DataRoot()).isEmpty());

    writeInstall(connectionOf("installed.db"));
    const CliRun installed = run({QStringLiteral("init")});
    EXPECT_EQ(installed.status, 0) << installed.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(dbPath("installed.db")));

    // The regeneration works on the same database: it finds the company there (and no employee).
    const CliRun regenerate = run({QStringLiteral("structures"), QStringLiteral("regenerate"),
                                   QStringLiteral("--company"), QStringLiteral("1001")});
    EXPECT_FALSE(regenerate.err.contains(QStringLiteral("my1.ini"))) << regenerate.err.toStdString();
    EXPECT_TRUE(QDir(env.path(QStringLiteral("data"))).isEmpty());
}

// Two envelope forms are run: a bare array with code 9 to execute a statement, and an object whose
// InObjects holds code 1 to open a query. Text that is not JSON, an object without InObjects and
// an unknown code 77 each give status 1, nothing on standard output and an error on standard
// error.
TEST_F(CliDatabase, HandshakeRunsARequestEnvelopeGivenAsJson) {
    ASSERT_EQ(run({QStringLiteral("init"), QStringLiteral("--connection"), connectionOf("hs.db")}).status, 0);
    const QStringList opt{QStringLiteral("handshake"), QStringLiteral("--connection"), connectionOf("hs.db")};

    const CliRun exec = run(opt, QStringLiteral(
                                     "[9, \"insert into hx_labor (labor_cd, labor_nm) values ('0009', '한빛노무법인')\", \"0\", \"0\", \"0\", \"0\"]"));
    EXPECT_EQ(exec.status, 0) << exec.err.toStdString();
    EXPECT_EQ(exec.out, QStringLiteral("[9,\"1\",\"\",\"\",\"\",\"\"]\n"));

    const CliRun open = run(opt, QStringLiteral("{\"IDNation\": \"diag\", \"InObjects\": "
                                                "[1, \"select labor_nm from hx_labor where labor_cd = '0009'\", 0, 0, 5, 0]}"));
    EXPECT_EQ(open.status, 0) << open.err.toStdString();
    // The reply is a six-element array whose second element is itself JSON text holding the
    // selected rows.
    const QJsonArray result = QJsonDocument::fromJson(open.out.toUtf8()).array();
    ASSERT_EQ(result.size(), 6) << open.out.toStdString();
    EXPECT_EQ(result[0].toInt(), 65536);
    EXPECT_EQ(QJsonDocument::fromJson(result[1].toString().toUtf8()).array()[0][QStringLiteral("labor_nm")].toString(),
              QStringLiteral("한빛노무법인"));
    EXPECT_EQ(result[3].toInt(), 1);
    // The 5 sent in the request comes back in the same position.
    EXPECT_EQ(result[4].toInt(), 5);

    for (const char* bad : {"not json", "{\"x\": 1}", "[77, \"select 1\"]"}) {
        const CliRun r = run(opt, QString::fromUtf8(bad));
        EXPECT_EQ(r.status, 1) << bad;
        EXPECT_TRUE(r.out.isEmpty()) << bad;
        EXPECT_FALSE(r.err.isEmpty()) << bad;
    }
}

} // namespace
