#pragma once

#include "data/DataSet.h"
#include "data/schema/DdlDialect.h"
#include "data/schema/Schema.h"

#include <QList>
#include <QMap>
#include <QString>

class QSqlDatabase;
class QSqlField;

namespace nemosa {

/// A connection text of the form "Provider=…;Data Source=…;Initial Catalog=…;User ID=…;Password=…",
/// read into its parts. The provider picks the backend:
///   "SQLite"                                   -> the embedded SQLite file (Data Source = file path)
///   "PostgreSQL", "PGSQL"                      -> PostgreSQL (Data Source = host[:port] or Port=)
///   "SQLOLEDB.1", "SQLOLEDB", "MSOLEDBSQL", "SQLNCLI11", "SQLServer", "ODBC"
///                                              -> SQL Server through ODBC (Driver= names the driver)
struct ConnectionSettings {
    QString text; ///< the whole text as given
    QString provider;
    schema::Backend backend = schema::Backend::Sqlite;
    QString dataSource; ///< file path (SQLite) or host
    int port = 0;
    QString catalog;
    QString user;
    QString password;
    QString driver;              ///< ODBC driver name
    QMap<QString, QString> keys; ///< every key, lower-cased
};

/// Reads a connection text; throws InputError for an unknown or missing provider.
ConnectionSettings ParseConnectionText(const QString& text);
/// The "Key=Value" parts of a connection text in their order, names and values trimmed; a value in
/// braces ("Password={a;b}}c}") runs to its closing brace, ";" included, "}}" standing for "}".
QList<std::pair<QString, QString>> SplitConnectionText(const QString& text);
/// A value as it must be written into a "Key=Value;" text: in braces when it holds ";", a brace or
/// blanks at either end.
QString BraceConnectionValue(const QString& value);
/// The text with the value of every password key replaced by "****" (for logs and traces); a braced
/// value is replaced whole.
QString RedactConnectionText(const QString& text);
/// The embedded default: "Provider=SQLite;Data Source=" + data root + "/nemosa3.db".
QString DefaultConnectionText();

/// What differs between the databases: driver set-up, text literals, the row-less layout query,
/// savepoints, stored procedures, how a result column becomes a field, and (through ddl()) the
/// schema statements. One subclass per backend; code asks the dialect instead of the backend.
class SqlDialect {
public:
    virtual ~SqlDialect() = default;
    virtual schema::Backend backend() const = 0;
    virtual QString driverName() const = 0;
    /// Sets host, database, user and password on a new connection (before open).
    virtual void configure(QSqlDatabase& db, const ConnectionSettings& conn) const = 0;
    /// Statements run once after the connection opened. A statement that fails refuses the
    /// connection.
    virtual QStringList sessionSetup() const { return {}; }
    /// Checks, after the set-up, the session options the quoting of literals relies on; an empty
    /// text when they hold, else why the connection must not be used.
    virtual QString checkSession(QSqlDatabase& db) const;

    /// The schema side of the same backend: type names, tables, views, the migrations' queries.
    schema::DdlDialect ddl() const { return schema::DdlDialect(backend()); }

    /// A text literal: single quotes doubled, in quotes.
    virtual QString QuoteText(const QString& value) const;

    /// The same query rewritten to return no row (only its column layout).
    virtual QString RowlessQuery(const QString& sql) const;

    virtual QString SavepointSql(const QString& name) const { return QStringLiteral("SAVEPOINT ") + name; }
    virtual QString RollbackToSavepointSql(const QString& name) const {
        return QStringLiteral("ROLLBACK TO SAVEPOINT ") + name;
    }
    /// Empty when the backend has no release statement.
    virtual QString ReleaseSavepointSql(const QString& name) const {
        return QStringLiteral("RELEASE SAVEPOINT ") + name;
    }

    /// True when the database itself holds stored procedures.
    virtual bool hasStoredProcedures() const { return false; }
    /// The call text of a stored procedure with named parameters bound as "?".
    virtual QString StoredProcCallSql(const QString& name, const QStringList& paramNames) const;

    /// The field a result column becomes; samples are the column's values of the fetched rows
    /// (used where the driver reports no declared type).
    virtual FieldDef FieldFromColumn(const QSqlField& column, const QVariantList& samples) const;

    static const SqlDialect& For(schema::Backend backend);
};

} // namespace nemosa
