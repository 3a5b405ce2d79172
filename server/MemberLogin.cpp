/*
 * Reads a member's stored password, company and grade on the database thread under the
 * administrator's scope, then verifies the password on the calling thread. Ids are lowercased
 * before the lookup, so matching ignores case and the session carries the lowered id. After a good
 * login against a stored value that is not a hash, a second database task writes the new hash
 * back.
 */
#include "server/MemberLogin.h"

#include "app/PasswordHash.h"
#include "data/ConnectionPool.h"
#include "server/CompanyScope.h"

#include <QSqlQuery>

namespace nemosa::server {

std::optional<MemberSession> CheckMember(DbExecutor& db, const QString& connection, const QString& id,
                                         const QString& password) {
    const QString lowered = id.toLower();
    std::optional<MemberSession> member;
    QString stored;
    // Run blocks until the lambda has finished, so the captured locals are filled before they are
    // read below.
    db.Run([&] {
        ConnectionPool::Handle h = ConnectionPool::Acquire(connection);
        // Under company isolation the members of every company are read as the administrator.
        RunAsAdministrator(h.db, [&] {
            QSqlQuery q(h.db);
            q.prepare(QStringLiteral("select pwd, comp_cd, grt from hx_member where id = ?"));
            q.addBindValue(lowered);
            if (q.exec() && q.next()) {
                stored = q.value(0).toString();
                member = MemberSession{lowered, q.value(1).toString(), q.value(2).toInt()};
            }
        });
    });
    if (!member) {
        // The same work for an unknown id as for a wrong password: the answer time tells nothing.
        static const QString dummy = PasswordHash::Make(QStringLiteral("-"));
        PasswordHash::Verify(password, dummy);
        return std::nullopt;
    }
    if (!PasswordHash::Verify(password, stored))
        return std::nullopt;
    if (!PasswordHash::IsHash(stored)) {
        const QString hash = PasswordHash::Make(password);
        db.Run([&] {
            ConnectionPool::Handle h = ConnectionPool::Acquire(connection);
            RunAsAdministrator(h.db, [&] {
                QSqlQuery u(h.db);
                u.prepare(QStringLiteral("update hx_member set pwd = ? where id = ?"));
                u.addBindValue(hash);
                u.addBindValue(lowered);
                // The result is not checked, so the login succeeds even when the hash cannot be
                // stored.
                u.exec();
            });
        });
    }
    return member;
}

} // namespace nemosa::server
