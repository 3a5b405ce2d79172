#pragma once

#include "data/CompanyScope.h"

#include <QSqlDatabase>

#include <functional>

namespace nemosa {
class TMidServerService;
}

namespace nemosa::server {

using nemosa::CompanyScope;

/// True when the server runs with company isolation: the scope key given at start (the same key
/// `nemosa3-cli server-setup` stored in the PostgreSQL database) signs every request's company.
bool IsolationOn();

/// Tells the service the company and grade its next request runs under (row policies keyed by the
/// session's company on the server's database). Called for every data request after the session
/// token was checked; does nothing without isolation.
void ScopeRequest(TMidServerService& service, const CompanyScope& scope);

/// Runs `work` on db in a transaction under the administrator's scope when isolation is on (the login's
/// member lookup runs before any session exists); otherwise simply runs it. Returns the database's text
/// when the transaction or the scope could not be set, else empty.
QString RunAsAdministrator(QSqlDatabase db, const std::function<void()>& work);

} // namespace nemosa::server
