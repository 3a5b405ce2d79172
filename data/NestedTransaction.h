#pragma once

#include <QSqlDatabase>
#include <QString>

namespace nemosa {

/// Statements that must land together: a transaction of their own, or, inside a batch or a scoped
/// request on the same connection, a savepoint of that transaction (a BEGIN/COMMIT of their own would
/// end the outer one, and with it the request's company scope). Rolled back unless committed.
class NestedTransaction {
public:
    explicit NestedTransaction(QSqlDatabase db);
    ~NestedTransaction();
    NestedTransaction(const NestedTransaction&) = delete;
    NestedTransaction& operator=(const NestedTransaction&) = delete;

    /// False when it could not begin (Error() gives the database's message).
    bool IsOpen() const { return m_open; }
    bool Nested() const { return m_nested; }
    QString Error() const { return m_error; }
    /// False (and everything rolled back) when the database refuses.
    bool Commit();
    void Rollback();

private:
    bool exec(const QString& sql);

    QSqlDatabase m_db;
    QString m_savepoint;
    bool m_nested = false;
    bool m_open = false;
    QString m_error;
};

} // namespace nemosa
