#pragma once

#include "server/DbExecutor.h"
#include "server/SessionTokens.h"

#include <optional>

namespace nemosa::server {

/// Checks a login against the members of the database (hx_member, hashed passwords). The member row
/// is read on the database thread, the slow hash is compared on the calling thread so that logins do
/// not hold up the data requests. An old clear-text password is replaced by its hash at its first
/// good login.
std::optional<MemberSession> CheckMember(DbExecutor& db, const QString& connection, const QString& id,
                                         const QString& password);

} // namespace nemosa::server
