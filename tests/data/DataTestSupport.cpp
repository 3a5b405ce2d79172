/*
 * Gives each test a database of its own. SQLite tests get a copy of the template file in a
 * temporary folder. PostgreSQL tests get a fresh database cloned from a migrated template database
 * on the server named by NEMOSA_TEST_PG. The constructor closes pooled connections, prepares the
 * database, resets the session, points both session connection texts at it and clears the dataset
 * slots; the destructor clears the slots, closes the pool and drops the PostgreSQL database.
 * Server maintenance goes through short-lived named QSqlDatabase connections outside the pool;
 * exec and rows go through the pool and turn errors into test failures.
 */
#include "tests/data/DataTestSupport.h"

#include "common/Session.h"
#include "data/ConnectionPool.h"
#include "data/DataSetSlots.h"
#include "data/SqlDialect.h"
#include "data/TQZTable.h"
#include "tests/support/TemplateDatabase.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <atomic>
#include <exception>

namespace nemosa::test {

namespace {

// The PostgreSQL database every test database is created from: the schema migrated once per server
// (so once per run of scripts/with-postgres.sh). Its name follows the content of the SQLite template,
// so a changed schema gets a template of its own on a server that outlives a build. Test processes
// running side by side take turns through an advisory lock. Empty (with a failure) when it cannot be made.
QString PostgresTemplate(const QString& adminText) {
    // Cached for the whole process. It is set only on success, so after a failure the next test
    // tries again.
    static QString made;
    if (!made.isEmpty())
        return made;
    QFile file(TemplateDatabaseFile());
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no template database " << file.fileName().toStdString();
        return QString();
    }
    // The name takes the first 16 hex digits of the SHA-1 of the template file's bytes.
    const QString name = QStringLiteral("nemosa_tpl_") +
                         QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex().left(16));
    const ConnectionSettings conn = ParseConnectionText(adminText);
    const SqlDialect& dialect = SqlDialect::For(conn.backend);
    const QString lockName = QStringLiteral("nemosa-template-lock");
    QString failure;
    {
        QSqlDatabase admin = QSqlDatabase::addDatabase(dialect.driverName(), lockName);
        dialect.configure(admin, conn);
        if (!admin.open()) {
            failure = admin.lastError().text();
        } else {
            QSqlQuery q(admin);
            // The lock is held across the existence check, the build and the rename, so only one
            // process builds a given template.
            q.exec(QStringLiteral("SELECT pg_advisory_lock(1201)"));
            q.exec(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = '%1'").arg(name));
            if (!q.next()) {
                // The database is built under a temporary name and renamed only when complete, so
                // a half-built one never carries the final name; a leftover from an interrupted
                // build is dropped first.
                const QString building = name + QStringLiteral("_b");
                q.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + building);
                if (!q.exec(QStringLiteral("CREATE DATABASE ") + building)) {
                    failure = q.lastError().text();
                } else {
                    QString text = adminText;
                    // This relies on the admin text naming exactly "Initial Catalog=postgres";
                    // otherwise the text is left unchanged.
                    text.replace(QStringLiteral("Initial Catalog=postgres"), QStringLiteral("Initial Catalog=") + building);
                    try {
                        ConnectionPool::Acquire(text); // migrates the schema
                    } catch (const std::exception& e) {
                        failure = QString::fromStdString(e.what());
                    }
                    // Pooled connections to the building database are closed before the rename,
                    // since PostgreSQL refuses to rename a database that has open sessions.
                    ConnectionPool::CloseAll();
                    if (failure.isEmpty() && !q.exec(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(building, name)))
                        failure = q.lastError().text();
                }
            }
            // Runs whether or not the build failed, so other waiting processes are released.
            q.exec(QStringLiteral("SELECT pg_advisory_unlock(1201)"));
            admin.close();
        }
    }
    QSqlDatabase::removeDatabase(lockName);
    if (!failure.isEmpty()) {
        ADD_FAILURE() << "cannot make the PostgreSQL template database: " << failure.toStdString();
        return QString();
    }
    made = name;
    return made;
}

