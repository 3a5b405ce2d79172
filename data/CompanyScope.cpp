/*
 * Holds the key that scopes are signed with, the current scope of each thread, and for each pooled
 * connection whether a scoped request is open on it and which scope it last served; the shared
 * pieces sit behind one mutex. ApplyCompanyScope writes the company, grade and signature into
 * settings that end with the transaction. ScopeTransaction combines these steps for one request:
 * it begins a transaction (or joins a batch's), applies the scope and opens a savepoint. Finish
 * releases the savepoint and then commits, or hands the batch its own scope back. A transaction
 * that is never finished is rolled back by the destructor, or inside a batch has the batch's scope
 * restored. The expected order is to construct, check IsOpen, run the statements, then call
 * Finish.
 */
#include "data/CompanyScope.h"

#include "common/Logs.h"
#include "data/BatchTransaction.h"

#include <QCryptographicHash>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace nemosa {

namespace {

// Guards g_key, g_open and g_served, which any request thread may touch; t_scope is per thread and
// needs no lock.
QMutex g_lock;
QByteArray g_key;
QSet<QString> g_open;             // connections with a scoped request's transaction open
QHash<QString, QString> g_served; // connection -> the scope it last served

// The scope of this thread; CompanyScopeGuard swaps it in and restores the previous one.
thread_local std::optional<CompanyScope> t_scope;

// Prefers the server's own message over the driver's generic text, so logs and callers see what
// the database refused.
QString ErrorText(const QSqlError& e) {
    const QString db = e.databaseText().trimmed();
    return db.isEmpty() ? e.text().trimmed() : db;
}

// One fixed name is enough: g_open lets only one scoped request be open on a connection at a time,
// so two request savepoints never overlap there.
const QString RequestSavepoint = QStringLiteral("nemosa_request");

bool Exec(QSqlDatabase& db, const QString& sql) {
    QSqlQuery q(db);
    return q.exec(sql);
}

// The same "grade:compCd" text feeds both the signature and the served-scope key, so a member and
// an administrator of one company give different values ("member:A1" and "admin:A1").
QString GradeText(const CompanyScope& scope) {
    return scope.admin ? QStringLiteral("admin") : QStringLiteral("member");
}

} // namespace

void SetCompanyScopeKey(const QByteArray& key) {
    QMutexLocker lock(&g_lock);
    g_key = key;
}

bool HasCompanyScopeKey() {
    QMutexLocker lock(&g_lock);
    return !g_key.isEmpty();
}

