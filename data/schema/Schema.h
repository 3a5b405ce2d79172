#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QSqlDatabase;

namespace nemosa::schema {

/// How the program treats a column: text, a floating-point amount or hour figure, or an integer.
enum class ColumnType { Text,
                        Number,
                        Integer };

struct Column {
    QString name;
    ColumnType type = ColumnType::Text;
    int width = 0;        ///< text width; 0 = unbounded
    QString defaultValue; ///< SQL literal, empty for none
};

struct ForeignKey {
    QStringList columns;
    QString refTable;
    QStringList refColumns;
};

/// A plain (non-unique) index; the names are lower case and unique in the database.
struct IndexDef {
    QString name;
    QStringList columns;
};

/// One table, declared once; DDL and migrations come from this.
struct TableDef {
    QString name;
    QList<Column> columns; ///< in the order the system relies on (state_chk last where edited)
    QStringList primaryKey;
    QList<ForeignKey> foreignKeys;
    QList<IndexDef> indexes;
    bool editedByWrapper = false; ///< saved through the table wrapper: `state_chk` is its last column

    const Column* column(const QString& columnName) const;
    QStringList columnNames() const;
};

struct ViewDef {
    QString name;
    QString selectSql; ///< portable SELECT text
    /// Non-empty for a view that is the same store as this table (every column, same order):
    /// the windows read, insert, update and delete through it as through the table.
    QString baseTable;
    /// Tables the view reads; a migration that alters one of them recreates the view.
    QStringList sourceTables;
};

enum class Backend { Sqlite,
                     Postgres,
                     SqlServer };

/// Values a fresh database is seeded with.
struct SeedSettings {
    /// Code of the labour office a fresh installation signs up under (the login's default office code).
    QString laborOfficeCode = QStringLiteral("0001");
    QString laborOfficeName = QStringLiteral("기본 노무사무소");
};

/// Every table of the system, in creation order (referenced tables first).
const QList<TableDef>& Tables();
/// Every view of the system.
const QList<ViewDef>& Views();
/// nullptr when unknown; case-insensitive.
const TableDef* FindTable(const QString& name);
/// nullptr when unknown; case-insensitive.
const ViewDef* FindView(const QString& name);

/// The backend of a Qt SQL driver name ("QSQLITE", "QPSQL", "QODBC"); SQLite for anything else.
Backend BackendForDriver(const QString& driverName);

/// Per-connection settings the system relies on (SQLite: foreign keys on). The data layer calls it
/// on every new connection; Migrate calls it too. Returns an empty text on success, else the error.
QString ConfigureConnection(QSqlDatabase& db, Backend backend);

/// Creates or upgrades the schema of an open database by numbered migrations and seeds the
/// defaults a fresh installation needs. Returns an empty text on success, else the error text.
QString Migrate(QSqlDatabase& db, Backend backend);
QString Migrate(QSqlDatabase& db, Backend backend, const SeedSettings& seeds);
/// Runs the pending migrations up to and including `targetVersion` only (set-up tools, tests).
QString MigrateTo(QSqlDatabase& db, Backend backend, const SeedSettings& seeds, int targetVersion);

/// Creates one declared table with its indexes (the first migration does this for every table).
QString CreateTable(QSqlDatabase& db, Backend backend, const TableDef& table);
/// For a later migration that adds columns to a declaration: appends the columns the stored table
/// lacks in declared order, keeps `state_chk` last (stored rows hold 0 there, so it is dropped and
/// added again) and recreates the declared views that read the table. Columns can only be added
/// after the stored ones. Run it inside the migration's transaction.
QString AppendMissingColumns(QSqlDatabase& db, Backend backend, const TableDef& declared);

/// Highest migration number this program knows.
int LatestSchemaVersion();
/// Highest migration applied to the database; 0 for a database never migrated, -1 on error.
int SchemaVersion(QSqlDatabase& db, Backend backend);

/// Column names of a table or view of the current schema in stored order (empty when missing).
QStringList StoredColumns(QSqlDatabase& db, Backend backend, const QString& tableOrView);
/// Whether a table or view of that name exists in the current schema.
bool ObjectExists(QSqlDatabase& db, Backend backend, const QString& tableOrView);

} // namespace nemosa::schema
