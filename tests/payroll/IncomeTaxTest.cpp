// The withholding table generated cell by cell against the published cells, and the income tax of a
// payment with the child deduction of the payment month, the ratio and the small-amount rule.
#include "tests/payroll/SeedFigures.h"

#include "common/Errors.h"

#include <gtest/gtest.h>

using namespace nemosa::statutory;

namespace {

// Turns a year-month text into its first day as the payment date, and computes with the figures
// Shipped gives for that month; percent is the withholding ratio, 100 by default.
IncomeTax Tax(const char* month, qint64 pay, int family, int children, int percent = 100) {
    const QDate date = QDate::fromString(QLatin1String(month) + QStringLiteral("-01"), Qt::ISODate);
    return ComputeIncomeTax(Shipped(month), date, pay, family, children, percent);
}

} // namespace

// Each row checks one pay amount in family columns 1 to 4 and 11. For one person the tax is 0 up
// to 1,059,999 and starts at 1,040 from 1,060,000.
TEST(WithholdingTableTest, PublishedCells) {
    struct Row {
        qint64 pay;
        qint64 n1, n2, n3, n4, n11;
    } rows[] = {
        {769999, 0, 0, 0, 0, 0},
        {1059999, 0, 0, 0, 0, 0},
        {1060000, 1040, 0, 0, 0, 0},
        {1160000, 2440, 0, 0, 0, 0},
        {2000000, 19520, 14750, 6600, 3220, 0},
        {3000000, 74350, 56850, 31940, 26690, 0},
        {3500000, 127220, 102220, 62460, 49340, 10640},
        {5000000, 335470, 306710, 237850, 219100, 87850},
        {10000000, 1507400, 1431570, 1200840, 1170840, 960840},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.pay);
        EXPECT_EQ(WithholdingTableAmount(r.pay, 1), r.n1);
        EXPECT_EQ(WithholdingTableAmount(r.pay, 2), r.n2);
        EXPECT_EQ(WithholdingTableAmount(r.pay, 3), r.n3);
        EXPECT_EQ(WithholdingTableAmount(r.pay, 4), r.n4);
        EXPECT_EQ(WithholdingTableAmount(r.pay, 11), r.n11);
    }
    // The 10,000,000 row across every family column.
    const qint64 top[] = {1507400, 1431570, 1200840, 1170840, 1140840, 1110840,
                          1080840, 1050840, 1020840, 990840, 960840};
    // From three persons on, each extra family member lowers the cell by 30,000: 1,200,840, then
    // 1,170,840, down to 960,840 at eleven.
    for (int n = 1; n <= 11; ++n)
        EXPECT_EQ(WithholdingTableAmount(10000000, n), top[n - 1]) << n;
}

TEST(WithholdingTableTest, BracketEdges) {
    // A row's upper bound belongs to the next row: the cell of 1,059,999 is that of 1,055,000–1,060,000.
    EXPECT_EQ(WithholdingTableAmount(1060000 - 1, 1), WithholdingTableAmount(1055000, 1));
    EXPECT_EQ(WithholdingTableAmount(1499999, 1), WithholdingTableAmount(1495000, 1));
    EXPECT_NE(WithholdingTableAmount(1500000, 1), WithholdingTableAmount(1499999, 1));
    EXPECT_EQ(WithholdingTableAmount(2999999, 1), WithholdingTableAmount(2990000, 1));
    EXPECT_EQ(WithholdingTableAmount(9999999, 1), WithholdingTableAmount(9980000, 1));
    EXPECT_LT(WithholdingTableAmount(9999999, 1), 1507400);
    // Above 10,000,000: one won more already takes the formula with its 25,000.
    EXPECT_EQ(WithholdingTableAmount(10000001, 1), 1532400);
}

// These cases cover pays above the table and families larger than eleven. For 5,000,000, one more
// person (12 to 13) lowers the tax from 69,100 to 50,350.
TEST(WithholdingTableTest, AboveTheTableAndLargeFamilies) {
    struct Case {
        qint64 pay;
        int family;
        qint64 tax;
    } cases[] = {
        {12000000, 1, 2218400},
        {15000000, 1, 3276800},
        {15000000, 4, 2940240},
        {20000000, 2, 5062970},
        {29000000, 1, 8510000},
        {40000000, 3, 12595440},
        {50000000, 1, 17002000},
        {100000000, 1, 38392000},
        {10123456, 1, 1574740},
        {5000000, 12, 69100},
        {5000000, 13, 50350},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithholdingTableAmount(c.pay, c.family), c.tax) << c.pay << " n=" << c.family;
    // Forty persons would deduct more than the cell holds, so the result is held at 0.
    EXPECT_EQ(WithholdingTableAmount(3000000, 40), 0); // never below 0
}

