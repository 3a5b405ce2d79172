#pragma once

#include "data/SqlDialect.h"

namespace nemosa {

/// SQL Server through QODBC with a DSN-less ODBC connection: Data Source = server (host,port),
/// Initial Catalog = database, Driver = ODBC driver name.
class SqlServerDialect : public SqlDialect {
public:
    schema::Backend backend() const override { return schema::Backend::SqlServer; }
    QString driverName() const override { return QStringLiteral("QODBC"); }
    void configure(QSqlDatabase& db, const ConnectionSettings& conn) const override;
    /// A Unicode literal (N'…'): without the N the server reads the text in the database's code page
    /// and Hangul is lost.
    QString QuoteText(const QString& value) const override;
    /// "select TOP 0 …" after the leading select keyword.
    QString RowlessQuery(const QString& sql) const override;
    QString SavepointSql(const QString& name) const override { return QStringLiteral("SAVE TRANSACTION ") + name; }
    QString RollbackToSavepointSql(const QString& name) const override {
        return QStringLiteral("ROLLBACK TRANSACTION ") + name;
    }
    QString ReleaseSavepointSql(const QString&) const override { return QString(); }
    bool hasStoredProcedures() const override { return true; }
    QString StoredProcCallSql(const QString& name, const QStringList& paramNames) const override;
    /// The ODBC connection text (holds the password: never log it).
    static QString OdbcText(const ConnectionSettings& conn);
};

} // namespace nemosa
