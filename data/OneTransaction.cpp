#include "data/OneTransaction.h"

#include "common/Logs.h"
#include "common/Session.h"
#include "data/CompanyScope.h"
#include "data/ConnectionPool.h"
#include "data/MidServerService.h"
#include "data/SqlText.h"

#include <QSqlError>
#include <QSqlQuery>

namespace nemosa {

namespace {

QString ErrorText(const QSqlError& e) {
    const QString db = e.databaseText().trimmed();
    return db.isEmpty() ? e.text().trimmed() : db;
}

} // namespace

QString ExecInOneTransaction(const QStringList& statements) {
    try {
        ConnectionPool::Handle h =
            ConnectionPool::Acquire(TMidServerService::ResolveConnectionText(Session().ConnectionText));
        // Inside a batch or a scoped request the statements go under a savepoint of that transaction.
        const bool nested = OuterTransactionOpenOn(h.db.connectionName());
        const QString sp = QStringLiteral("nemosa_one");
        auto run = [&](const QString& sql) {
            if (sql.isEmpty())
                return QString();
            QSqlQuery q(h.db);
            if (q.exec(sql))
                return QString();
            const QString msg = ErrorText(q.lastError());
            return msg.isEmpty() ? QStringLiteral("실패") : msg;
        };
        if (nested) {
            if (const QString msg = run(h.dialect->SavepointSql(sp)); !msg.isEmpty()) {
                WriteErrorLog(msg + QStringLiteral("=savepoint"));
                return msg;
            }
        } else {
            if (!h.db.transaction()) {
                const QString msg = ErrorText(h.db.lastError());
                WriteErrorLog(msg + QStringLiteral("=begin transaction"));
                return msg;
            }
            if (CurrentCompanyScope()) {
                if (const QString msg = ApplyCompanyScope(h.db, CurrentCompanyScope()); !msg.isEmpty()) {
                    h.db.rollback();
                    WriteErrorLog(msg + QStringLiteral("=company scope"));
                    return msg;
                }
            }
        }
        for (const QString& sql : statements) {
            if (const QString msg = run(sql); !msg.isEmpty()) {
                if (nested) {
                    run(h.dialect->RollbackToSavepointSql(sp));
                    run(h.dialect->ReleaseSavepointSql(sp));
                } else {
                    h.db.rollback();
                }
                WriteErrorLog(msg + u'=' + SqlForLog(sql));
                return msg;
            }
        }
        if (nested) {
            run(h.dialect->ReleaseSavepointSql(sp));
            return QString();
        }
        if (!h.db.commit()) {
            const QString msg = ErrorText(h.db.lastError());
            h.db.rollback();
            WriteErrorLog(msg + QStringLiteral("=commit"));
            return msg.isEmpty() ? QStringLiteral("실패") : msg;
        }
        return QString();
    } catch (const std::exception& e) {
        const QString msg = QString::fromStdString(e.what());
        WriteErrorLog(msg);
        return msg;
    }
}

} // namespace nemosa
