#pragma once

#include "data/schema/Schema.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace nemosa::test {

/// A database of its own for one test: a SQLite file in a temporary folder, or a fresh PostgreSQL
/// database on the server NEMOSA_TEST_PG names (scripts/with-postgres.sh). Session().StoredConnText
/// and Session().ConnectionText point at it while it lives.
class TestDatabase {
public:
    explicit TestDatabase(schema::Backend backend);
    ~TestDatabase();
    bool available() const { return !m_connText.isEmpty(); }
    QString skipReason() const { return m_skip; }
    const QString& connectionText() const { return m_connText; }
    schema::Backend backend() const { return m_backend; }
    QString dir() const { return m_dir.path(); }

    /// Runs a statement; fails the test on an error.
    void exec(const QString& sql) const;
    /// The rows of a query, every value as text ("" for null), columns joined by "|".
    QStringList rows(const QString& sql) const;
    /// Column type names of this backend for the test tables.
    QString realType() const;

private:
    schema::Backend m_backend;
    QTemporaryDir m_dir;
    QString m_connText;
    QString m_adminText;
    QString m_dbName;
    QString m_skip;
};

/// The test table used by the data tests: t_emp(comp_cd, emp_cd, emp_nm, pay, cnt, state_chk),
/// key (comp_cd, emp_cd).
void CreateEmpTable(const TestDatabase& db);

/// The backend name for parameterised test names.
std::string BackendName(const ::testing::TestParamInfo<schema::Backend>& info);

} // namespace nemosa::test

/// Skips a test whose database is not available (PostgreSQL without NEMOSA_TEST_PG).
#define NEMOSA_REQUIRE_DB(db)                                \
    do {                                                     \
        if (!(db).available())                               \
            GTEST_SKIP() << (db).skipReason().toStdString(); \
    } while (0)
