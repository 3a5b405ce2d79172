#pragma once

#include <QSqlDatabase>
#include <QString>

#include <memory>

class QSqlQuery;

namespace nemosa {

/// Statements prepared once per pooled connection and kept across requests: a change request
/// that writes the same table with the same columns as one before binds its rows to the statement
/// prepared then. The statements of a connection go when it is closed (ConnectionPool::CloseAll) or
/// found closed.
class PreparedStatements {
public:
    struct Statement {
        std::shared_ptr<QSqlQuery> query; ///< its lastError() tells a refusal
        bool prepared = false;
    };
    /// The statement of `sql` on `db`, prepared now or by an earlier call. One the database refuses
    /// to prepare is not kept, so the next call tries again.
    static Statement Get(const QSqlDatabase& db, const QString& sql);
    /// Forgets the statements of one connection, or of every connection for an empty name.
    static void Forget(const QString& connectionName = QString());
};

} // namespace nemosa
