#include "tests/data/DataTestSupport.h"

#include "common/Session.h"
#include "data/ConnectionPool.h"
#include "data/DataSetSlots.h"
#include "data/SqlDialect.h"
#include "data/TQZTable.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <atomic>

namespace nemosa::test {

TestDatabase::TestDatabase(schema::Backend backend) : m_backend(backend) {
    ConnectionPool::CloseAll();
    if (backend == schema::Backend::Sqlite) {
        m_connText = QStringLiteral("Provider=SQLite;Data Source=") + m_dir.filePath(QStringLiteral("test.db"));
    } else if (backend == schema::Backend::Postgres) {
        m_adminText = qEnvironmentVariable("NEMOSA_TEST_PG");
        if (m_adminText.isEmpty()) {
            m_skip = QStringLiteral("NEMOSA_TEST_PG is not set: run the tests through scripts/with-postgres.sh "
                                    "to include PostgreSQL");
            return;
        }
        static std::atomic<int> counter{0};
        m_dbName = QStringLiteral("nemosa_t%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
        {
            auto admin = ConnectionPool::Acquire(m_adminText);
            QSqlQuery q(admin.db);
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + m_dbName);
            if (!q.exec(QStringLiteral("CREATE DATABASE ") + m_dbName)) {
                ADD_FAILURE() << q.lastError().text().toStdString();
                return;
            }
        }
        ConnectionPool::CloseAll();
        m_connText = m_adminText;
        m_connText.replace(QStringLiteral("Initial Catalog=postgres"), QStringLiteral("Initial Catalog=") + m_dbName);
    } else {
        m_skip = QStringLiteral("SQL Server is not available on this machine");
        return;
    }
    ResetSession();
    Session().StoredConnText = m_connText;
    Session().ConnectionText = m_connText;
    AdoSets().clear();
    LayoutSets().clear();
    GlobalTable().ReturnStr.clear();
}

TestDatabase::~TestDatabase() {
    AdoSets().clear();
    LayoutSets().clear();
    ConnectionPool::CloseAll();
    if (!m_dbName.isEmpty()) {
        try {
            auto admin = ConnectionPool::Acquire(m_adminText);
            QSqlQuery(admin.db).exec(QStringLiteral("DROP DATABASE IF EXISTS ") + m_dbName);
        } catch (...) {
        }
        ConnectionPool::CloseAll();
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
    db.exec(QStringLiteral("create table t_emp (comp_cd varchar(10) not null, emp_cd varchar(10) not null, "
                           "emp_nm varchar(50), pay %1, cnt integer, state_chk integer default 0, "
                           "primary key (comp_cd, emp_cd))")
                .arg(db.realType()));
}

std::string BackendName(const ::testing::TestParamInfo<schema::Backend>& info) {
    switch (info.param) {
    case schema::Backend::Sqlite: return "SQLite";
    case schema::Backend::Postgres: return "PostgreSQL";
    case schema::Backend::SqlServer: return "SqlServer";
    }
    return "unknown";
}

} // namespace nemosa::test
