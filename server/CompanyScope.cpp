/*
 * Applies company isolation only when a scope key is present. ScopeRequest scopes each service
 * request. RunAsAdministrator runs work in a transaction under the administrator's scope, or calls
 * it directly when isolation is off.
 */
#include "server/CompanyScope.h"

#include "data/TMidServerService.h"

#include <QSqlError>

namespace nemosa::server {

bool IsolationOn() { return HasCompanyScopeKey(); }

void ScopeRequest(TMidServerService& service, const CompanyScope& scope) {
    if (IsolationOn())
        service.setRequestScope(scope);
}

QString RunAsAdministrator(QSqlDatabase db, const std::function<void()>& work) {
    if (!IsolationOn()) {
        work();
        return QString();
    }
    if (!db.transaction())
        return db.lastError().text();
    const QString error = ApplyCompanyScope(db, CompanyScope{QString(), true});
    // If setting the scope or the commit fails, the transaction is rolled back and the database's
    // text is returned.
    if (!error.isEmpty()) {
        db.rollback();
        return error;
    }
    work();
    if (!db.commit()) {
        const QString text = db.lastError().text();
        db.rollback();
        return text;
    }
    return QString();
}

} // namespace nemosa::server
