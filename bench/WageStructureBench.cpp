// The wage-structure engine per employee. Each iteration is one GenerateWageStructure call as every
// caller makes it: the column look-ups, the hour buckets with their formula texts, the amounts and
// the finished hx_emppay QVariantMap (the time includes building that map, and freeing the one of the
// iteration before). The *Figures variants stop before the map: what building it costs is the
// difference.
#include "employees/EmpPost.h"
#include "employees/WageInputs.h"
#include "employees/WageStructure.h"

#include <benchmark/benchmark.h>

namespace {

QVariantMap row(std::initializer_list<std::pair<const char*, QVariant>> values) {
    QVariantMap m;
    for (const auto& [k, v] : values)
        m.insert(QString::fromUtf8(k), v);
    return m;
}

// One day worker of a 40-hour company, 09:00-18:00 with a one-hour break, Saturday off.
nemosa::wage::WageRowsIn DayWorker() {
    const QVariantMap emp = row({{"comp_cd", QStringLiteral("C001")}, {"emp_cd", QStringLiteral("0001")}, {"knro_type", QStringLiteral("상근제")}, {"knro_type1", QStringLiteral("월급제")}, {"payment", 2090000.0}, {"Is42", QStringLiteral("휴무")}, {"td1_begin", QStringLiteral("09:00")}, {"td1_end", QStringLiteral("18:00")}, {"td1_hyu", QStringLiteral("01:00")}, {"hal_rate1", QStringLiteral("1.5")}, {"hal_rate2", QStringLiteral("1.5")}, {"hal_rate3", QStringLiteral("1.5")}, {"hal_rate4", QStringLiteral("0.5")}, {"hal_rate5", QStringLiteral("1")}, {"knro_spec", QStringLiteral("00:00")}});
    const QVariantMap comp = row({{"comp_cd", QStringLiteral("C001")}, {"Is40", QStringLiteral("40시간")}, {"Is41", QStringLiteral("무급휴무")}, {"Is44", QStringLiteral("1.5")}});
    const QVariantMap emppay = row({{"comp_cd", QStringLiteral("C001")}, {"emp_cd", QStringLiteral("0001")}});
    return {emp, comp, std::nullopt, emppay};
}

// A three-shift worker with night hours.
nemosa::wage::WageRowsIn ThreeShiftWorker() {
    const QVariantMap emp = row({{"comp_cd", QStringLiteral("C001")}, {"emp_cd", QStringLiteral("0002")}, {"knro_type", QStringLiteral("3교대제")}, {"knro_type1", QStringLiteral("시급제")}, {"payment", 10030.0}, {"td3a_begin", QStringLiteral("06:00")}, {"td3a_end", QStringLiteral("14:00")}, {"td3a_hyu", QStringLiteral("00:30")}, {"td3b_begin", QStringLiteral("14:00")}, {"td3b_end", QStringLiteral("22:00")}, {"td3b_hyu", QStringLiteral("00:30")}, {"td3c_begin", QStringLiteral("22:00")}, {"td3c_end", QStringLiteral("06:00")}, {"td3c_hyu", QStringLiteral("00:30")}, {"knro_ya", 7.0}, {"hal_rate1", QStringLiteral("1.5")}, {"hal_rate2", QStringLiteral("1.5")}, {"hal_rate3", QStringLiteral("1.5")}, {"hal_rate4", QStringLiteral("0.5")}, {"hal_rate5", QStringLiteral("1")}, {"knro_spec", QStringLiteral("00:00")}});
    const QVariantMap comp = row({{"comp_cd", QStringLiteral("C001")}, {"Is40", QStringLiteral("40시간")}, {"Is41", QStringLiteral("무급휴일")}, {"Is44", QStringLiteral("1.5")}});
    const QVariantMap emppay = row({{"comp_cd", QStringLiteral("C001")}, {"emp_cd", QStringLiteral("0002")}});
    return {emp, comp, std::nullopt, emppay};
}

// Runs `run` over the rows once per iteration.
template <typename Run>
void Loop(benchmark::State& state, const nemosa::wage::WageRowsIn& in, Run run) {
    for (auto _ : state) {
        auto r = run(in);
        benchmark::DoNotOptimize(r);
    }
}

nemosa::WageStructureResult Whole(const nemosa::wage::WageRowsIn& in) {
    return nemosa::GenerateWageStructure(in.emp, in.comp, in.payitem, in.emppay);
}

void BM_DayWorker(benchmark::State& state) {
    Loop(state, DayWorker(), Whole);
}
BENCHMARK(BM_DayWorker);

void BM_ThreeShiftWorker(benchmark::State& state) {
    Loop(state, ThreeShiftWorker(), Whole);
}
BENCHMARK(BM_ThreeShiftWorker);

// The same runs up to the figures, without the hx_emppay map.
void BM_DayWorkerFigures(benchmark::State& state) {
    Loop(state, DayWorker(), [](const auto& in) { return nemosa::wage::EmpPost_DayWork(nemosa::wage::WageInputs(in)); });
}
BENCHMARK(BM_DayWorkerFigures);

void BM_ThreeShiftWorkerFigures(benchmark::State& state) {
    Loop(state, ThreeShiftWorker(), [](const auto& in) { return nemosa::wage::EmpPost_ThreeShift(nemosa::wage::WageInputs(in)); });
}
BENCHMARK(BM_ThreeShiftWorkerFigures);

// The day worker on rows as wide as the database gives them: every column of hx_emp and hx_emppay
// present, most of them empty.
void BM_DayWorkerWideRows(benchmark::State& state) {
    QVariantMap emp = row({{"comp_cd", QStringLiteral("C001")}, {"emp_cd", QStringLiteral("0001")}, {"knro_type", QStringLiteral("상근제")}, {"knro_type1", QStringLiteral("월급제")}, {"payment", 2090000.0}, {"is42", QStringLiteral("휴무")}, {"td1_begin", QStringLiteral("09:00")}, {"td1_end", QStringLiteral("18:00")}, {"td1_hyu", QStringLiteral("01:00")}, {"hal_rate1", QStringLiteral("1.5")}, {"hal_rate2", QStringLiteral("1.5")}, {"hal_rate3", QStringLiteral("1.5")}, {"hal_rate4", QStringLiteral("0.5")}, {"hal_rate5", QStringLiteral("1")}, {"knro_spec", QStringLiteral("00:00")}});
    for (int i = 0; i < 90; ++i)
        emp.insert(QStringLiteral("emp_col%1").arg(i), QString());
    QVariantMap emppay = row({{"comp_cd", QStringLiteral("C001")}, {"emp_cd", QStringLiteral("0001")}});
    for (int n = 1; n <= 16; ++n) {
        emppay.insert(QStringLiteral("kb%1").arg(n, 2, 10, QLatin1Char('0')), 0.0);
        emppay.insert(QStringLiteral("kong%1").arg(n, 2, 10, QLatin1Char('0')), 0.0);
    }
    for (const char* c : {"day_time", "day_str", "ju_time", "ju_str", "tot_time", "tot_timej", "sikb1", "sikb2",
                          "mon_time2", "mon_str1", "mon_str2", "monkb", "yeon_time8", "yeon_str8"})
        emppay.insert(QString::fromLatin1(c), QVariant());
    for (int i = 0; i < 60; ++i)
        emppay.insert(QStringLiteral("pay_col%1").arg(i), QVariant());
    const QVariantMap comp = row({{"comp_cd", QStringLiteral("C001")}, {"is40", QStringLiteral("40시간")}, {"is41", QStringLiteral("무급휴무")}, {"is44", QStringLiteral("1.5")}});
    for (auto _ : state) {
        auto r = nemosa::GenerateWageStructure(emp, comp, std::nullopt, emppay);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_DayWorkerWideRows);

} // namespace

BENCHMARK_MAIN();
