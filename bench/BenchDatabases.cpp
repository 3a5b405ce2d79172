#include "bench/BenchDatabases.h"

#include "data/ConnectionPool.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

namespace nemosa::bench {

void ExecOn(const QString& connText, const QString& sql) {
    auto h = ConnectionPool::Acquire(connText);
    QSqlQuery q(h.db);
    if (!q.exec(sql))
        std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(q.lastError().text()));
}

QList<BenchDatabase> BenchDatabases(const QTemporaryDir& dir, const QString& pgName) {
    QList<BenchDatabase> out;
    out.append({QStringLiteral("SQLite"),
                QStringLiteral("Provider=SQLite;Data Source=") + dir.filePath(QStringLiteral("bench.db"))});
    const QString pg = qEnvironmentVariable("NEMOSA_TEST_PG");
    if (pg.isEmpty()) {
        std::fprintf(stderr, "NEMOSA_TEST_PG is not set: PostgreSQL left out (run under scripts/with-postgres.sh)\n");
        return out;
    }
    ExecOn(pg, QStringLiteral("drop database if exists ") + pgName);
    ExecOn(pg, QStringLiteral("create database ") + pgName);
    QString text = pg;
    text.replace(QStringLiteral("Initial Catalog=postgres"), QStringLiteral("Initial Catalog=") + pgName);
    out.append({QStringLiteral("PostgreSQL"), text});
    return out;
}

void DropBenchDatabases(const QString& pgName) {
    ConnectionPool::CloseAll();
    const QString pg = qEnvironmentVariable("NEMOSA_TEST_PG");
    if (pg.isEmpty())
        return;
    ExecOn(pg, QStringLiteral("drop database if exists ") + pgName);
    ConnectionPool::CloseAll();
}

} // namespace nemosa::bench