// The same pay, family and children give 20,180 under the earlier rule and 3,510 under the later
// one. The later figure is the cell for 3,500,000 and four persons, 49,340, minus the child
// deduction of 45,830 shown in the text. The ratio scales the tax, which is then cut to 10 won:
// 20,180 × 80 % = 16,144 → 16,140, and × 120 % = 24,216 → 24,210. Local tax is a tenth, cut the
// same way: 3,510 → 351 → 350.
TEST(IncomeTaxTest, TaxOfficeExampleAndChildRuleByPaymentMonth) {
    // 3,500,000 won, 4 dependants, 2 children aged 8–20, paid 2024-03 … 2026-02.
    EXPECT_EQ(Tax("2024-03", 3500000, 4, 2).incomeTax, 20180);
    EXPECT_EQ(Tax("2026-02", 3500000, 4, 2, 80).incomeTax, 16140);
    EXPECT_EQ(Tax("2025-07", 3500000, 4, 2, 120).incomeTax, 24210);
    const IncomeTax from2026 = Tax("2026-03", 3500000, 4, 2);
    EXPECT_EQ(from2026.incomeTax, 3510);
    EXPECT_EQ(from2026.localTax, 350);
    EXPECT_EQ(from2026.text, QStringLiteral("간이세액표 3,500,000원 가족 4인 자녀 2인 공제 45,830 → 3,510"));

    struct Case {
        const char* month;
        qint64 pay;
        int family, children, percent;
        qint64 tax, local;
    } cases[] = {
        {"2025-01", 2000000, 2, 1, 100, 2250, 220},
        {"2026-03", 2000000, 2, 1, 100, 0, 0},
        {"2025-01", 3000000, 2, 1, 100, 44350, 4430},
        {"2026-03", 3000000, 2, 1, 100, 36020, 3600},
        {"2025-01", 5000000, 4, 2, 100, 189940, 18990},
        {"2026-03", 5000000, 4, 2, 100, 173270, 17320},
        {"2026-03", 5000000, 4, 3, 100, 139940, 13990},
        {"2026-03", 2500000, 3, 1, 100, 0, 0},
        {"2026-03", 10000000, 4, 2, 100, 1125010, 112500},
        {"2026-03", 3000000, 1, 0, 80, 59480, 5940},
        {"2026-03", 3000000, 1, 0, 120, 89220, 8920},
        {"2026-03", 2000000, 1, 0, 80, 15610, 1560},
        {"2026-03", 1060000, 1, 0, 80, 0, 0}, // 1,040 × 80 % = 832: below 1,000 won
        {"2026-03", 1060000, 1, 0, 100, 1040, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 n=%3 k=%4 %5%").arg(QLatin1String(c.month)).arg(c.pay).arg(c.family).arg(c.children).arg(c.percent).toStdString());
        const IncomeTax t = Tax(c.month, c.pay, c.family, c.children, c.percent);
        EXPECT_EQ(t.incomeTax, c.tax);
        EXPECT_EQ(t.localTax, c.local);
    }
}

// refuses returns the InputError's text, or an empty string when the call succeeds, so a non-empty
// result means a refusal. The refused inputs are a month before the table applies, no family
// members, as many children as family members, negative children, a ratio of 90 (the accepted
// cases use 80, 100 and 120) and a negative pay.
TEST(IncomeTaxTest, RefusesWhatTheTableDoesNotCover) {
    const auto refuses = [](const char* month, qint64 pay, int family, int children, int percent) {
        try {
            Tax(month, pay, family, children, percent);
        } catch (const nemosa::InputError& e) {
            return e.text();
        }
        return QString();
    };
    EXPECT_EQ(refuses("2024-02", 3000000, 1, 0, 100), QStringLiteral("간이세액은 2024년 3월 지급분부터 계산합니다."));
    EXPECT_FALSE(refuses("2026-03", 3000000, 0, 0, 100).isEmpty());
    EXPECT_FALSE(refuses("2026-03", 3000000, 2, 2, 100).isEmpty());
    EXPECT_FALSE(refuses("2026-03", 3000000, 2, -1, 100).isEmpty());
    EXPECT_FALSE(refuses("2026-03", 3000000, 2, 0, 90).isEmpty());
    EXPECT_FALSE(refuses("2026-03", -1, 2, 0, 100).isEmpty());
}
