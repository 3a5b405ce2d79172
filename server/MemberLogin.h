#pragma once

#include "server/SessionTokens.h"

#include <optional>

namespace nemosa::server {

/// Checks a login against the members of the database (hx_member, hashed passwords). Runs on the
/// database thread. An old clear-text password is replaced by its hash at its first good login.
std::optional<MemberSession> CheckMember(const QString& connection, const QString& id, const QString& password);

} // namespace nemosa::server
