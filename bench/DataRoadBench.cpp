// The data road under load: opening a 1,000-row query into a slot and sending 1,000 changed rows
// back through GlobalTable(), each against its floor (the same work done directly on the connection
// in the same run), on SQLite and (when NEMOSA_TEST_PG names a server, e.g. under
// scripts/with-postgres.sh) on PostgreSQL; the change request with one transaction and with one
// autocommit per statement.
#include "common/Session.h"
#include "bench/BenchDatabases.h"
#include "data/ConnectionPool.h"
#include "data/DataSetSlots.h"
#include "data/TMidServerService.h"
#include "data/TQZTable.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace nemosa;

namespace {

// Both the number of rows inserted and the count each benchmark checks for.
constexpr int Rows = 1000;
// The one slot used by both the open and the apply benchmarks.
constexpr int Slot = 51;
const QString SelectSql = QStringLiteral("select * from t_bench where comp_cd = '001' order by emp_cd");

using Backend = bench::BenchDatabase;

void Exec(const QString& connText, const QString& sql) {
    bench::ExecOn(connText, sql);
}

// Recreates t_bench on each call; `realType` is the column type for the money columns.
void Fill(const QString& connText, const QString& realType) {
    Exec(connText, QStringLiteral("drop table if exists t_bench"));
    Exec(connText, QStringLiteral("create table t_bench (comp_cd varchar(10) not null, emp_cd varchar(10) not null, "
                                  "emp_nm varchar(50), dept varchar(50), dt_ipsa varchar(10), pay %1, kb01 %1, "
                                  "kb02 %1, kb03 %1, kong01 %1, cnt integer, state_chk integer default 0, "
                                  "primary key (comp_cd, emp_cd))")
                       .arg(realType));
    auto h = ConnectionPool::Acquire(connText);
    // All inserts share one transaction.
    h.db.transaction();
    QSqlQuery q(h.db);
    q.prepare(QStringLiteral("insert into t_bench values ('001', ?, ?, '관리부', '2020-03-02', ?, ?, ?, ?, ?, ?, 0)"));
    for (int i = 0; i < Rows; ++i) {
        q.addBindValue(QStringLiteral("E%1").arg(i, 4, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("사원%1").arg(i));
        // pay differs per row, 2,090,000 plus the row number; the other money columns are the same
        // in every row.
        q.addBindValue(2090000.0 + i);
        q.addBindValue(2090000.0);
        q.addBindValue(125000.5);
        q.addBindValue(0.0);
        q.addBindValue(94050.0);
        // cnt runs from 0 to 6.
        q.addBindValue(i % 7);
        q.exec();
    }
    h.db.commit();
}

// Both session connection texts point at the backend, so GlobalTable() works on it.
void Use(const Backend& b) {
    Session().StoredConnText = b.connText;
    Session().ConnectionText = b.connText;
}

void BM_Open(benchmark::State& state, Backend b) {
    Use(b);
    for (auto _ : state) {
        // No model is passed, so the rows land only in the slot.
        GlobalTable().TableRead(SelectSql, QStringLiteral("t_bench"), nullptr, Slot);
        if (AdoSets().at(Slot)->RecordCount() != Rows)
            state.SkipWithError("open did not bring every row");
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

void BM_Apply(benchmark::State& state, Backend b, bool oneTransaction) {
    Use(b);
    TMidServerService::SetApplyInOneTransaction(oneTransaction);
    // Counts on across runs and repetitions: every apply changes every row.
    static int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The read and the edits are left out of the measured time; only FuncSave is timed.
        GlobalTable().TableRead(SelectSql, QStringLiteral("t_bench"), nullptr, Slot);
        DataSet& ds = *AdoSets().at(Slot);
        ++round;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            // For round 3, pay becomes 2,000,003 and the name "사원 3".
            ds.SetValue(QStringLiteral("pay"), 2000000.0 + round);
            ds.SetValue(QStringLiteral("emp_nm"), QStringLiteral("사원 %1").arg(round));
            ds.Post();
        }
        state.ResumeTiming();
        // The key fields match the table's primary key, comp_cd and emp_cd.
        GlobalTable().FuncSave(Slot, SelectSql, QStringLiteral("comp_cd;emp_cd"), QStringLiteral("t_bench"), 1);
    }
    TMidServerService::SetApplyInOneTransaction(true);
    state.SetItemsProcessed(state.iterations() * Rows);
}

// The floor of an open: the same query read row by row on the same connection, values kept.
void BM_OpenFloor(benchmark::State& state, Backend b) {
    // One connection is taken for the whole benchmark, outside the timed loop.
    auto h = ConnectionPool::Acquire(b.connText);
    for (auto _ : state) {
        QSqlQuery q(h.db);
        // Forward-only, so the driver need not keep rows for going back.
        q.setForwardOnly(true);
        q.exec(SelectSql);
        QList<QVariantList> rows;
        const int columns = q.record().count();
        while (q.next()) {
            QVariantList row;
            row.reserve(columns);
            for (int i = 0; i < columns; ++i)
                row.append(q.value(i));
            rows.append(row);
        }
        if (rows.size() != Rows)
            state.SkipWithError("floor did not read every row");
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

// The floor of an apply: one prepared update of every column, bound per row, in one transaction.
void BM_ApplyFloor(benchmark::State& state, Backend b) {
    auto h = ConnectionPool::Acquire(b.connText);
    static int round = 0;
    for (auto _ : state) {
        ++round;
        h.db.transaction();
        QSqlQuery q(h.db);
        // Every column is set, the keys included, bound by position to 13 placeholders.
        q.prepare(QStringLiteral("update t_bench set comp_cd = ?, emp_cd = ?, emp_nm = ?, dept = ?, dt_ipsa = ?, "
                                 "pay = ?, kb01 = ?, kb02 = ?, kb03 = ?, kong01 = ?, cnt = ? "
                                 "where comp_cd = ? and emp_cd = ?"));
        for (int i = 0; i < Rows; ++i) {
            const QString emp = QStringLiteral("E%1").arg(i, 4, 10, QLatin1Char('0'));
            const QVariantList values{QStringLiteral("001"), emp, QStringLiteral("사원 %1").arg(round),
                                      QStringLiteral("관리부"), QStringLiteral("2020-03-02"), 2000000.0 + round,
                                      2090000.0, 125000.5, 0.0, 94050.0, qlonglong(i % 7), QStringLiteral("001"), emp};
            for (int k = 0; k < values.size(); ++k)
                q.bindValue(k, values[k]);
            q.exec();
        }
        h.db.commit();
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

void RegisterAll(const QList<Backend>& backends) {
    // SQLite gets "real" and PostgreSQL "double precision"; every backend is filled before any
    // benchmark is registered.
    for (const Backend& b : backends)
        Fill(b.connText, b.name == QStringLiteral("SQLite") ? QStringLiteral("real") : QStringLiteral("double precision"));
    for (const Backend& b : backends) {
        // Names carry the backend, e.g. "Open1000Rows/SQLite".
        benchmark::RegisterBenchmark(("Open1000Rows/" + b.name.toStdString()).c_str(), BM_Open, b)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Open1000Rows/Floor/" + b.name.toStdString()).c_str(), BM_OpenFloor, b)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Apply1000Rows/Floor/" + b.name.toStdString()).c_str(), BM_ApplyFloor, b)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Apply1000Rows/OneTransaction/" + b.name.toStdString()).c_str(), BM_Apply, b,
                                     true)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Apply1000Rows/AutocommitEach/" + b.name.toStdString()).c_str(), BM_Apply, b,
                                     false)
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv) {
    // "nemosa_bench" is the PostgreSQL database created and dropped for this run.
    return bench::RunOnBenchDatabases(argc, argv, QStringLiteral("nemosa_bench"), RegisterAll);
}
