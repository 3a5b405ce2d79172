// Month-end of one company (attendance generated for the month, pay generated, closing check) for
// 300, 1,000 and 6,000 employees on SQLite and (when NEMOSA_TEST_PG names a server, e.g. under
// scripts/with-postgres.sh) on PostgreSQL. Each iteration starts from a month without attendance and
// pay. The counters give the seconds of the attendance and the pay step. The documents go to an
// in-process writer that writes nothing: the report program's own speed is measured on its side.
#include "bench/BenchDatabases.h"
#include "common/Session.h"
#include "data/ConnectionPool.h"
#include "data/DataSetSlots.h"
#include "payroll/monthend/MonthEnd.h"
#include "payroll/monthend/ReportProgram.h"

#include <QDate>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace nemosa;

namespace {

using Backend = bench::BenchDatabase;

// Reports every document as written without writing anything.
class NoDocuments : public monthend::ReportWriter {
public:
    monthend::ReportOutcome write(const QString&, const QString&) override { return {true, {}, {}}; }
};

void Run(QSqlQuery& q, const QString& sql) {
    if (!q.exec(sql))
        std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(q.lastError().text()));
}

// A company of `employees`: a third each salaried, annual salary and hourly; weekdays 09:00-18:00.
void Fill(const QString& connText, int employees) {
    // Each table is emptied, so repeated calls on the same database start over.
    for (const char* t : {"hx_pay", "hx_kntae", "hx_emppay", "hx_emp", "hx_payitem", "hx_cal", "hx_comp"})
        bench::ExecOn(connText, QStringLiteral("delete from ") + QLatin1String(t));
    auto h = ConnectionPool::Acquire(connText);
    h.db.transaction();
    QSqlQuery q(h.db);
    // One company row, C001, which the session and the month-end options both name.
    Run(q, QStringLiteral("insert into hx_comp (comp_cd, comp_nm, is40, is41, is44, is411, is43, knro_type3, dt_pay, "
                          "state_chk) values ('C001', '노무상사', '40시간', '무급휴무', '1.5', '8', 'YES', '0', '25', 0)"));
    Run(q, QStringLiteral("insert into hx_payitem (comp_cd, kb01, kb08, kb09, isbo09, kong01, kong02, kong03, kong04, "
                          "kong05, kong06, state_chk) values ('C001', '기본급', '주휴수당', '직책수당', 'NO', '갑근세', "
                          "'주민세', '국민연금', '건강보험', '장기요양보험', '고용보험', 0)"));
    static const char* letters[] = {"월", "화", "수", "목", "금", "토", "일"};
    // The month's 30 days: Sundays, Saturdays and weekdays each get their own calendar type.
    for (QDate d(2024, 4, 1); d.month() == 4; d = d.addDays(1)) {
        const int w = d.dayOfWeek();
        Run(q, QStringLiteral("insert into hx_cal (comp_cd, cal_cd, cal_week, cal_div, cal_mon, state_chk) values "
                              "('C001', '%1', '%2', '%3', '2024-04', 0)")
                   .arg(d.toString(QStringLiteral("yyyy-MM-dd")), QString::fromUtf8(letters[w - 1]),
                        w == 7 ? QStringLiteral("주휴일") : w == 6 ? QStringLiteral("무급휴무")
                                                                   : QStringLiteral("정상근무")));
    }
    // Both statements are prepared on the same connection, inside the open transaction.
    QSqlQuery emp(h.db), pay(h.db);
    emp.prepare(QStringLiteral("insert into hx_emp (comp_cd, emp_cd, emp_nm, knro_type, knro_type1, knro_type3, payment, "
                               "dt_ipsa, td1_begin, td1_end, td1_hyu, hal_rate1, hal_rate2, hal_rate3, hal_rate4, isja, "
                               "isseng, tax_auto, isprint, isauto, div_tae, state_chk) values ('C001', ?, ?, '상근제', ?, "
                               "'1/12', ?, '2020-03-02', '09:00', '18:00', '01:00', '1.5', '1.5', '1.5', '0.5', 'YES', "
                               "'YES', 'YES', 'Yes', 'YES', '재직', 0)"));
    pay.prepare(QStringLiteral("insert into hx_emppay (comp_cd, emp_cd, div, sikb1, kb01, kb08, kb09, kong01, kong06, "
                               "state_chk) values ('C001', ?, '1', 10000, 1740000, 350000, 100000, 20000, 18000, 0)"));
    // Fills the four placeholders of `emp` and the one of `pay` for each employee.
    bench::InsertEmployees(emp, pay, employees);
    h.db.commit();
}

