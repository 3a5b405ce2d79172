#pragma once

#include "data/CompanyScope.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace nemosa {

/// Company isolation of the shared server's PostgreSQL database. Run with the connection of the
/// role that owns the tables (or a superuser); every function is idempotent and works in one
/// transaction: it is done whole or not at all. Each returns an empty text on success, else why
/// not, and appends what it did to `done` (one line each).
///
/// What is installed:
/// - every table with `comp_cd`: row level security enabled and forced, the policy "nemosa_company"
///   for the server role (a row is seen and written only when its company is the request's, or the
///   request is an administrator's, and the request's scope carries a valid signature), and the
///   policy "nemosa_owner" for the table's owner (set-up, upgrades and the desktop program as before);
/// - shared reference tables (hx_labor, cm_excel, hx_statutory): read by every signed scope, written by
///   an administrator only; login records (cm_login): added by every signed scope, read and changed by
///   an administrator only;
/// - views read with the rights and policies of their caller (security_invoker);
/// - the server role gets select/insert/update/delete on those tables and views, select on
///   schema_migrations, and nothing else (no truncate, no ownership, no create).
QString InstallCompanyPolicies(QSqlDatabase& owner, const QString& serverRole, QStringList* done = nullptr);

/// Stores the key request scopes are signed with (readable by the owner only).
QString StoreCompanyScopeKey(QSqlDatabase& owner, const QByteArray& key, QStringList* done = nullptr);

/// Creates the server role, or brings an existing one to: login, not superuser, no create rights,
/// NOBYPASSRLS; with a password, sets it. Refuses a role that owns anything in the database or holds
/// the rights of a table owner.
QString SetUpServerRole(QSqlDatabase& owner, const QString& serverRole, const std::optional<QString>& password,
                        QStringList* done = nullptr);

/// A role name the set-up accepts: lower-case letters, digits and "_", starting with a letter or "_".
bool IsValidRoleName(const QString& name);

} // namespace nemosa
