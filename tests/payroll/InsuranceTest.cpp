// Premiums from the figures in force in a month: the 2026 simulator vectors, the dated look-up and
// the fixed rates of the pay calculation installed as figures.
#include "tests/payroll/SeedFigures.h"

#include "common/Errors.h"

#include <gtest/gtest.h>

using namespace nemosa::statutory;

namespace {

// One row of expected shares for a base amount. Care has two columns because the care share
// differs between the two months checked for each base.
struct Vector {
    qint64 base, pension, health, careJanOct, careNovDec, employment;
};

// Pension of July–December 2026 (ceiling 6,590,000, floor 410,000).
const Vector k2026[] = {
    {2000000, 95000, 71900, 9440, 9440, 18000},
    {2345678, 111380, 84320, 11080, 11070, 21110},
    {3000000, 142500, 107850, 14170, 14170, 27000},
    {3001500, 142540, 107900, 14170, 14170, 27010},
    {3456789, 164160, 124270, 16320, 16320, 31110},
    {5000000, 237500, 179750, 23620, 23610, 45000},
    {6590000, 313020, 236910, 31130, 31120, 59310},
    {7000000, 313020, 251650, 33060, 33060, 63000},
    {10000000, 313020, 359500, 47240, 47230, 90000},
    {350000, 19470, 12580, 1650, 1650, 3150},
    {200000, 19470, 10080, 1320, 1320, 1800},
    {150000000, 313020, 4591740, 603370, 603350, 1350000},
};

} // namespace

// Each vector is computed with one month's figures for all four shares, and again with the next
// month's figures for care only. For example, base 2,000,000 gives pension 4.75 % = 95,000, health
// 3.595 % = 71,900 and employment 0.9 % = 18,000. Base 7,000,000 is held at the 6,590,000 ceiling
// (313,025 → 313,020), and 350,000 is raised to the 410,000 floor (19,475 → 19,470), while health
// and employment stay unclamped at that base.
TEST(InsuranceTest, SimulatorVectorsOf2026) {
    for (const auto& v : k2026) {
        SCOPED_TRACE(v.base);
        const InsuranceShares oct = ComputeInsurance(Shipped("2026-10"), v.base);
        EXPECT_EQ(oct.pension, v.pension);
        EXPECT_EQ(oct.health, v.health);
        EXPECT_EQ(oct.care, v.careJanOct);
        EXPECT_EQ(oct.employment, v.employment);
        EXPECT_EQ(ComputeInsurance(Shipped("2026-11"), v.base).care, v.careNovDec);
    }
}

// The pension ceiling and floor change during the year while the rate stays the same: in the
// earlier month 6,370,000 × 4.75 % = 302,575 → 302,570, and 400,000 × 4.75 % = 19,000.
TEST(InsuranceTest, PensionLimitsChangeInJuly) {
    // January–June 2026: ceiling 6,370,000 → 302,570, floor 400,000 → 19,000; rate 4.75 % from January.
    EXPECT_EQ(ComputeInsurance(Shipped("2026-06"), 10000000).pension, 302570);
    EXPECT_EQ(ComputeInsurance(Shipped("2026-06"), 200000).pension, 19000);
    EXPECT_EQ(ComputeInsurance(Shipped("2026-07"), 10000000).pension, 313020);
    // 2025-12: 4.5 % of the 6,370,000 ceiling; 2025-06: the 2024-07 ceiling 6,170,000.
    EXPECT_EQ(ComputeInsurance(Shipped("2025-12"), 10000000).pension, 286650);
    EXPECT_EQ(ComputeInsurance(Shipped("2025-06"), 10000000).pension, 277650);
    // The base is cut below 1,000 won before the rate: 3,001,999 → 3,001,000 → 142,540.
    const InsuranceShares s = ComputeInsurance(Shipped("2026-03"), 3001999);
    EXPECT_EQ(s.pension, 142540);
    EXPECT_EQ(s.pensionText, QStringLiteral("기준소득월액 3,001,000 × 4.75% → 142,540"));
    // Health uses the uncut base, 3,001,999 × 3.595 % ≈ 107,921.9 → 107,920. Care is that premium
    // times the ratio: 107,920 × 0.9448 / 7.19 ≈ 14,181 → 14,180.
    EXPECT_EQ(s.careText, QStringLiteral("건강보험료 107,920 × 0.9448/7.19 → 14,180"));
}

// For example, 2,000,000 × 3.23 % = 64,600, and 64,600 × 8.51 % ≈ 5,497, cut to 10 won → 5,490.
TEST(InsuranceTest, RatesByMonth) {
    struct Case {
        const char* month;
        qint64 health, care, employment;
    } cases[] = {
        {"2019-09", 64600, 5490, 13000}, // 3.23 %, 8.51 % of health, EI 0.65 %
        {"2019-10", 64600, 5490, 16000}, // EI 0.8 % from October 2019
        {"2022-06", 69900, 8570, 16000},
        {"2022-07", 69900, 8570, 18000}, // EI 0.9 % from July 2022
        {"2023-01", 70900, 9080, 18000}, // care 0.9082 / 7.09 of the health premium
        {"2024-01", 70900, 9180, 18000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.month);
        const InsuranceShares s = ComputeInsurance(Shipped(c.month), 2000000);
        EXPECT_EQ(s.health, c.health);
        EXPECT_EQ(s.care, c.care);
        EXPECT_EQ(s.employment, c.employment);
    }
}

