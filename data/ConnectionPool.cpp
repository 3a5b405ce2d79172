/*
 * Keeps one open connection per connection text and thread, in a list per thread, and reuses it on
 * later calls. The connection name combines a SHA-1 of the text with a suffix for the thread. A
 * connection opened for the first time has its session prepared and its schema migrated before it
 * joins the pool. On any failure the registration is removed again and InputError is thrown.
 * CloseAll drops remembered prepared statements and closes and removes every connection of the
 * calling thread.
 */
#include "data/ConnectionPool.h"

#include "common/Errors.h"
#include "data/PreparedStatements.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QThread>

namespace nemosa {

namespace {
// A connection belongs to the thread that opened it, so every thread keeps its own list (the server
// runs its requests on a thread of their own).
QStringList& PoolNames() {
    // Per thread, so CloseAll on one thread never closes connections that belong to another.
    thread_local QStringList names;
    return names;
}

// Connections opened off the main thread carry the thread in their name.
QString ThreadSuffix() {
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        return QString();
    // The thread's address in hex, for example "-t7f3a10" for a thread at that address, keeps
    // names apart between threads that use the same connection text.
    return QStringLiteral("-t") + QString::number(reinterpret_cast<quintptr>(QThread::currentThread()), 16);
}
// The session options every statement relies on; a connection without them is not used.
QString PrepareSession(QSqlDatabase& db, const SqlDialect& dialect) {
    // Stops at the first statement that fails and reports it; only when every statement has run is
    // the dialect's check of the session returned.
    for (const QString& stmt : dialect.sessionSetup()) {
        QSqlQuery q(db);
        if (!q.exec(stmt))
            return QStringLiteral("데이터베이스 세션을 준비할 수 없습니다 (%1): %2").arg(stmt, q.lastError().text());
    }
    return dialect.checkSession(db);
}

} // namespace

ConnectionPool::Handle ConnectionPool::Acquire(const QString& connectionText) {
    const ConnectionSettings conn = ParseConnectionText(connectionText);
    const SqlDialect& dialect = SqlDialect::For(conn.backend);
    // Hashing keeps the password out of the connection name. The same text always maps to the same
    // name, which is what makes reuse possible.
    const QString name = QStringLiteral("nemosa-") +
                         QString::fromLatin1(QCryptographicHash::hash(connectionText.toUtf8(),
                                                                      QCryptographicHash::Sha1)
                                                 .toHex()) +
                         ThreadSuffix();
    // An open connection is returned as it is. A closed one has its prepared statements and its
    // registration dropped, and is then opened again from scratch.
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen())
            return {db, &dialect};
        PreparedStatements::Forget(name);
        QSqlDatabase::removeDatabase(name);
        PoolNames().removeAll(name);
    }
    if (!QSqlDatabase::isDriverAvailable(dialect.driverName()))
        throw InputError(QStringLiteral("데이터베이스 드라이버 %1이(가) 없습니다.").arg(dialect.driverName()));
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(dialect.driverName(), name);
        dialect.configure(db, conn);
        if (db.open()) {
            error = PrepareSession(db, dialect);
            if (error.isEmpty()) {
                error = schema::Migrate(db, conn.backend);
                if (error.isEmpty()) {
                    PoolNames().append(name);
                    return {db, &dialect};
                }
                error = QStringLiteral("스키마를 준비할 수 없습니다: ") + error;
            }
            // The session could not be prepared or the schema could not be migrated: the
            // connection is closed and, below, removed, so the next Acquire tries again from the
            // start.
            db.close();
        } else {
            error = QStringLiteral("데이터베이스에 연결할 수 없습니다 (%1): %2")
                        .arg(RedactConnectionText(connectionText), db.lastError().text());
        }
    }
    QSqlDatabase::removeDatabase(name);
    throw InputError(error);
}

void ConnectionPool::CloseAll() {
    // Prepared statements are dropped before the connections close, as Acquire does for a single
    // closed connection.
    PreparedStatements::Forget();
    for (const QString& name : PoolNames()) {
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    PoolNames().clear();
}

} // namespace nemosa
