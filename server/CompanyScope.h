#pragma once

#include <QString>

namespace nemosa {
class TMidServerService;
}

namespace nemosa::server {

/// The company a request of a logged-in member runs for; the administrator grade sees every company.
struct CompanyScope {
    QString compCd;
    bool admin = false;
};

/// Tells the service the company and grade its next request runs under (company isolation on the
/// server's database). Called for every data request after the session token was checked.
void ScopeRequest(TMidServerService& service, const CompanyScope& scope);

} // namespace nemosa::server
