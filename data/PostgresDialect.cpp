/*
 * Sets up QPSQL connections with defaults for missing settings, and makes sure backslashes in
 * string literals are ordinary characters before a connection is used.
 */
#include "data/PostgresDialect.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace nemosa {

void PostgresDialect::configure(QSqlDatabase& db, const ConnectionSettings& conn) const {
    db.setHostName(conn.dataSource.isEmpty() ? QStringLiteral("127.0.0.1") : conn.dataSource);
    db.setPort(conn.port > 0 ? conn.port : 5432);
    db.setDatabaseName(conn.catalog.isEmpty() ? QStringLiteral("postgres") : conn.catalog);
    db.setUserName(conn.user);
    db.setPassword(conn.password);
}

QStringList PostgresDialect::sessionSetup() const {
    return {QStringLiteral("SET standard_conforming_strings = on")};
}

QString PostgresDialect::checkSession(QSqlDatabase& db) const {
    QSqlQuery q(db);
    // A refused query, no row or any value other than "on" all give the refusal message, so the
    // connection is not used.
    if (q.exec(QStringLiteral("SHOW standard_conforming_strings")) && q.next() &&
        q.value(0).toString().compare(QStringLiteral("on"), Qt::CaseInsensitive) == 0)
        return QString();
    return QStringLiteral("서버의 standard_conforming_strings 설정을 on으로 바꿀 수 없어 연결하지 않습니다.");
}

} // namespace nemosa
