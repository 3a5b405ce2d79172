#pragma once

#include "data/SqlDialect.h"

namespace nemosa {

/// PostgreSQL through QPSQL: Data Source = host (host:port or Port=), Initial Catalog = database.
class PostgresDialect : public SqlDialect {
public:
    schema::Backend backend() const override { return schema::Backend::Postgres; }
    QString driverName() const override { return QStringLiteral("QPSQL"); }
    void configure(QSqlDatabase& db, const ConnectionSettings& conn) const override;
    /// Literals are written with only the single quote doubled (SqlQuote): a backslash must be an
    /// ordinary character, whatever the server's default says.
    QStringList sessionSetup() const override;
    /// standard_conforming_strings must read "on".
    QString checkSession(QSqlDatabase& db) const override;
};

} // namespace nemosa
