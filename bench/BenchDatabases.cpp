/*
 * Sets up the databases the benchmarks run on and the shared main that runs them.
 * RunOnBenchDatabases creates the application and sends messages to a scripted service. It then
 * gets the list of databases from BenchDatabases, lets the caller register benchmarks on them and
 * runs them. Afterwards it prints any messages collected, clears the slot tables and drops the
 * PostgreSQL database. BenchDatabases yields SQLite in every case and adds PostgreSQL only when
 * NEMOSA_TEST_PG is set; InsertEmployees fills a company's employees for the benchmarks.
 */
#include "bench/BenchDatabases.h"

#include "app/BuiltInProcedures.h"
#include "common/MessageServiceGuard.h"
#include "common/ScriptedMessageService.h"
#include "data/ConnectionPool.h"
#include "data/DataSetSlots.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

namespace nemosa::bench {

void ExecOn(const QString& connText, const QString& sql) {
    auto h = ConnectionPool::Acquire(connText);
    QSqlQuery q(h.db);
    // A failed statement is printed together with the driver's error, and the caller carries on.
    if (!q.exec(sql))
        std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(q.lastError().text()));
}

void InsertEmployees(QSqlQuery& emp, QSqlQuery& pay, int employees,
                     const std::function<void(const QString& code, bool hourly)>& after) {
    const QString types[3] = {QStringLiteral("월급제"), QStringLiteral("연봉제"), QStringLiteral("시급제")};
    for (int i = 1; i <= employees; ++i) {
        // The code is E plus five digits, e.g. employee 12 becomes "E00012".
        const QString code = QStringLiteral("E%1").arg(i, 5, 10, QLatin1Char('0'));
        // The pay type follows i % 3, so employee 1 is on annual salary, 2 is hourly and 3 is
        // salaried.
        const int type = i % 3;
        emp.addBindValue(code);
        emp.addBindValue(QStringLiteral("직원%1").arg(i));
        emp.addBindValue(types[type]);
        emp.addBindValue(type == 2 ? 10000.0 : type == 1 ? 30000000.0
                                                         : 2500000.0);
        if (!emp.exec())
            std::fprintf(stderr, "%s\n", qPrintable(emp.lastError().text()));
        pay.addBindValue(code);
        if (!pay.exec())
            std::fprintf(stderr, "%s\n", qPrintable(pay.lastError().text()));
        // `after` is optional; hourly means type 2.
        if (after)
            after(code, type == 2);
    }
}

QList<BenchDatabase> BenchDatabases(const QTemporaryDir& dir, const QString& pgName) {
    // The data service answers the program's own procedures, as where the programs start it.
    InstallBuiltInProcedures();
    QList<BenchDatabase> out;
    out.append({QStringLiteral("SQLite"),
                QStringLiteral("Provider=SQLite;Data Source=") + dir.filePath(QStringLiteral("bench.db"))});
    const QString pg = qEnvironmentVariable("NEMOSA_TEST_PG");
    if (pg.isEmpty()) {
        std::fprintf(stderr, "NEMOSA_TEST_PG is not set: PostgreSQL left out (run under scripts/with-postgres.sh)\n");
        return out;
    }
    // Dropped before it is created, so each run starts from an empty database.
    ExecOn(pg, QStringLiteral("drop database if exists ") + pgName);
    ExecOn(pg, QStringLiteral("create database ") + pgName);
    QString text = pg;
    // The new database is reached by swapping the catalog in the connection text; if the text has
    // no "Initial Catalog=postgres", it is left as it was.
    text.replace(QStringLiteral("Initial Catalog=postgres"), QStringLiteral("Initial Catalog=") + pgName);
    out.append({QStringLiteral("PostgreSQL"), text});
    return out;
}

void DropBenchDatabases(const QString& pgName) {
    // Pooled connections are closed before the drop so none stays open on the database, and closed
    // again afterwards.
    ConnectionPool::CloseAll();
    const QString pg = qEnvironmentVariable("NEMOSA_TEST_PG");
    if (pg.isEmpty())
        return;
    ExecOn(pg, QStringLiteral("drop database if exists ") + pgName);
    ConnectionPool::CloseAll();
}

int RunOnBenchDatabases(int argc, char** argv, const QString& pgName,
                        const std::function<void(const QList<BenchDatabase>&)>& registerAll) {
    QCoreApplication app(argc, argv);
    // Lives until return, so the SQLite file stays for the whole run.
    QTemporaryDir dir;
    ScriptedMessageService messages;
    // The scripted service takes the messages for as long as the guard is in scope.
    MessageServiceGuard guard(&messages);
    registerAll(BenchDatabases(dir, pgName));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!messages.texts().isEmpty())
        std::fprintf(stderr, "messages during the run: %s\n", qPrintable(messages.texts().join(QStringLiteral(" | "))));
    // The slot tables are cleared before the databases are dropped.
    AdoSets().clear();
    LayoutSets().clear();
    DropBenchDatabases(pgName);
    return 0;
}

} // namespace nemosa::bench
