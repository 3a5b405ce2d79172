// Severance pay by the labour ministry's rules and the retirement income tax on it.
#include "payroll/statutory/Statutory.h"

#include "common/Errors.h"

#include <gtest/gtest.h>

using namespace nemosa::statutory;

namespace {

QDate D(const char* text) {
    return QDate::fromString(QLatin1String(text), Qt::ISODate);
}

} // namespace

TEST(SeveranceTest, MinistryWorkedExample) {
    SeveranceInput in;
    in.entry = D("2014-10-02");
    in.exit = D("2017-09-16");
    // Three months of 2,000,000 + 360,000 make 7,080,000. With 4,000,000 × 3/12 of bonus and
    // 300,000 × 3/12 of leave pay, the window total is 8,155,000.
    in.wages3m = (2000000 + 360000) * 3;
    in.bonus12m = 4000000;
    in.leavePay = 60000 * 5;
    const SeveranceResult r = ComputeSeverance(in);
    EXPECT_EQ(r.serviceDays, 1080);
    EXPECT_EQ(r.periodStart, D("2017-06-16"));
    EXPECT_EQ(r.periodDays, 92);
    // 8,155,000 / 92 = 88,641.30…, held in hundredths and rounded up to 8,864,131; the CLI prints
    // it as 88,641.31.
    EXPECT_EQ(r.averageDailyJeon, 8864131);
    // 88,641.31 × 30 × 1,080 / 365 = 7,868,434.
    EXPECT_EQ(r.severance, 7868434);
    EXPECT_EQ(r.serviceYears, 3);
    EXPECT_FALSE(r.taxComputed); // retired before the 2023 method
    // The same income under the method from 2023: 68,840 and 6,880.
    const RetirementTax tax = ComputeRetirementTax(7868434, 3);
    EXPECT_EQ(tax.converted, 19473736);
    EXPECT_EQ(tax.convertedDeduction, 14884241);
    EXPECT_EQ(tax.convertedTax, 275369);
    EXPECT_EQ(tax.tax, 68840);
    EXPECT_EQ(tax.localTax, 6880);
}

TEST(SeveranceTest, CalculatorVectors) {
    struct Case {
        const char* entry;
        const char* exit;
        qint64 wages, bonus, ordinaryJeon;
        int periodDays;
        qint64 averageJeon, severance;
    } cases[] = {
        {"2023-01-02", "2026-01-01", 9000000, 0, 0, 92, 9782609, 8804348}, // 1,095 days
        {"2025-01-01", "2026-01-01", 6000000, 0, 0, 92, 6521740, 1956522},
        {"2024-05-30", "2026-05-30", 5400000, 0, 8256000, 90, 6000000, 4953600}, // ordinary wage used
        {"2021-01-01", "2026-01-01", 10500000, 6000000, 0, 92, 13043479, 19575939},
    };
    // In the third case the ordinary daily 82,560 exceeds the 60,000 average and replaces it:
    // 82,560 × 30 × 730 / 365 = 4,953,600. The expected averages match rounding up; for example,
    // 6,000,000 / 92 = 65,217.39… is kept as 6,521,740.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exit);
        SeveranceInput in;
        in.entry = D(c.entry);
        in.exit = D(c.exit);
        in.wages3m = c.wages;
        in.bonus12m = c.bonus;
        in.ordinaryDailyJeon = c.ordinaryJeon;
        const SeveranceResult r = ComputeSeverance(in);
        EXPECT_EQ(r.periodDays, c.periodDays);
        EXPECT_EQ(r.averageDailyJeon, c.averageJeon);
        EXPECT_EQ(r.severance, c.severance);
    }
}

