#include "data/PostgresDialect.h"

#include <QSqlDatabase>

namespace nemosa {

void PostgresDialect::configure(QSqlDatabase& db, const ConnectionSettings& conn) const {
    db.setHostName(conn.dataSource.isEmpty() ? QStringLiteral("127.0.0.1") : conn.dataSource);
    db.setPort(conn.port > 0 ? conn.port : 5432);
    db.setDatabaseName(conn.catalog.isEmpty() ? QStringLiteral("postgres") : conn.catalog);
    db.setUserName(conn.user);
    db.setPassword(conn.password);
}

} // namespace nemosa
