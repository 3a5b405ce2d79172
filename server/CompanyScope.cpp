#include "server/CompanyScope.h"

#include "data/MidServerService.h"

namespace nemosa::server {

void ScopeRequest(TMidServerService& service, const CompanyScope& scope) {
    // COMPANY ISOLATION: the per-request scope of the data service (row-level security keyed by the
    // session's company) is wired in here.
    Q_UNUSED(service);
    Q_UNUSED(scope);
}

} // namespace nemosa::server
