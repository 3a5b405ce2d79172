/*
 * Groups statements so that they land together or not at all. When OuterTransactionOpenOn reports
 * a transaction already open on the connection, it uses a uniquely named savepoint; otherwise it
 * uses a transaction of its own. Commit and Rollback choose their statements by m_nested. m_open
 * makes sure the group is ended only once, and the destructor rolls back whatever was not
 * committed.
 */
#include "data/NestedTransaction.h"

#include "data/CompanyScope.h"

#include <QSqlError>
#include <QSqlQuery>

#include <atomic>

namespace nemosa {

namespace {

// Prefers the database's own text, then Qt's text, then "실패", so Error() is never empty after a
// failure.
QString ErrorText(const QSqlError& e) {
    const QString db = e.databaseText().trimmed();
    const QString text = db.isEmpty() ? e.text().trimmed() : db;
    return text.isEmpty() ? QStringLiteral("실패") : text;
}

} // namespace

NestedTransaction::NestedTransaction(QSqlDatabase db) : m_db(std::move(db)) {
    m_nested = OuterTransactionOpenOn(m_db.connectionName());
    if (m_nested) {
        // The counter is shared by every instance on every thread, giving savepoints distinct
        // names such as nemosa_nested1 and then nemosa_nested2.
        static std::atomic<int> counter{0};
        m_savepoint = QStringLiteral("nemosa_nested%1").arg(++counter);
        m_open = exec(QStringLiteral("SAVEPOINT ") + m_savepoint);
        return;
    }
    m_open = m_db.transaction();
    if (!m_open)
        m_error = ErrorText(m_db.lastError());
}

// After a Commit or a failed begin, m_open is false, so this returns at once.
NestedTransaction::~NestedTransaction() { Rollback(); }

bool NestedTransaction::exec(const QString& sql) {
    QSqlQuery q(m_db);
    if (q.exec(sql))
        return true;
    m_error = ErrorText(q.lastError());
    return false;
}

bool NestedTransaction::Commit() {
    if (!m_open)
        return false;
    // Cleared before trying, so a failed commit is neither retried nor rolled back a second time
    // by the destructor.
    m_open = false;
    if (m_nested) {
        if (exec(QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint))
            return true;
        // The outer transaction continues without this group's changes and without a leftover
        // savepoint. m_error keeps the message of whichever of these statements failed last.
        exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_savepoint);
        exec(QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint);
        return false;
    }
    if (m_db.commit())
        return true;
    m_error = ErrorText(m_db.lastError());
    m_db.rollback();
    return false;
}

void NestedTransaction::Rollback() {
    if (!m_open)
        return;
    m_open = false;
    if (m_nested) {
        exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_savepoint);
        exec(QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint);
    } else {
        m_db.rollback();
    }
}

} // namespace nemosa
