#pragma once

#include <QList>
#include <QString>

#include <functional>

class QSqlQuery;

class QTemporaryDir;

// The databases a benchmark runs on: SQLite in a temporary folder, and PostgreSQL when the benchmark
// runs under scripts/with-postgres.sh (NEMOSA_TEST_PG).
namespace nemosa::bench {

struct BenchDatabase {
    QString name;
    QString connText;
};

/// Runs one statement on a pooled connection; a failure is printed, not fatal.
void ExecOn(const QString& connText, const QString& sql);

/// Registers the built-in procedures; SQLite "bench.db" in `dir`, and a fresh database `pgName` on the server of NEMOSA_TEST_PG when set.
QList<BenchDatabase> BenchDatabases(const QTemporaryDir& dir, const QString& pgName);

/// Inserts the employees of a generated company through two prepared statements: `emp` binds code,
/// name, pay type and payment; `pay` binds the code. A third each are salaried (2,500,000), annual
/// salary (30,000,000) and hourly (10,000). `after` runs after each employee with its code and whether
/// it is paid by the hour.
void InsertEmployees(QSqlQuery& emp, QSqlQuery& pay, int employees,
                     const std::function<void(const QString& code, bool hourly)>& after = {});

/// Closes the pooled connections and drops `pgName` again.
void DropBenchDatabases(const QString& pgName);

/// The whole `main` of a benchmark on the bench databases: a core application, scripted messages (any
/// message shown during the run is printed at the end), the databases of `pgName`, `registerAll` to
/// register the benchmarks on them, the run, and the databases dropped again.
int RunOnBenchDatabases(int argc, char** argv, const QString& pgName,
                        const std::function<void(const QList<BenchDatabase>&)>& registerAll);

} // namespace nemosa::bench
