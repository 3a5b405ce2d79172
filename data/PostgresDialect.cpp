#include "data/PostgresDialect.h"

#include <QSqlDatabase>

namespace nemosa {

void PostgresDialect::configure(QSqlDatabase& db, const ConnectionSpec& spec) const {
    db.setHostName(spec.dataSource.isEmpty() ? QStringLiteral("127.0.0.1") : spec.dataSource);
    db.setPort(spec.port > 0 ? spec.port : 5432);
    db.setDatabaseName(spec.catalog.isEmpty() ? QStringLiteral("postgres") : spec.catalog);
    db.setUserName(spec.user);
    db.setPassword(spec.password);
}

} // namespace nemosa
