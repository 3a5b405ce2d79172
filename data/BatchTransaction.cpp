/*
 * Keeps one database transaction open across a batch of change requests, gives each Unit a
 * numbered savepoint inside it, and runs all-or-nothing work through RunAll. A process-wide set of
 * connection names records which pooled connections hold an open batch. The constructor adds a
 * name only once the transaction and the company scope are in place, and finish() removes it
 * before any commit or rollback. RunAll chooses between a transaction of its own and a savepoint
 * inside an outer transaction. It rolls back whatever the work wrote when the work returns a
 * reason or the commit fails.
 */
#include "data/BatchTransaction.h"

#include "common/Errors.h"
#include "common/Logs.h"
#include "common/Session.h"
#include "data/CompanyScope.h"
#include "data/SqlText.h"
#include "data/TMidServerService.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace nemosa {

namespace {

// Names of the pooled connections with an open batch, shared by every BatchTransaction in the
// process; OpenOn and OpenOnAny only read it.
QSet<QString>& OpenConnections() {
    static QSet<QString> names;
    return names;
}

} // namespace

QString BatchTransaction::ErrorText(const QSqlError& e) {
    const QString db = e.databaseText().trimmed();
    // Prefers the driver's database text and falls back to the general text; both may be empty.
    return db.isEmpty() ? e.text().trimmed() : db;
}

BatchTransaction::BatchTransaction()
    : BatchTransaction(TMidServerService::ResolveConnectionText(Session().StoredConnText)) {}

BatchTransaction::BatchTransaction(const QString& connectionText) {
    // If acquiring throws InputError, its message becomes Error() and m_open stays false, so
    // Commit returns true and every Unit does nothing.
    try {
        m_conn = ConnectionPool::Acquire(connectionText);
    } catch (const InputError& e) {
        m_error = e.text();
        return;
    }
    // A second batch on a connection that already holds one is refused before BEGIN, leaving the
    // first batch's transaction untouched.
    if (OpenOn(m_conn.db.connectionName())) {
        m_error = QStringLiteral("이미 진행 중인 일괄 작업이 있습니다.");
        return;
    }
    if (!m_conn.db.transaction()) {
        m_error = ErrorText(m_conn.db.lastError());
        WriteErrorLog(m_error + QStringLiteral("=begin transaction"));
        return;
    }
    // A batch run for one company (the server's session) holds that company's scope throughout.
    if (CurrentCompanyScope()) {
        m_error = ApplyCompanyScope(m_conn.db, CurrentCompanyScope());
        if (!m_error.isEmpty()) {
            WriteErrorLog(m_error + QStringLiteral("=company scope"));
            // The transaction has already begun, so a refused company scope rolls it back before
            // returning with m_open still false.
            m_conn.db.rollback();
            return;
        }
    }
    // m_open is set only after every step succeeded, and the name is registered last, so OpenOn
    // never reports a batch that did not start.
    m_open = true;
    OpenConnections().insert(m_conn.db.connectionName());
}

BatchTransaction::~BatchTransaction() { Rollback(); }

bool BatchTransaction::OpenOn(const QString& connectionName) { return OpenConnections().contains(connectionName); }

bool BatchTransaction::OpenOnAny() { return !OpenConnections().isEmpty(); }

void BatchTransaction::finish() {
    m_open = false;
    OpenConnections().remove(m_conn.db.connectionName());
}

bool BatchTransaction::Commit() {
    if (!m_open)
        return true; // nothing pending: requests committed on their own
    // The name leaves the set before the commit, so after a refused commit the connection can take
    // a new batch while this one is rolled back.
    finish();
    if (m_conn.db.commit())
        return true;
    m_error = ErrorText(m_conn.db.lastError());
    WriteErrorLog(m_error + QStringLiteral("=commit"));
    m_conn.db.rollback();
    return false;
}

void BatchTransaction::Rollback() {
    if (!m_open)
        return;
    finish();
    m_conn.db.rollback();
}

bool BatchTransaction::exec(const QString& sql) {
    // Returns false without running when the batch is closed or the dialect gave no text; Unit
    // treats that as a failed savepoint.
    if (!m_open || sql.isEmpty())
        return false;
    QSqlQuery q(m_conn.db);
    if (q.exec(sql))
        return true;
    WriteErrorLog(ErrorText(q.lastError()) + u'=' + sql);
    return false;
}

BatchTransaction::Unit::Unit(BatchTransaction& batch)
    : m_batch(batch), m_name(QStringLiteral("nemosa_unit%1").arg(++batch.m_units)) {
    // A savepoint that could not be taken marks the unit done, so Release, Rollback and the
    // destructor then send nothing.
    if (!m_batch.exec(m_batch.m_conn.dialect->SavepointSql(m_name)))
        m_done = true;
}

