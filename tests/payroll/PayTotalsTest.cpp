/*
 * Checks the save-time recomputation of the employment premium kong06 by Calc_wolkb. Also checks
 * the totals written by proc_payhap and the closing check CheckPayTotals, which compares stored
 * totals with recomputed ones.
 */
#include "tests/payroll/PayFixture.h"

#include "payroll/engine/PayRowAccess.h"

#include <gtest/gtest.h>

using namespace nemosa;
using namespace nemosa::pay;
using namespace nemosa::test;

TEST(PaySave, EmploymentInsuranceRecomputedOnSave) {
    QVariantMap row{{U("ye"), U("2024")}, {U("mon"), U("04")}, {U("kb01"), 2300000.0}, {U("kb09"), 200000.0}, {U("kong06"), 99999.0}};
    // isBo09 NO excludes kb09 from insured pay: 2,500,000 − 200,000 = 2,300,000, and the stale
    // 99,999 is overwritten.
    const QVariantMap payitem{{U("isBo09"), U("NO")}};
    QVariantMap emp{{U("IsJa"), U("YES")}, {U("knro_type1"), U("월급제")}};
    Calc_wolkb(row, emp, payitem);
    EXPECT_DOUBLE_EQ(Num(row, U("kong06")), 20700); // 2,300,000 × 9 / 1000
    EXPECT_EQ(CalcNotes(row).value(U("kong06")).toString(),
              U("급여계 2,500,000 − 고용보험 제외 200,000; 고용보험 대상 급여 2,300,000 × 0.9% → 20,700"));

    QVariantMap uninsured = row;
    Set(uninsured, U("kong06"), 1234.0);
    // For an uninsured employee, Calc_wolkb leaves the stored 1,234 as it is.
    emp.insert(U("IsJa"), U("NO"));
    Calc_wolkb(uninsured, emp, payitem);
    EXPECT_DOUBLE_EQ(Num(uninsured, U("kong06")), 1234);
}

TEST(PayTotals, TotalsAndClosingCheck) {
    QVariantMap row{{U("emp_nm"), U("김근로")}, {U("kb01"), 1000000.0}, {U("kb16"), 0.5}, {U("kong01"), 10000.0}, {U("sikb"), 10000.0}, {U("wolkb"), 2000000.0}};
    // kbhap keeps kb16's half won (1,000,000 + 0.5), and silpay subtracts kong01's 10,000.
    const PayTotals t = proc_payhap(row, {{U("knro_type1"), U("시급제")}});
    EXPECT_DOUBLE_EQ(t.totpay2, 2090000);
    EXPECT_DOUBLE_EQ(Num(row, U("kbhap")), 1000000.5);
    EXPECT_DOUBLE_EQ(Num(row, U("silpay")), 990000.5);
    EXPECT_TRUE(CheckPayTotals({row}).isEmpty());

    Set(row, U("kbhap"), 1000000.0);
    // Only the pay-total mismatch is reported; the 0.0005 added to konghap yields no line of its
    // own.
    Set(row, U("konghap"), 10000.0005);
    EXPECT_EQ(CheckPayTotals({row}),
              QStringList{U("급여 데이터 불일치 감지: 김근로\n계산된 급여금액 차이: 1000000.5 <> 1000000\n"
                            "급여등록에서 데이터를 수정한 후 다시 출력바랍니다!")});
}
