/*
 * Creates a uniquely named PostgreSQL role for the shared server, stores the company scope key and
 * installs the company policies, then sets the same key for this process and builds a connection
 * text that logs in as the role. The destructor unsets the key, closes every pooled connection,
 * and drops what the role owns before the role itself.
 */
#include "tests/data/ServerRoleFixture.h"

#include "data/CompanyIsolation.h"
#include "data/ConnectionPool.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <atomic>

namespace nemosa::test {

ServerRole::ServerRole(const TestDatabase& db) : m_db(db) {
    static std::atomic<int> counter{0};
    // The process id and a counter keep role names apart across parallel test processes and across
    // fixtures within one process.
    m_name = QStringLiteral("nemosa_srv_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
    QSqlDatabase owner = ConnectionPool::Acquire(db.connectionText()).db;
    for (const QString& error : {SetUpServerRole(owner, m_name, QStringLiteral("it's secret")),
                                 StoreCompanyScopeKey(owner, key()), InstallCompanyPolicies(owner, m_name)}) {
        if (!error.isEmpty()) {
            ADD_FAILURE() << error.toStdString();
            return;
        }
    }
    SetCompanyScopeKey(key());
    m_serverText = db.connectionText();
    m_serverText.replace(QStringLiteral("User ID=postgres"), QStringLiteral("User ID=") + m_name);
}

ServerRole::~ServerRole() {
    SetCompanyScopeKey(QByteArray());
    ConnectionPool::CloseAll();
    QSqlQuery q(ConnectionPool::Acquire(m_db.connectionText()).db);
    q.exec(QStringLiteral("DROP OWNED BY ") + m_name);
    q.exec(QStringLiteral("DROP ROLE IF EXISTS ") + m_name);
}

} // namespace nemosa::test
