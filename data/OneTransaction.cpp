#include "data/OneTransaction.h"

#include "common/Logs.h"
#include "common/Session.h"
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
        if (!h.db.transaction()) {
            const QString msg = ErrorText(h.db.lastError());
            WriteErrorLog(msg + QStringLiteral("=begin transaction"));
            return msg;
        }
        for (const QString& sql : statements) {
            QSqlQuery q(h.db);
            if (!q.exec(sql)) {
                const QString msg = ErrorText(q.lastError());
                q.finish();
                h.db.rollback();
                WriteErrorLog(msg + u'=' + SqlForLog(sql));
                return msg.isEmpty() ? QStringLiteral("실패") : msg;
            }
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
