// The full pay generation of a month (read the month once, compute every row, replace the month in
// one transaction) for 1,000 and 6,000 employees, on SQLite and (when NEMOSA_TEST_PG names a server,
// e.g. under scripts/with-postgres.sh) on PostgreSQL. A third of the employees are hourly earners
// with 20 attendance days each.
#include "common/Session.h"
#include "bench/BenchDatabases.h"
#include "data/ConnectionPool.h"
#include "data/DataSetSlots.h"
#include "payroll/slots/PayMonthGeneration.h"

#include <QSqlError>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace nemosa;

namespace {

using Backend = bench::BenchDatabase;

// Forwards to bench::ExecOn, so every statement in this file reaches the backend through the same
// helper as the other benchmarks.
void Exec(const QString& connText, const QString& sql) {
    bench::ExecOn(connText, sql);
}

// Builds company C001, its pay-item names and `employees` staff, all inside one transaction on a
// pooled connection. The thousands of employee, pay and attendance inserts therefore commit
// together instead of one by one.
void Fill(const QString& connText, int employees) {
    auto h = ConnectionPool::Acquire(connText);
    h.db.transaction();
    QSqlQuery q(h.db);
    q.exec(QStringLiteral("insert into hx_comp (comp_cd, comp_nm, is43, state_chk) values ('C001', '노무상사', 'YES', 0)"));
    q.exec(QStringLiteral("insert into hx_payitem (comp_cd, kb01, kb08, kb09, iskb09, isbo09, kong01, kong06, state_chk) "
                          "values ('C001', '기본급', '주휴수당', '직책수당', 'YES', 'NO', '갑근세', '고용보험', 0)"));
    // The three statements are prepared once and bound positionally for each employee. The
    // placeholder order in each SQL text must match the order of the addBindValue calls.
    QSqlQuery emp(h.db), pay(h.db), day(h.db);
    emp.prepare(QStringLiteral("insert into hx_emp (comp_cd, emp_cd, emp_nm, knro_type1, knro_type3, payment, dt_ipsa, "
                               "isja, isseng, div_tae, state_chk) values ('C001', ?, ?, ?, '1/12', ?, '2020-03-02', "
                               "'YES', 'YES', '재직', 0)"));
    pay.prepare(QStringLiteral("insert into hx_emppay (comp_cd, emp_cd, div, sikb1, kb01, kb02, kb08, kb09, kong01, "
                               "kong02, kong03, kong04, kong05, kong06, state_chk) values ('C001', ?, '1', 10000, "
                               "1740000, 120000, 350000, 100000, 20000, 2000, 94050, 60610, 3970, 18810, 0)"));
    day.prepare(QStringLiteral("insert into hx_kntae (comp_cd, dt_mon, dt, emp_cd, emp_nm, div_kong, ki_time1, "
                               "ki_time2, ki_time3, state_chk) values ('C001', '2024-04', ?, ?, '', ?, 8, 0, 1, 0)"));
    // The hourly earners worked 20 days of April, one of them absent.
    bench::InsertEmployees(emp, pay, employees, [&day](const QString& code, bool hourly) {
        // Only hourly employees get attendance rows; the callback is called for every inserted
        // employee and returns at once for the others.
        if (!hourly)
            return;
        for (int d = 1; d <= 20; ++d) {
            // The day is padded to two digits. For example, d = 3 gives "2024-04-03", which falls
            // in the dt_mon value '2024-04' fixed in the statement.
            day.addBindValue(QStringLiteral("2024-04-%1").arg(d, 2, 10, QLatin1Char('0')));
            day.addBindValue(code);
            // Day 3 is the only row whose div_kong carries a value; the other 19 rows bind an
            // empty QString.
            day.addBindValue(d == 3 ? QStringLiteral("결근") : QString());
            day.exec();
        }
    });
    // A single commit covers every insert made since the transaction opened, including those run
    // inside the callback.
    h.db.commit();
}

// Each run first empties the six tables, so an argument size never sees rows left by the previous
// one. Pay and attendance rows go first, then pay structures and employees, then the items and the
// company. The table fill itself is not timed; only GeneratePayMonth inside the loop is.
void BM_GenerateMonth(benchmark::State& state, const Backend& b) {
    // The session is global and the process runs every backend in turn, so it is pointed at this
    // backend before any delete or insert.
    Session().ConnectionText = b.connText;
    Session().CurrentCompCode = QStringLiteral("C001");
    Exec(b.connText, QStringLiteral("delete from hx_pay"));
    Exec(b.connText, QStringLiteral("delete from hx_kntae"));
    Exec(b.connText, QStringLiteral("delete from hx_emppay"));
    Exec(b.connText, QStringLiteral("delete from hx_emp"));
    Exec(b.connText, QStringLiteral("delete from hx_payitem"));
    Exec(b.connText, QStringLiteral("delete from hx_comp"));
    const int employees = int(state.range(0));
    Fill(b.connText, employees);
    // The key names company C001, year "2024" and month "04", the same month as the attendance
    // rows Fill writes.
    const pay::PayMonthKey key{QStringLiteral("C001"), QStringLiteral("2024"), QStringLiteral("04"), QStringLiteral("급여")};
    pay::PayMonthOptions options;
    options.mode = pay::InsuranceMode::Automatic;
    // Every iteration generates the same month again. Because a generation replaces the month, the
    // second iteration works on the same row count as the first.
    for (auto _ : state) {
        const pay::PayMonthSummary s = pay::GeneratePayMonth(key, options);
        // A run counts only if every employee got a row. For example, 5999 generated of 6000 stops
        // the loop with "generation failed: … (5999 of 6000)".
        if (!s.ok || s.generated != employees) {
            state.SkipWithError(qPrintable(QStringLiteral("generation failed: %1 (%2 of %3)")
                                               .arg(s.error)
                                               .arg(s.generated)
                                               .arg(employees)));
            break;
        }
    }
    // With the fixed two iterations and 6000 employees, this reports 12000 items.
    state.SetItemsProcessed(state.iterations() * employees);
    // The data-set slots are emptied so that the next registered run does not start with sets left
    // by this one.
    AdoSets().clear();
    LayoutSets().clear();
}

// Registers two sizes for each backend. The iteration count is fixed at two because a single
// iteration is a whole month's generation, and real time is measured because most of the work
// happens in the database.
void RegisterAll(const QList<Backend>& backends) {
    for (const Backend& b : backends)
        for (int n : {1000, 6000})
            benchmark::RegisterBenchmark(("GeneratePayMonth/" + b.name.toStdString()).c_str(), BM_GenerateMonth, b)
                ->Arg(n)
                ->Iterations(2)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
}

} // namespace

// RunOnBenchDatabases receives the database name and RegisterAll, and its result becomes the exit
// code.
int main(int argc, char** argv) {
    return bench::RunOnBenchDatabases(argc, argv, QStringLiteral("nemosa_pay_bench"), RegisterAll);
}