TEST(InsuranceTest, HealthClampedOnlyWhereBoundsAreInForce) {
    EXPECT_EQ(ComputeInsurance(Shipped("2025-05"), 200000000).health, 4504170);
    EXPECT_EQ(ComputeInsurance(Shipped("2025-05"), 100000).health, 9890);
    // The older month has no bounds, so 200,000,000 × 3.545 % = 7,090,000 is kept in full.
    EXPECT_EQ(ComputeInsurance(Shipped("2023-05"), 200000000).health, 7090000); // no bounds before 2024
}

// Passing false zeroes only the employment share; pension is still 3,000,000 × 4.75 % = 142,500. A
// zero base gives zero shares, a negative base is refused, and a month before any pension rate is
// refused with a message naming the month.
TEST(InsuranceTest, UninsuredZeroAndErrors) {
    const InsuranceShares s = ComputeInsurance(Shipped("2026-03"), 3000000, false);
    EXPECT_EQ(s.employment, 0);
    EXPECT_EQ(s.pension, 142500);
    const InsuranceShares none = ComputeInsurance(Shipped("2026-03"), 0);
    EXPECT_EQ(none.pension + none.health + none.care + none.employment, 0);
    EXPECT_THROW(ComputeInsurance(Shipped("2026-03"), -1), nemosa::InputError);
    try {
        ComputeInsurance(Shipped("2018-12"), 1000000);
        FAIL();
    } catch (const nemosa::InputError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("2018-12에 적용할 국민연금 요율이 없습니다."));
    }
}

// The pay calculation's own fixed rates installed as figures give its worked examples: monthly
// 2,000,000 → 90,000 / 58,000 / 3,790 / 18,000 (16,000 at 0.8 %); hourly base 10,000 × 209 →
// 94,050 / 60,610 and care cut to 10 won, 3,960 (the fixed rule's Round gave 3,970).
TEST(InsuranceTest, FixedRatesAsFigures) {
    // Each DatedFigure row gives a figure's value from its month on. As the two months checked
    // show, FiguresInForce takes the latest row not after the month, so the employment rate is 0.8
    // in the earlier month and 0.9 in the later one. For example, 2,000,000 × 2.9 % = 58,000, and
    // 58,000 × 0.0655 = 3,799 → 3,790. Likewise 2,090,000 × 2.9 % = 60,610, and × 0.0655 ≈
    // 3,969.96 → 3,960.
    QList<DatedFigure> rows = {
        {figure::PensionRate, QStringLiteral("2019-01"), QStringLiteral("4.5"), QString(), true},
        {figure::HealthRate, QStringLiteral("2019-01"), QStringLiteral("2.9"), QString(), true},
        {figure::CareRatio, QStringLiteral("2019-01"), QStringLiteral("0.0655"), QString(), true},
        {figure::EmploymentRate, QStringLiteral("2019-01"), QStringLiteral("0.9"), QString(), true},
        {figure::EmploymentRate, QStringLiteral("2022-01"), QStringLiteral("0.8"), QString(), true},
        {figure::EmploymentRate, QStringLiteral("2022-07"), QStringLiteral("0.9"), QString(), true},
    };
    const InsuranceShares m = ComputeInsurance(FiguresInForce(rows, QStringLiteral("2024-05")), 2000000);
    EXPECT_EQ(m.pension, 90000);
    EXPECT_EQ(m.health, 58000);
    EXPECT_EQ(m.care, 3790);
    EXPECT_EQ(m.employment, 18000);
    EXPECT_EQ(ComputeInsurance(FiguresInForce(rows, QStringLiteral("2022-03")), 2000000).employment, 16000);
    const InsuranceShares h = ComputeInsurance(FiguresInForce(rows, QStringLiteral("2024-05")), 10000 * 209);
    EXPECT_EQ(h.pension, 94050);
    EXPECT_EQ(h.health, 60610);
    EXPECT_EQ(h.care, 3960);
}

// CheckFigureValue returns an empty text for a valid value and a message otherwise. A ratio in a/b
// form is accepted for the care ratio but not for the pension rate, while a fractional floor, a
// non-number, a negative rate and an unknown figure name are refused. The last two checks read the
// minimum wage the shipped figures give for two consecutive months.
TEST(FiguresTest, ValueTextsAreChecked) {
    EXPECT_TRUE(CheckFigureValue(figure::CareRatio, QStringLiteral("0.9448/7.19")).isEmpty());
    EXPECT_FALSE(CheckFigureValue(figure::PensionRate, QStringLiteral("4.75/2")).isEmpty());
    EXPECT_FALSE(CheckFigureValue(figure::PensionFloor, QStringLiteral("410000.5")).isEmpty());
    EXPECT_FALSE(CheckFigureValue(figure::HealthRate, QStringLiteral("abc")).isEmpty());
    EXPECT_FALSE(CheckFigureValue(figure::EmploymentRate, QStringLiteral("-0.9")).isEmpty());
    EXPECT_FALSE(CheckFigureValue(QStringLiteral("no_such"), QStringLiteral("1")).isEmpty());
    EXPECT_EQ(Shipped("2026-12").minimumWage, 10320);
    EXPECT_EQ(Shipped("2027-01").minimumWage, 10700);
}
