/*
 * Implements init. After resolving the connection, a short-lived probe connection reads the schema
 * version. A pooled connection is then acquired, the cell maps are seeded and the version is read
 * again. Comparing the two versions picks the message: new database, upgraded, or already current.
 */
#include "cli/CliCommands.h"
#include "cli/CliConnection.h"

#include "common/Errors.h"
#include "data/ConnectionPool.h"
#include "data/SqlDialect.h"
#include "documents/SeedCellMaps.h"

#include <QSqlDatabase>

namespace nemosa::cli {

namespace {

// The schema version before anything is changed: 0 for a new or empty database, -1 when it cannot
// be read (the open that follows reports why).
int VersionBefore(const QString& connection) {
    const QString name = QStringLiteral("nemosa-cli-probe");
    int version = -1;
    {
        const ConnectionSettings conn = ParseConnectionText(connection);
        const SqlDialect& dialect = SqlDialect::For(conn.backend);
        // Returns before adding any connection, so nothing needs removing.
        if (!QSqlDatabase::isDriverAvailable(dialect.driverName()))
            return -1;
        QSqlDatabase db = QSqlDatabase::addDatabase(dialect.driverName(), name);
        dialect.configure(db, conn);
        // If open fails, version stays -1.
        if (db.open())
            version = schema::SchemaVersion(db, conn.backend);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return version;
}

} // namespace

// init [--connection TEXT]: creates or upgrades the database and says which.
int RunInitCommand(const QStringList& arguments, CliIo& io) {
    QStringList args = arguments;
    QString given;
    if (!TakeConnectionOption(args, given, io))
        return 2;
    if (!args.isEmpty()) {
        io.err << "usage: nemosa3-cli init [--connection TEXT]\n";
        io.err.flush();
        return 2;
    }
    const QString connection = UseConnection(given, io);
    if (connection.isEmpty())
        return 1;
    try {
        // Read before Acquire, so before reflects the database as it was.
        const int before = VersionBefore(connection);
        ConnectionPool::Handle handle = ConnectionPool::Acquire(connection);
        const QString seedError = SeedCellMaps(handle.db);
        const ConnectionSettings conn = ParseConnectionText(connection);
        const int after = schema::SchemaVersion(handle.db, conn.backend);
        const QString where = RedactConnectionText(connection);
        // Both -1 (unreadable) and 0 count as new: before -1 and after 5 reports a new database at
        // version 5.
        if (before <= 0)
            io.out << QStringLiteral("새 데이터베이스를 만들었습니다 (스키마 버전 %1): ").arg(after) << where << "\n";
        else if (before < after)
            io.out << QStringLiteral("데이터베이스를 스키마 버전 %1에서 %2(으)로 올렸습니다: ").arg(before).arg(after)
                   << where << "\n";
        else
            io.out << QStringLiteral("데이터베이스가 이미 최신입니다 (스키마 버전 %1): ").arg(after) << where << "\n";
        io.out.flush();
        // The version message is already printed even when seeding failed; the status is then 1
        // and the seed error follows on the error stream.
        return seedError.isEmpty() ? 0 : Fail(io, seedError);
    } catch (const InputError& e) {
        // An InputError from any step in the block becomes status 1 with its text.
        return Fail(io, e.text());
    }
}

} // namespace nemosa::cli