// The window ends on the exit date. In these cases a start day that February lacks becomes 1
// March, while 31 July maps to 30 April, so spans run from 89 to 92 days.
TEST(SeveranceTest, WindowStarts) {
    struct Case {
        const char* exit;
        const char* start;
        int days;
    } cases[] = {
        {"2017-09-16", "2017-06-16", 92},
        {"2026-01-01", "2025-10-01", 92},
        {"2026-03-31", "2025-12-31", 90},
        {"2026-05-29", "2026-03-01", 89},
        {"2026-05-30", "2026-03-01", 90},
        {"2026-05-31", "2026-03-01", 91},
        {"2024-05-29", "2024-02-29", 90},
        {"2024-05-30", "2024-03-01", 90},
        {"2024-05-31", "2024-03-01", 91},
        {"2026-07-31", "2026-04-30", 92},
        {"2024-02-29", "2023-11-29", 92},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SeveranceWindowStart(D(c.exit)), D(c.start)) << c.exit;
        // daysTo counts from start to exit; for example, 16 June to 16 September is 92.
        EXPECT_EQ(SeveranceWindowStart(D(c.exit)).daysTo(D(c.exit)), c.days) << c.exit;
    }
}

TEST(SeveranceTest, OneCalendarYearAndTaxYears) {
    SeveranceInput in;
    in.entry = D("2023-06-01");
    in.exit = D("2024-05-31"); // 365 days across 29 February: one day short
    in.wages3m = 9000000;
    SeveranceResult r = ComputeSeverance(in);
    EXPECT_FALSE(r.eligible);
    EXPECT_EQ(r.severance, 0);
    EXPECT_EQ(r.retirementIncomeTax, 0);
    // One day later makes 366 days, which is eligible, and a 2024 retirement gets its tax
    // computed.
    in.exit = D("2024-06-01");
    r = ComputeSeverance(in);
    EXPECT_TRUE(r.eligible);
    EXPECT_GT(r.severance, 0);
    EXPECT_TRUE(r.taxComputed);

    // Each begun year counts: exactly three years gives 3, and one day more gives 4.
    EXPECT_EQ(RetirementTaxYears(D("2020-01-01"), D("2023-01-01")), 3);
    EXPECT_EQ(RetirementTaxYears(D("2020-01-01"), D("2023-01-02")), 4);
    EXPECT_EQ(RetirementTaxYears(D("2014-10-02"), D("2017-09-16")), 3);
    // From 29 February the anniversary falls on 1 March, so 1 March 2021 still counts 1.
    EXPECT_EQ(RetirementTaxYears(D("2020-02-29"), D("2021-03-01")), 1);
    EXPECT_EQ(RetirementTaxYears(D("2020-02-29"), D("2021-03-02")), 2);

    // An exit before entry and a null entry date both throw InputError.
    EXPECT_THROW(ComputeSeverance({D("2024-01-01"), D("2023-01-01")}), nemosa::InputError);
    EXPECT_THROW(ComputeSeverance({QDate(), D("2023-01-01")}), nemosa::InputError);
}

TEST(RetirementTaxTest, PublishedExamples) {
    struct Case {
        qint64 income;
        int years;
        qint64 convertedTax, tax, local;
    } cases[] = {
        {100000000, 20, 672000, 1120000, 112000},
        {50000000, 10, 816000, 680000, 68000},
        {100000000, 10, 4650000, 3875000, 387500},
        {20000000, 5, 672000, 280000, 28000},
        {500000000, 10, 106700000, 88916660, 8891660},
    };
    for (const auto& c : cases) {
        const RetirementTax t = ComputeRetirementTax(c.income, c.years);
        EXPECT_EQ(t.convertedTax, c.convertedTax) << c.income << "/" << c.years;
        EXPECT_EQ(t.tax, c.tax) << c.income << "/" << c.years;
        EXPECT_EQ(t.localTax, c.local) << c.income << "/" << c.years;
    }
    // Totals (tax + local) quoted by the calculator.
    struct Total {
        qint64 income;
        int years;
        qint64 total;
    } totals[] = {{100000000, 30, 264000}, {200000000, 10, 19662500}, {200000000, 20, 7727500}, {200000000, 30, 3795000}, {300000000, 10, 42889000}, {300000000, 20, 19844000}, {300000000, 30, 10848750}, {30000000, 10, 220000}, {50000000, 20, 0}};
    // Only the sum is checked; 50,000,000 over 20 years owes nothing.
    for (const auto& t : totals) {
        const RetirementTax r = ComputeRetirementTax(t.income, t.years);
        EXPECT_EQ(r.tax + r.localTax, t.total) << t.income << "/" << t.years;
    }
}