void BM_MonthEnd(benchmark::State& state, const Backend& b) {
    Session().ConnectionText = b.connText;
    // Cleared so that only ConnectionText names the backend.
    Session().StoredConnText.clear();
    Session().CurrentCompCode = QStringLiteral("C001");
    const int employees = int(state.range(0));
    // Filled once per benchmark, before and outside the timed loop.
    Fill(b.connText, employees);
    NoDocuments documents;
    double attendance = 0, payroll = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Attendance, pay and the slot tables are cleared untimed, so each iteration starts from a
        // month without them.
        bench::ExecOn(b.connText, QStringLiteral("delete from hx_kntae"));
        bench::ExecOn(b.connText, QStringLiteral("delete from hx_pay"));
        AdoSets().clear();
        state.ResumeTiming();

        QElapsedTimer clock;
        clock.start();
        // The month-end starts in the attendance step, so the first step change closes its time.
        monthend::Step current = monthend::Step::Attendance;
        qint64 stepStart = 0;
        monthend::Options o;
        o.company = QStringLiteral("C001");
        o.month = QStringLiteral("2024-04");
        o.insurance = pay::InsuranceMode::Automatic;
        o.reports = &documents;
        o.progress = [&](const monthend::Progress& p) {
            // Only progress reports with index 0 are looked at.
            if (p.index != 0)
                return;
            // Seconds since the previous index-0 report; e.g. a change at 4,200 ms after the last
            // one adds 4.2 to the step being left.
            const double seconds = double(clock.elapsed() - stepStart) / 1000.0;
            if (current == monthend::Step::Attendance && p.step != current)
                attendance += seconds;
            if (current == monthend::Step::Payroll && p.step != current)
                payroll += seconds;
            current = p.step;
            stepStart = clock.elapsed();
        };
        const monthend::Summary s = monthend::RunMonthEnd(o);
        // One paid employee per employee is expected; otherwise the first eight summary lines
        // become the error and the loop stops.
        if (!s.ok() || s.paid != employees) {
            state.SkipWithError(qPrintable(monthend::SummaryLines(s).mid(0, 8).join(QStringLiteral(" / "))));
            break;
        }
    }
    // Each sum is divided by the number of iterations, giving the seconds per month-end.
    state.counters["attendance_s"] = benchmark::Counter(attendance, benchmark::Counter::kAvgIterations);
    state.counters["payroll_s"] = benchmark::Counter(payroll, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * employees);
    AdoSets().clear();
    // Slot tables cleared so the next benchmark starts without this one's sets.
    LayoutSets().clear();
}

void RegisterAll(const QList<Backend>& backends) {
    for (const Backend& b : backends)
        for (int n : {300, 1000, 6000})
            benchmark::RegisterBenchmark(("MonthEnd/" + b.name.toStdString()).c_str(), BM_MonthEnd, b)
                ->Arg(n)
                ->Iterations(n > 1000 ? 1 : 2)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
}

} // namespace

int main(int argc, char** argv) {
    // "nemosa_monthend_bench" is the PostgreSQL database created and dropped for this run.
    return bench::RunOnBenchDatabases(argc, argv, QStringLiteral("nemosa_monthend_bench"), RegisterAll);
}
