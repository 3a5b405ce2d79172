#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QSqlDatabase;

namespace nemosa::schema {

/// How the program treats a column: text, a floating-point amount or hour figure, or an integer.
enum class ColumnType { Text, Number, Integer };

struct Column {
    QString name;
    ColumnType type = ColumnType::Text;
    int width = 0;                  ///< text width; 0 = unbounded
    QString defaultValue;           ///< SQL literal, empty for none
};

struct ForeignKey {
    QStringList columns;
    QString refTable;
    QStringList refColumns;
};

/// One table, declared once; DDL and migrations come from this.
struct TableDef {
    QString name;
    QList<Column> columns;          ///< in the order the system relies on (state_chk last where edited)
    QStringList primaryKey;
    QList<ForeignKey> foreignKeys;

    const Column* column(const QString& name) const;
};

struct ViewDef {
    QString name;
    QString selectSql;              ///< portable SELECT text
};

enum class Backend { Sqlite, Postgres, SqlServer };

/// Every table of the system, in creation order (referenced tables first).
const QList<TableDef>& Tables();
/// Every view of the system.
const QList<ViewDef>& Views();
/// nullptr when unknown; case-insensitive.
const TableDef* FindTable(const QString& name);

/// Creates or upgrades the schema of an open database by numbered migrations and seeds the
/// defaults a fresh installation needs. Returns an empty text on success, else the error text.
QString Migrate(QSqlDatabase& db, Backend backend);

} // namespace nemosa::schema
