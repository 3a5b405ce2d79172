#pragma once

#include "data/schema/Schema.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

namespace nemosa::test {

/// One empty database per test: a SQLite file in a temporary folder, or a fresh schema of the
/// PostgreSQL server named by NEMOSA_TEST_PG (skipped when that variable is missing).
class SchemaDatabaseTest : public ::testing::TestWithParam<schema::Backend> {
protected:
    void SetUp() override;
    void TearDown() override;

    schema::Backend backend() const { return GetParam(); }
    QSqlDatabase& db() { return m_db; }
    /// A second connection to the same database, set up the way the data layer sets one up.
    QSqlDatabase& secondConnection();

    /// Runs a statement; fails the test with the database's error when it is refused.
    void exec(const QString& sql);
    /// Runs a statement and tells whether the database accepted it.
    bool tryExec(const QString& sql, QString* error = nullptr);
    /// The first column of the first row of a query (invalid when there is no row).
    QVariant scalar(const QString& sql);

private:
    QSqlDatabase open(const QString& connectionName);

    QTemporaryDir m_dir;
    QString m_pgSchema;
    QStringList m_connectionNames;
    QSqlDatabase m_db;
    QSqlDatabase m_second;
};

/// Key=Value; pairs of a connection text such as
/// "Provider=PostgreSQL;Data Source=HOST;Port=PORT;Initial Catalog=DB;User ID=USER;Password=".
QString ConnectionValue(const QString& connectionText, const QString& key);

std::string BackendName(const ::testing::TestParamInfo<schema::Backend>& info);

} // namespace nemosa::test

namespace nemosa::schema {
/// Readable test names ("/Sqlite", "/Postgres") instead of the parameter's bytes.
inline void PrintTo(Backend backend, std::ostream* os) {
    *os << (backend == Backend::Postgres ? "Postgres" : backend == Backend::SqlServer ? "SqlServer"
                                                                                      : "Sqlite");
}
} // namespace nemosa::schema
