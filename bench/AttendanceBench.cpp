// Month generation of attendance for a company over a SQLite database (as `attendance generate`
// runs it), and the daily calculation alone.
#include "attendance/engine/KntaeDay.h"
#include "attendance/slots/KntaeBatch.h"
#include "common/Session.h"
#include "data/ConnectionPool.h"
#include "data/DataSetSlots.h"

#include <QCoreApplication>
#include <QDate>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Builds a SQLite database in a temporary folder with one company, one month's calendar and
// `employees` employees, and points the session at it.
class Database {
public:
    explicit Database(int employees) {
        // The file lies in m_dir, which is destroyed after the destructor body, so the pooled
        // connections are closed before the folder goes.
        m_text = QStringLiteral("Provider=SQLite;Data Source=") + m_dir.filePath(QStringLiteral("bench.db"));
        nemosa::Session().ConnectionText = m_text;
        nemosa::Session().CurrentCompCode = QStringLiteral("C001");
        auto h = nemosa::ConnectionPool::Acquire(m_text);
        // All inserts share one transaction, committed at the end.
        h.db.transaction();
        QSqlQuery q(h.db);
        q.exec(QStringLiteral("insert into hx_comp (comp_cd, comp_nm, is40, is41, is44, is411, state_chk) "
                              "values ('C001', '노무상사', '40시간', '무급휴무', '1.5', '8', 0)"));
        static const char* letters[] = {"월", "화", "수", "목", "금", "토", "일"};
        q.prepare(QStringLiteral("insert into hx_cal (comp_cd, cal_cd, cal_week, cal_div, cal_mon, state_chk) "
                                 "values ('C001', ?, ?, ?, '2024-07', 0)"));
        // Walks the month's 31 days; dayOfWeek gives 1 for Monday to 7 for Sunday, so letters[w -
        // 1] is that day's letter.
        for (QDate d(2024, 7, 1); d.month() == 7; d = d.addDays(1)) {
            const int w = d.dayOfWeek();
            q.addBindValue(d.toString(QStringLiteral("yyyy-MM-dd")));
            q.addBindValue(QString::fromUtf8(letters[w - 1]));
            // Sundays get one calendar type, Saturdays a second and all other days a third.
            q.addBindValue(w == 7 ? QStringLiteral("주휴일") : w == 6 ? QStringLiteral("초과근무")
                                                                      : QStringLiteral("정상근무"));
            q.exec();
        }
        q.prepare(QStringLiteral(
            "insert into hx_emp (comp_cd, emp_cd, emp_nm, knro_type, knro_type1, dt_ipsa, td1_begin, td1_end, "
            "td1_hyu, ts1_begin, ts1_end, ts1_hyu, td2a_begin, td2a_end, td2a_hyu, td3a_begin, td3a_end, td3a_hyu, "
            "hal_rate1, hal_rate2, hal_rate3, hal_rate4, div_tae, state_chk) values ('C001', ?, ?, ?, '시급제', "
            "'2020-01-01', '09:00', '18:00', '01:00', '09:00', '13:00', '00:00', '08:00', '20:00', '01:00', "
            "'22:00', '06:00', '01:00', '1.5', '1.5', '1.5', '0.5', '재직', 0)"));
        const QString types[3] = {QStringLiteral("상근제"), QStringLiteral("2교대제"), QStringLiteral("3교대제")};
        for (int i = 1; i <= employees; ++i) {
            // Codes are padded to four digits, e.g. employee 7 becomes "0007".
            q.addBindValue(QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')));
            q.addBindValue(QStringLiteral("직원%1").arg(i));
            // The work type cycles with i % 3: employee 1 gets types[1], 2 gets types[2], 3 gets
            // types[0].
            q.addBindValue(types[i % 3]);
            q.exec();
        }
        h.db.commit();
    }
    ~Database() {
        nemosa::AdoSets().clear();
        nemosa::LayoutSets().clear();
        nemosa::ConnectionPool::CloseAll();
    }
    // Empties hx_kntae so the next generation starts from a month without stored days.
    void dropMonth() {
        auto h = nemosa::ConnectionPool::Acquire(m_text);
        QSqlQuery(h.db).exec(QStringLiteral("delete from hx_kntae"));
    }

private:
    QTemporaryDir m_dir;
    QString m_text;
};

// A month without stored days: 31 days of every employee generated, calculated and inserted.
void BM_GenerateMonth(benchmark::State& state) {
    const int employees = int(state.range(0));
    Database db(employees);
    for (auto _ : state) {
        // The delete is kept out of the measured time.
        state.PauseTiming();
        db.dropMonth();
        state.ResumeTiming();
        const nemosa::KntaeBatchSummary s =
            nemosa::GenerateAttendanceMonth(QStringLiteral("C001"), QStringLiteral("2024-07"), QString(), true);
        // One added day per employee per day of the month is expected: 300 employees give 9,300
        // rows.
        if (!s.ok || s.added != employees * 31)
            state.SkipWithError("generation failed");
    }
    // Throughput is counted in employee-days.
    state.SetItemsProcessed(state.iterations() * employees * 31);
}
BENCHMARK(BM_GenerateMonth)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same month again: every day is stored, only the Sundays are looked at.
void BM_GenerateStoredMonth(benchmark::State& state) {
    const int employees = int(state.range(0));
    Database db(employees);
    // The first, unmeasured generation stores the whole month, so each timed run finds every day
    // already there.
    nemosa::GenerateAttendanceMonth(QStringLiteral("C001"), QStringLiteral("2024-07"), QString(), true);
    for (auto _ : state) {
        const nemosa::KntaeBatchSummary s =
            nemosa::GenerateAttendanceMonth(QStringLiteral("C001"), QStringLiteral("2024-07"), QString(), true);
        if (!s.ok || s.kept != employees * 31)
            state.SkipWithError("second run failed");
    }
}
BENCHMARK(BM_GenerateStoredMonth)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();

// The daily calculation of one night-shift day.
void BM_CalcDay(benchmark::State& state) {
    const nemosa::KntaeEmp emp{1.5, 1.5, 1.5, 0.5, QStringLiteral("무급")};
    const nemosa::KntaeComp comp{QStringLiteral("40시간"), QStringLiteral("무급휴무"), QStringLiteral("8"),
                                 QStringLiteral("1.5")};
    nemosa::KntaeDay day;
    day.dt = QStringLiteral("2024-07-03");
    day.dt_week = QStringLiteral("수");
    day.div_knro = QStringLiteral("정상근무");
    day.kn_hyu = QStringLiteral("01:00");
    day.sp_begin = QStringLiteral("19:00");
    day.sp_end = QStringLiteral("23:00");
    for (auto _ : state) {
        // Set again on every pass so each calculation starts from the same start and end times.
        day.kn_begin = QStringLiteral("21:00");
        day.kn_end = QStringLiteral("07:00");
        nemosa::CalcDay(day, emp, comp);
        // Keeps the computed hours from being optimized away.
        benchmark::DoNotOptimize(day.ki_time);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalcDay);

} // namespace

int main(int argc, char** argv) {
    // The core application exists for the whole run, before any benchmark uses Qt's database
    // layer.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
