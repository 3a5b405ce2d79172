/*
 * Runs a list of statements atomically on a pooled connection chosen from the session's connection
 * text. It opens a NestedTransaction and applies the thread's company scope only when that
 * transaction is its own. It then executes each statement in order and commits. The first failure
 * is logged and its message returned, and an empty list still commits and returns an empty text.
 */
#include "data/OneTransaction.h"

#include "common/Logs.h"
#include "common/Session.h"
#include "data/CompanyScope.h"
#include "data/ConnectionPool.h"
#include "data/MidServerService.h"
#include "data/NestedTransaction.h"
#include "data/SqlText.h"

#include <QSqlError>
#include <QSqlQuery>

namespace nemosa {

namespace {

// Unlike NestedTransaction's version, this can return an empty text, so callers substitute a word
// of their own.
QString ErrorText(const QSqlError& e) {
    const QString db = e.databaseText().trimmed();
    return db.isEmpty() ? e.text().trimmed() : db;
}

} // namespace

QString ExecInOneTransaction(const QStringList& statements) {
    try {
        ConnectionPool::Handle h =
            ConnectionPool::Acquire(TMidServerService::ResolveConnectionText(Session().ConnectionText));
        // Inside a batch or a scoped request the statements go under a savepoint of that transaction;
        // a transaction of their own takes the thread's company scope first.
        NestedTransaction transaction(h.db);
        if (!transaction.IsOpen()) {
            WriteErrorLog(transaction.Error() + QStringLiteral("=begin transaction"));
            return transaction.Error();
        }
        // A savepoint already runs under the outer transaction's scope. If applying the scope
        // fails, the transaction's destructor rolls back on return.
        if (!transaction.Nested() && CurrentCompanyScope()) {
            if (const QString msg = ApplyCompanyScope(h.db, CurrentCompanyScope()); !msg.isEmpty()) {
                WriteErrorLog(msg + QStringLiteral("=company scope"));
                return msg;
            }
        }
        for (const QString& sql : statements) {
            QSqlQuery q(h.db);
            if (!q.exec(sql)) {
                const QString msg = ErrorText(q.lastError());
                // Releases the failed query's result before the rollback on the same connection.
                q.finish();
                transaction.Rollback();
                WriteErrorLog(msg + u'=' + SqlForLog(sql));
                // An empty message would read as success, so "실패" stands in for it.
                return msg.isEmpty() ? QStringLiteral("실패") : msg;
            }
        }
        if (!transaction.Commit()) {
            WriteErrorLog(transaction.Error() + QStringLiteral("=commit"));
            return transaction.Error();
        }
        return QString();
    } catch (const std::exception& e) {
        const QString msg = QString::fromStdString(e.what());
        WriteErrorLog(msg);
        return msg;
    }
}

} // namespace nemosa