BatchTransaction::Unit::~Unit() { Rollback(); }

void BatchTransaction::Unit::Release() {
    if (m_done)
        return;
    // Marking done before sending means the destructor's Rollback leaves a released savepoint
    // alone.
    m_done = true;
    m_batch.exec(m_batch.m_conn.dialect->ReleaseSavepointSql(m_name));
}

void BatchTransaction::Unit::Rollback() {
    if (m_done)
        return;
    m_done = true;
    m_batch.exec(m_batch.m_conn.dialect->RollbackToSavepointSql(m_name));
    // A savepoint rolled back to stays open until released.
    m_batch.exec(m_batch.m_conn.dialect->ReleaseSavepointSql(m_name));
}

QString BatchTransaction::RunAll(QSqlDatabase db, const SqlDialect& dialect, const std::function<QString()>& work) {
    // Inside an open batch or a scoped request of the server the connection is already in a
    // transaction: the work takes a savepoint (a BEGIN/COMMIT of its own would end the outer one).
    const bool inBatch = OuterTransactionOpenOn(db.connectionName());
    const QString savepoint = QStringLiteral("nemosa_all");
    const auto run = [&db](const QString& sql) {
        if (sql.isEmpty())
            return true;
        QSqlQuery q(db);
        return q.exec(sql);
    };
    // In a batch the savepoint nemosa_all is taken, otherwise a plain BEGIN; on failure the text
    // comes from db.lastError, with 실패 when it is empty.
    if (inBatch ? !run(dialect.SavepointSql(savepoint)) : !db.transaction()) {
        const QString reason = ErrorText(db.lastError());
        WriteErrorLog(reason + QStringLiteral("=begin transaction"));
        return reason.isEmpty() ? QStringLiteral("실패") : reason;
    }
    // A transaction of its own takes the thread's company scope first.
    if (!inBatch && CurrentCompanyScope()) {
        if (const QString msg = ApplyCompanyScope(db, CurrentCompanyScope()); !msg.isEmpty()) {
            WriteErrorLog(msg + QStringLiteral("=company scope"));
            db.rollback();
            return msg;
        }
    }
    // An empty result from work means everything went through; any text means roll back.
    QString reason = work();
    if (reason.isEmpty()) {
        if (inBatch ? run(dialect.ReleaseSavepointSql(savepoint)) : db.commit())
            return QString();
        reason = ErrorText(db.lastError());
        WriteErrorLog(reason + QStringLiteral("=commit"));
        if (reason.isEmpty())
            reason = QStringLiteral("실패");
    }
    // A failed work or commit unwinds only its own part: back to the savepoint inside a batch, the
    // whole transaction otherwise.
    if (inBatch) {
        run(dialect.RollbackToSavepointSql(savepoint));
        run(dialect.ReleaseSavepointSql(savepoint));
    } else {
        db.rollback();
    }
    return reason;
}

QString BatchTransaction::RunAll(QSqlDatabase db, const SqlDialect& dialect, const QList<BoundStatement>& statements) {
    return RunAll(db, dialect, [&db, &statements]() -> QString {
        // Each statement is prepared anew with its values bound in order to its "?" marks; the
        // first refusal stops the loop, and its text makes RunAll roll back every statement before
        // it.
        for (const BoundStatement& s : statements) {
            QSqlQuery q(db);
            q.prepare(s.sql);
            for (const QVariant& v : s.values)
                q.addBindValue(v);
            if (!q.exec()) {
                const QString reason = ErrorText(q.lastError());
                return reason.isEmpty() ? QStringLiteral("실패") : reason;
            }
        }
        return QString();
    });
}

QString BatchTransaction::RunAll(const QStringList& statements) {
    ConnectionPool::Handle h;
    try {
        // Uses the session's ConnectionText, where the default BatchTransaction constructor uses
        // StoredConnText.
        h = ConnectionPool::Acquire(TMidServerService::ResolveConnectionText(Session().ConnectionText));
    } catch (const InputError& e) {
        WriteErrorLog(e.text());
        return e.text();
    }
    return RunAll(h.db, *h.dialect, [&h, &statements]() -> QString {
        for (const QString& sql : statements) {
            QSqlQuery q(h.db);
            if (!q.exec(sql)) {
                const QString reason = ErrorText(q.lastError());
                WriteErrorLog(reason + u'=' + SqlForLog(sql));
                return reason.isEmpty() ? QStringLiteral("실패") : reason;
            }
        }
        return QString();
    });
}

} // namespace nemosa
