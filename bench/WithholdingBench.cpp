// The withholding engine over every row of the monthly table (lower bound of each bracket) and every
// family column, plus the formula range above 10,000,000 won.
#include "payroll/statutory/Statutory.h"

#include <benchmark/benchmark.h>

using namespace nemosa::statutory;

namespace {

// Lower bounds in 5,000 won steps below 1,500,000 (146 rows), 10,000 steps below 3,000,000 (150),
// and 20,000 steps up to 10,000,000 inclusive (351), so 647 pays in all.
QList<qint64> RowLowerBounds() {
    QList<qint64> pays;
    for (qint64 w = 770000; w < 1500000; w += 5000)
        pays << w;
    for (qint64 w = 1500000; w < 3000000; w += 10000)
        pays << w;
    for (qint64 w = 3000000; w <= 10000000; w += 20000)
        pays << w;
    return pays;
}

void WholeTable(benchmark::State& state) {
    const QList<qint64> pays = RowLowerBounds();
    for (auto _ : state) {
        qint64 sum = 0;
        for (qint64 pay : pays)
            for (int family = 1; family <= 11; ++family)
                sum += WithholdingTableAmount(pay, family);
        benchmark::DoNotOptimize(sum);
    }
    // Each iteration makes 647 * 11 = 7,117 table look-ups.
    state.SetItemsProcessed(state.iterations() * pays.size() * 11);
}
BENCHMARK(WholeTable)->Unit(benchmark::kMillisecond);

void OnePayment(benchmark::State& state) {
    StatutoryFigures f;
    f.month = QStringLiteral("2026-03");
    f.childOne = 20830;
    f.childTwo = 45830;
    f.childMore = 33330;
    const QDate month(2026, 3, 1);
    qint64 pay = 2000000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ComputeIncomeTax(f, month, pay, 4, 2, 100).incomeTax);
        // The pay climbs by 37,770 and wraps to 770,000 after 30,000,000, so successive calls land
        // in different brackets, including the formula range.
        pay = pay >= 30000000 ? 770000 : pay + 37770;
    }
}
BENCHMARK(OnePayment);

} // namespace

BENCHMARK_MAIN();
