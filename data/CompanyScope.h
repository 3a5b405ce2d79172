#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace nemosa {

/// The company a request of the shared server runs for. On PostgreSQL the row policies of the
/// server's database (InstallCompanyPolicies) let a request see and write only the rows of its
/// company; an administrator's request sees every company.
struct CompanyScope {
    QString compCd;
    bool admin = false;
};

/// The key the scope of a request is signed with, the same key server-setup stored in the database.
/// Without it a request that carries a scope is refused. Set once at start (the server).
void SetCompanyScopeKey(const QByteArray& key);
bool HasCompanyScopeKey();

/// The value written to the signature setting for a scope (hex text).
QString CompanyScopeSignature(const CompanyScope& scope);

/// The scope every data-service request of this thread runs under while a guard lives (a session of
/// the server, a batch run for one company). Without one a request runs as the desktop program's does.
const std::optional<CompanyScope>& CurrentCompanyScope();

class CompanyScopeGuard {
public:
    explicit CompanyScopeGuard(std::optional<CompanyScope> scope);
    ~CompanyScopeGuard();
    CompanyScopeGuard(const CompanyScopeGuard&) = delete;
    CompanyScopeGuard& operator=(const CompanyScopeGuard&) = delete;

private:
    std::optional<CompanyScope> m_previous;
};

/// Sets the scope for the rest of the current transaction (set_config with is_local: it ends with the
/// transaction and never reaches the next request on a pooled connection). Values are bound.
/// Empty on success, else the database's message.
QString ApplyCompanyScope(QSqlDatabase& db, const std::optional<CompanyScope>& scope);

/// True when the pooled connection of that name last served another scope (or none yet), and records
/// this one: what a request leaves in its session (temporary tables, held cursors, settings) belongs to
/// its company and must be discarded before the connection serves another.
bool ScopeChangesOn(const QString& connectionName, const CompanyScope& scope);
/// Forgets what the connections served (the pool closed them).
void ForgetServedScopes();

/// True while a transaction that other work must nest in (savepoints, no BEGIN/COMMIT of its own) is
/// open on the pooled connection of that name: a batch or a scoped request.
bool OuterTransactionOpenOn(const QString& connectionName);

/// The transaction one scoped request runs in: begins (or, inside a batch, joins the batch's
/// transaction), sets the scope, and commits when finished; rolled back when never finished.
class ScopeTransaction {
public:
    ScopeTransaction(QSqlDatabase db, const CompanyScope& scope);
    ~ScopeTransaction();
    ScopeTransaction(const ScopeTransaction&) = delete;
    ScopeTransaction& operator=(const ScopeTransaction&) = delete;

    /// False when the transaction could not begin or the scope could not be set (Error() says why).
    bool IsOpen() const { return m_open; }
    QString Error() const { return m_error; }
    /// Commits (or, inside a batch, gives the batch its own scope back). False when refused.
    bool Finish();

    static bool OpenOn(const QString& connectionName);

private:
    void close();

    QSqlDatabase m_db;
    bool m_open = false;
    bool m_joined = false; // inside a batch: its transaction, not ours
    QString m_error;
};

} // namespace nemosa
