#pragma once

#include <QList>
#include <QString>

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

/// SQLite "bench.db" in `dir`, and a fresh database `pgName` on the server of NEMOSA_TEST_PG when set.
QList<BenchDatabase> BenchDatabases(const QTemporaryDir& dir, const QString& pgName);

/// Closes the pooled connections and drops `pgName` again.
void DropBenchDatabases(const QString& pgName);

} // namespace nemosa::bench