// Statements on the server's maintenance database through a connection of its own: the pooled road
// would migrate the schema into that database, and test processes running side by side would race there.
// The text of the first refusal, empty when every statement ran.
QString AdminExec(const QString& adminText, const QStringList& statements) {
    // Gives each admin connection a name unique within the process, so calls never reuse a
    // registered connection.
    static std::atomic<int> counter{0};
    const QString name = QStringLiteral("nemosa-test-admin-%1").arg(++counter);
    const ConnectionSettings conn = ParseConnectionText(adminText);
    const SqlDialect& dialect = SqlDialect::For(conn.backend);
    QString failure;
    {
        QSqlDatabase admin = QSqlDatabase::addDatabase(dialect.driverName(), name);
        dialect.configure(admin, conn);
        if (!admin.open()) {
            failure = admin.lastError().text();
        } else {
            QSqlQuery q(admin);
            // Stops at the first refused statement and skips the rest, so the returned text is
            // that statement's error.
            for (const QString& sql : statements) {
                if (!q.exec(sql)) {
                    failure = q.lastError().text();
                    break;
                }
            }
            q.finish();
            admin.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return failure;
}

} // namespace

TestDatabase::TestDatabase(schema::Backend backend) : m_backend(backend) {
    // Drops any pooled connection left from an earlier test before the session is pointed at a new
    // database.
    ConnectionPool::CloseAll();
    if (backend == schema::Backend::Sqlite) {
        CopyTemplateDatabase(m_dir.filePath(QStringLiteral("test.db")));
        m_connText = QStringLiteral("Provider=SQLite;Data Source=") + m_dir.filePath(QStringLiteral("test.db"));
    } else if (backend == schema::Backend::Postgres) {
        m_adminText = qEnvironmentVariable("NEMOSA_TEST_PG");
        if (m_adminText.isEmpty()) {
            m_skip = QStringLiteral("NEMOSA_TEST_PG is not set: run the tests through scripts/with-postgres.sh "
                                    "to include PostgreSQL");
            // Where the server is required (CI), its absence fails the test. The failure is fatal, so the
            // test body does not run against the missing database.
            if (PostgresRequired())
                [this] { FAIL() << m_skip.toStdString() << " (NEMOSA_REQUIRE_PG is set)"; }();
            // Returning here leaves m_connText empty, so available() is false and
            // NEMOSA_REQUIRE_DB skips the test.
            return;
        }
        static std::atomic<int> counter{0};
        // The process id and a per-process counter keep names apart across parallel processes and
        // across tests in one process, for example nemosa_t4242_1 and then nemosa_t4242_2.
        m_dbName = QStringLiteral("nemosa_t%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
        const QString templateName = PostgresTemplate(m_adminText);
        // PostgresTemplate has already recorded the failure; the empty connection text marks the
        // database unavailable.
        if (templateName.isEmpty())
            return;
        // A leftover of the same name is dropped first, then the database is cloned from the
        // template.
        if (const QString failure =
                AdminExec(m_adminText, {QStringLiteral("DROP DATABASE IF EXISTS ") + m_dbName,
                                        QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(m_dbName, templateName)});
            !failure.isEmpty()) {
            ADD_FAILURE() << failure.toStdString();
            return;
        }
        ConnectionPool::CloseAll();
        m_connText = m_adminText;
        // The same catalog swap as for the template, here pointing at the per-test database.
        m_connText.replace(QStringLiteral("Initial Catalog=postgres"), QStringLiteral("Initial Catalog=") + m_dbName);
    } else {
        m_skip = QStringLiteral("SQL Server is not available on this machine");
        return;
    }
    // The session is reset before the connection texts are set, and the slot tables and ReturnStr
    // are emptied, so no state from an earlier test reaches this one.
    ResetSession();
    Session().StoredConnText = m_connText;
    Session().ConnectionText = m_connText;
    AdoSets().clear();
    LayoutSets().clear();
    GlobalTable().ReturnStr.clear();
}

TestDatabase::~TestDatabase() {
    // The slots are cleared before the pool closes, so no dataset keeps using a pooled connection.
    // The database is dropped last, since PostgreSQL refuses to drop a database that still has
    // connections.
    AdoSets().clear();
    LayoutSets().clear();
    ConnectionPool::CloseAll();
    // m_dbName is set only on the PostgreSQL path, even when creation later failed; IF EXISTS
    // covers that case.
    if (!m_dbName.isEmpty()) {
        AdminExec(m_adminText, {QStringLiteral("DROP DATABASE IF EXISTS ") + m_dbName});
    }
    ResetSession();
}

void TestDatabase::exec(const QString& sql) const {
    auto h = ConnectionPool::Acquire(m_connText);
    QSqlQuery q(h.db);
    if (!q.exec(sql))
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

QStringList TestDatabase::rows(const QString& sql) const {
    auto h = ConnectionPool::Acquire(m_connText);
    QSqlQuery q(h.db);
    QStringList out;
    if (!q.exec(sql)) {
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return out;
    }
    while (q.next()) {
        QStringList cols;
        for (int i = 0; i < q.record().count(); ++i)
            cols.append(q.value(i).isNull() ? QString() : q.value(i).toString());
        out.append(cols.join(u'|'));
    }
    return out;
}

QString TestDatabase::realType() const {
    return m_backend == schema::Backend::Postgres ? QStringLiteral("double precision") : QStringLiteral("real");
}

void CreateEmpTable(const TestDatabase& db) {
    // The pay column uses the backend's floating type, so the same statement works on SQLite and
    // PostgreSQL.
    db.exec(QStringLiteral("create table t_emp (comp_cd varchar(10) not null, emp_cd varchar(10) not null, "
                           "emp_nm varchar(50), pay %1, cnt integer, state_chk integer default 0, "
                           "primary key (comp_cd, emp_cd))")
                .arg(db.realType()));
}

// Supplies readable suffixes for parameterised test names; "unknown" covers any value outside the
// listed enumerators.
std::string BackendName(const ::testing::TestParamInfo<schema::Backend>& info) {
    switch (info.param) {
    case schema::Backend::Sqlite: return "SQLite";
    case schema::Backend::Postgres: return "PostgreSQL";
    case schema::Backend::SqlServer: return "SqlServer";
    }
    return "unknown";
}

} // namespace nemosa::test