// Copies the key under the lock and hashes outside it. The result is hex SHA-256 of the key
// followed by the SHA-256 of "grade:compCd", so it is always 64 characters.
QString CompanyScopeSignature(const CompanyScope& scope) {
    QByteArray key;
    {
        QMutexLocker lock(&g_lock);
        key = g_key;
    }
    // The key goes in front of a fixed-length digest of the scope, so that a signature a member sees
    // for its own company cannot be extended into one for another scope.
    const QByteArray inner =
        QCryptographicHash::hash((GradeText(scope) + u':' + scope.compCd).toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(QCryptographicHash::hash(key + inner, QCryptographicHash::Sha256).toHex());
}

const std::optional<CompanyScope>& CurrentCompanyScope() { return t_scope; }

// Moving the old scope into m_previous makes nested guards unwind in reverse order, each restoring
// the scope that was active before it.
CompanyScopeGuard::CompanyScopeGuard(std::optional<CompanyScope> scope) : m_previous(std::move(t_scope)) {
    t_scope = std::move(scope);
}

CompanyScopeGuard::~CompanyScopeGuard() { t_scope = std::move(m_previous); }

// A scoped request is refused before any SQL runs when no key is set. With no scope, all three
// settings are bound as empty text. The third argument of set_config (true) makes each value local
// to the current transaction.
QString ApplyCompanyScope(QSqlDatabase& db, const std::optional<CompanyScope>& scope) {
    if (scope && !HasCompanyScopeKey())
        return QStringLiteral("회사별 격리 키가 설정되지 않아 요청을 처리하지 않습니다.");
    QSqlQuery q(db);
    q.prepare(QStringLiteral("select set_config('nemosa.comp_cd', ?, true), set_config('nemosa.grade', ?, true), "
                             "set_config('nemosa.scope_sig', ?, true)"));
    q.addBindValue(scope ? scope->compCd : QString());
    q.addBindValue(scope ? GradeText(*scope) : QString());
    q.addBindValue(scope ? CompanyScopeSignature(*scope) : QString());
    if (q.exec())
        return QString();
    const QString msg = ErrorText(q.lastError());
    return msg.isEmpty() ? QStringLiteral("회사 범위를 정할 수 없습니다.") : msg;
}

// The first call for a connection name always returns true. Example: "member:A1" followed by
// "member:A1" returns true and then false; a following "admin:A1" returns true again.
bool ScopeChangesOn(const QString& connectionName, const CompanyScope& scope) {
    const QString served = GradeText(scope) + u':' + scope.compCd;
    QMutexLocker lock(&g_lock);
    auto it = g_served.find(connectionName);
    if (it != g_served.end() && *it == served)
        return false;
    g_served.insert(connectionName, served);
    return true;
}

// After the pool closes its connections, a reopened connection with the same name counts as fresh,
// and its first scope counts as a change.
void ForgetServedScopes() {
    QMutexLocker lock(&g_lock);
    g_served.clear();
}

bool OuterTransactionOpenOn(const QString& connectionName) {
    return BatchTransaction::OpenOn(connectionName) || ScopeTransaction::OpenOn(connectionName);
}

bool ScopeTransaction::OpenOn(const QString& connectionName) {
    QMutexLocker lock(&g_lock);
    return g_open.contains(connectionName);
}

// A second scoped request on a connection that already has one open is refused. Inside a batch no
// BEGIN is issued, because the request joins the batch's transaction.
ScopeTransaction::ScopeTransaction(QSqlDatabase db, const CompanyScope& scope) : m_db(std::move(db)) {
    const QString name = m_db.connectionName();
    if (OpenOn(name)) {
        m_error = QStringLiteral("이 연결에는 이미 진행 중인 요청이 있습니다.");
        return;
    }
    m_joined = BatchTransaction::OpenOn(name);
    if (!m_joined && !m_db.transaction()) {
        m_error = ErrorText(m_db.lastError());
        WriteErrorLog(m_error + QStringLiteral("=begin transaction"));
        return;
    }
    m_error = ApplyCompanyScope(m_db, scope);
    if (!m_error.isEmpty()) {
        WriteErrorLog(m_error + QStringLiteral("=company scope"));
        // On failure our own transaction is rolled back. A joined batch instead gets the thread's
        // current scope applied again, so it goes on under its own scope.
        if (!m_joined)
            m_db.rollback();
        else
            ApplyCompanyScope(m_db, CurrentCompanyScope());
        return;
    }
    // The request's statements under a savepoint: one refused statement is undone alone, as it is
    // without a scope, instead of leaving the transaction unable to commit.
    if (QSqlQuery q(m_db); !q.exec(QStringLiteral("SAVEPOINT ") + RequestSavepoint)) {
        m_error = ErrorText(q.lastError());
        if (!m_joined)
            m_db.rollback();
        return;
    }
    // The transaction is marked open and registered only after every step has succeeded, so Finish
    // and the destructor do nothing for a start that failed.
    m_open = true;
    QMutexLocker lock(&g_lock);
    g_open.insert(name);
}

// This is the path for a request that was never finished: our own transaction is rolled back,
// while a joined batch keeps its transaction and gets its scope back.
ScopeTransaction::~ScopeTransaction() {
    if (!m_open)
        return;
    close();
    if (m_joined)
        ApplyCompanyScope(m_db, CurrentCompanyScope());
    else
        m_db.rollback();
}

// Called first by both Finish and the destructor, so the connection stops counting as busy even
// when the SQL that follows fails.
void ScopeTransaction::close() {
    m_open = false;
    QMutexLocker lock(&g_lock);
    g_open.remove(m_db.connectionName());
}

// If the savepoint cannot be released, the request's statements are rolled back to the savepoint,
// which is then released, leaving the outer transaction usable. Our own transaction is then
// committed; a failed commit is logged and rolled back.
bool ScopeTransaction::Finish() {
    if (!m_open)
        return false;
    close();
    if (!Exec(m_db, QStringLiteral("RELEASE SAVEPOINT ") + RequestSavepoint)) {
        Exec(m_db, QStringLiteral("ROLLBACK TO SAVEPOINT ") + RequestSavepoint);
        Exec(m_db, QStringLiteral("RELEASE SAVEPOINT ") + RequestSavepoint);
    }
    if (m_joined) {
        // The batch goes on under the scope it was opened with (none: nothing is visible to it).
        m_error = ApplyCompanyScope(m_db, CurrentCompanyScope());
        return m_error.isEmpty();
    }
    if (m_db.commit())
        return true;
    m_error = ErrorText(m_db.lastError());
    WriteErrorLog(m_error + QStringLiteral("=commit"));
    m_db.rollback();
    return false;
}

} // namespace nemosa
