// The wage structure's income tax from the withholding table: taxable pay without the non-taxable
// items, and only for employees whose tax is automatic.
#include "employees/slots/StructureWithholding.h"
#include "tests/payroll/SeedFigures.h"

#include <gtest/gtest.h>

using namespace nemosa;

// Each kbNN pay amount is matched by number with taxfreeNN and taxlimNN. A YES item is left out up
// to its limit: kb09 pays 250,000 and 200,000 of it is left out. A YES item with limit 0 is left
// out whole (kb10). A NO item (kb11) or an amount with no settings (kb08) stays taxable.
TEST(StructureWithholdingTest, TaxablePayLeavesOutNonTaxableItemsUpToTheirLimit) {
    const QVariantMap pay = {{QStringLiteral("kb01"), 3000000.0}, {QStringLiteral("kb08"), 300000.0}, {QStringLiteral("kb09"), 250000.0}, {QStringLiteral("kb10"), 100000.0}, {QStringLiteral("kb11"), 50000.0}};
    const QVariantMap items = {{QStringLiteral("taxfree09"), QStringLiteral("YES")}, {QStringLiteral("taxlim09"), 200000.0}, {QStringLiteral("taxfree10"), QStringLiteral("YES")}, {QStringLiteral("taxlim10"), 0.0}, {QStringLiteral("taxfree11"), QStringLiteral("NO")}, {QStringLiteral("taxlim11"), 200000.0}};
    EXPECT_EQ(StructureTaxablePay(pay, items), 3400000); // 3,700,000 − 200,000 meals − 100,000 unlimited
    // Without item settings nothing is left out, so the whole 3,700,000 is taxable.
    EXPECT_EQ(StructureTaxablePay(pay, std::nullopt), 3700000);
}

// With tax_auto NO the call returns empty text and leaves kong01 at its earlier 12,345. With YES
// it overwrites kong01 in the same map and adds kong02.
TEST(StructureWithholdingTest, AutomaticEmployeesOnly) {
    QVariantMap pay = {{QStringLiteral("kb01"), 3500000.0}, {QStringLiteral("kong01"), 12345.0}};
    QVariantMap emp = {{QStringLiteral("tax_auto"), QStringLiteral("NO")}, {QStringLiteral("tax_family"), 4}, {QStringLiteral("tax_child"), 2}, {QStringLiteral("tax_percent"), 80}};
    EXPECT_TRUE(ApplyStructureWithholding(emp, std::nullopt, pay, Shipped("2025-05"), QDate(2025, 5, 1)).isEmpty());
    EXPECT_EQ(pay.value(QStringLiteral("kong01")).toDouble(), 12345.0);

    emp.insert(QStringLiteral("tax_auto"), QStringLiteral("YES"));
    const QString text = ApplyStructureWithholding(emp, std::nullopt, pay, Shipped("2025-05"), QDate(2025, 5, 1));
    EXPECT_EQ(pay.value(QStringLiteral("kong01")).toDouble(), 16140.0);
    // 1,610 is a tenth of 16,140 with the last digit dropped.
    EXPECT_EQ(pay.value(QStringLiteral("kong02")).toDouble(), 1610.0);
    EXPECT_EQ(text, QStringLiteral("간이세액표 3,500,000원 가족 4인 자녀 2인 공제 29,160 × 80% → 16,140"));
}
