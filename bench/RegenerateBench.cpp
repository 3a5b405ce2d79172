// The company-wide regeneration of wage structures for generated companies of 300, 1,000 and 6,000
// employees, without the pause after each employee (as the batch command runs it), on SQLite and
// (when NEMOSA_TEST_PG names a server, e.g. under scripts/with-postgres.sh) on PostgreSQL.
#include "common/Session.h"
#include "bench/BenchDatabases.h"
#include "data/ConnectionPool.h"
#include "data/DataSetSlots.h"
#include "employees/slots/RegenerateAllStructures.h"

#include <QSqlError>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using Backend = nemosa::bench::BenchDatabase;

// Forwards to bench::ExecOn.
void Exec(const QString& connText, const QString& sql) {
    nemosa::bench::ExecOn(connText, sql);
}

// A company C001 of `employees` monthly-paid employees of the three work types.
void Fill(const QString& connText, int employees) {
    // Both connection texts are set, so any code under test that reads either one reaches this
    // database.
    nemosa::Session().StoredConnText = connText;
    nemosa::Session().ConnectionText = connText;
    // Only these four tables are emptied, pay structures before employees, so a size never sees
    // the employees of the previous size.
    for (const char* t : {"hx_emppay", "hx_emp", "hx_payitem", "hx_comp"})
        Exec(connText, QStringLiteral("delete from %1").arg(QLatin1String(t)));
    auto h = nemosa::ConnectionPool::Acquire(connText);
    h.db.transaction();
    QSqlQuery q(h.db);
    q.exec(QStringLiteral("insert into hx_comp (comp_cd, comp_nm, is40, is41, is44, is411, state_chk) "
                          "values ('C001', '노무상사', '40시간', '무급휴무', '1.5', '1', 0)"));
    q.exec(QStringLiteral("insert into hx_payitem (comp_cd, kb01, iskb09, state_chk) values ('C001', '기본급', 'YES', 0)"));
    q.prepare(QStringLiteral(
        "insert into hx_emp (comp_cd, emp_cd, emp_nm, knro_type, knro_type1, payment, td1_begin, td1_end, "
        "td1_hyu, ts1_begin, ts1_end, ts1_hyu, is42, hal_rate1, hal_rate2, hal_rate3, hal_rate4, hal_rate5, "
        "knro_ya, isauto, div_tae, state_chk) values ('C001', ?, ?, ?, '월급제', 2500000, '09:00', '18:00', "
        "'01:00', '09:00', '13:00', '00:00', '매주', '1.5', '1.5', '1.5', '0.5', '1', 1, 'YES', '재직', 0)"));
    // The work type is types[i % 3]. So employee 1 gets the second type, 2 the third and 3 the
    // first. For 300 employees that gives 100 of each.
    const QString types[3] = {QStringLiteral("상근제"), QStringLiteral("2교대제"), QStringLiteral("3교대제")};
    for (int i = 1; i <= employees; ++i) {
        // Codes are padded to four digits; for example, 7 becomes "0007", and 6000 still fits.
        q.addBindValue(QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("직원%1").arg(i));
        q.addBindValue(types[i % 3]);
        q.exec();
    }
    h.db.commit();
}

// A wait of 0 ms drops the pause after each employee, as the batch command runs it.
nemosa::RegenerationOptions Batch() {
    nemosa::RegenerationOptions o;
    o.waitMs = 0;
    return o;
}

// One company-wide regeneration of C001. The run counts as failed unless `ok` is set and every
// employee was regenerated. For example, 999 of 1000 marks the benchmark skipped, though the
// calling loop continues.
void Run(benchmark::State& state, int employees) {
    const nemosa::RegenerationSummary s = nemosa::RegenerateAllStructures(QStringLiteral("C001"), Batch());
    if (!s.ok || s.regenerated != employees)
        state.SkipWithError("regeneration failed");
}

// Every employee without a pay-structure row: each row is created, computed and inserted.
void BM_RegenerateNewRows(benchmark::State& state, Backend b) {
    const int employees = int(state.range(0));
    Fill(b.connText, employees);
    for (auto _ : state) {
        state.PauseTiming();
        Exec(b.connText, QStringLiteral("delete from hx_emppay"));
        state.ResumeTiming();
        Run(state, employees);
    }
    state.SetItemsProcessed(state.iterations() * employees);
}

// Every employee with a stored row: each row is recomputed and updated.
void BM_RegenerateStoredRows(benchmark::State& state, Backend b) {
    const int employees = int(state.range(0));
    Fill(b.connText, employees);
    Run(state, employees);
    for (auto _ : state)
        Run(state, employees);
    state.SetItemsProcessed(state.iterations() * employees);
}

// Each backend gets both benchmarks at 300, 1000 and 6000 employees. These registrations set no
// fixed iteration count, so the library chooses it.
void RegisterAll(const QList<Backend>& backends) {
    for (const Backend& b : backends) {
        benchmark::RegisterBenchmark(("RegenerateNewRows/" + b.name.toStdString()).c_str(), BM_RegenerateNewRows, b)
            ->Arg(300)
            ->Arg(1000)
            ->Arg(6000)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("RegenerateStoredRows/" + b.name.toStdString()).c_str(), BM_RegenerateStoredRows, b)
            ->Arg(300)
            ->Arg(1000)
            ->Arg(6000)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

} // namespace

// Delegates to RunOnBenchDatabases under its own database name.
int main(int argc, char** argv) {
    return nemosa::bench::RunOnBenchDatabases(argc, argv, QStringLiteral("nemosa_regen_bench"), RegisterAll);
}
