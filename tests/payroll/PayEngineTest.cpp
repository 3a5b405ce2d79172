/*
 * Drives the pay generator through PayCase fixtures. Each test starts from the default employee,
 * then overrides employee, wage-structure or pay-item columns. It runs GeneratePayRow and reads
 * columns of the result row with Num. PayPeriod is first checked alone for the allowance and
 * deduction ratios of entry and exit months. Later tests cover monthly and hourly earners, the
 * outcomes where no row is generated, rate overrides with their explanation notes, and an
 * income-tax calculator put in through in.calculators. Every PayCase is built fresh, so no case
 * sees another's changes.
 */
#include "tests/payroll/PayFixture.h"

#include "common/Errors.h"
#include "payroll/engine/PayRowAccess.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace nemosa;
using namespace nemosa::pay;
using namespace nemosa::test;

// Each case gives the allowance ratio s, the deduction ratio u and the text shown for the
// allowance ratio; a whole month gives 1, 1 and an empty text. Entry on 2024-04-16 counts the 16th
// to the 30th, 15 of 30 days. April 5 to 20 counts 16 days. In these cases u is 0 only for the
// entry on the 16th with no exit.
TEST(PayPeriod, EntryAndExitMonths) {
    struct Case {
        const char *entry, *exit, *month;
        double s, u;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"2024-04-16", "", "2024-04", 15.0 / 30, 0, "15/30"},           // entry on the 16th of a 30-day month
        {"2024-04-01", "", "2024-04", 1, 1, ""},                        // entry on the 1st
        {"2023-05-02", "2024-03-10", "2024-03", 10.0 / 31, 1, "10/31"}, // exit on the 10th
        {"2024-04-05", "2024-04-20", "2024-04", 16.0 / 30, 1, "16/30"}, // both in one month
        {"2023-05-02", "2024-03-10", "2024-04", 1, 1, ""},              // exit in an earlier month
        {"", "", "2024-04", 1, 1, ""},                                  // no dates at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " / " + c.exit);
        // An empty literal becomes an empty date string, and the last case shows that counts as a
        // whole month.
        const PeriodRatios p = PayPeriod(U(c.entry), U(c.exit), U(c.month));
        EXPECT_DOUBLE_EQ(p.allowance, c.s);
        EXPECT_DOUBLE_EQ(p.deduction, c.u);
        EXPECT_EQ(p.allowanceText, U(c.text));
    }
    // An exit before entry and a day that does not parse both throw InputError instead of giving a
    // ratio.
    EXPECT_THROW(PayPeriod(U("2024-04-10"), U("2024-04-05"), U("2024-04")), InputError);
    EXPECT_THROW(PayPeriod(U("2024-04-3x"), QString(), U("2024-04")), InputError);
}

// The cases the pay calculation names, with the window's own rates.
TEST(PayEngine, MonthlyEarnerCases) {
    // setup changes a default PayCase; expected lists only the columns the case checks, and no
    // other column of the row is compared.
    struct Case {
        const char* name;
        std::function<void(PayCase&)> setup;
        std::vector<std::pair<const char*, double>> expected;
    };
    // Worked numbers: 30,000,000 / 13 = 2,307,692.3, kept as 2,307,692. An exit on 10 March keeps
    // 10 of 31 days, so 3,100,000 becomes 1,000,000 while kong01 stays whole. 2,000,000 × 0.9%
    // gives kong06 18,000, and × 0.8% in March 2022 gives 16,000. The totals case adds the
    // fixture's kb01 1,740,000 and kb08 350,000 to 2,090,000, and silpay is that less 38,000 of
    // deductions.
    const std::vector<Case> cases = {
        {"entry on the 16th: allowances halved, deductions 0 except direct kong06 cut to 10 won",
         [](PayCase& c) {
             // 2,090,000 × 15/30 gives kb01 1,045,000, and the fixture's kb08 350,000 halves to
             // 175,000. The deductions become 0 except kong06, whose 18,815 is cut down to 18,810
             // rather than pro-rated.
             c.e("dt_ipsa", U("2024-04-16")).w("kb01", 2090000.0).w("kong01", 30000.0).w("kong02", 3000.0);
             c.w("kong03", 94050.0).w("kong05", 3970.0).w("kong06", 18815.0).w("kong07", 5000.0);
         },
         {{"kb01", 1045000}, {"kb08", 175000}, {"kong01", 0}, {"kong02", 0}, {"kong03", 0}, {"kong05", 0}, {"kong06", 18810}, {"kong07", 0}}},
        {"entry on the 1st: nothing pro-rated, but kb05 forfeited",
         [](PayCase& c) { c.e("dt_ipsa", U("2024-04-01")).w("kb05", 100000.0).w("kong01", 30005.0); },
         {{"kb01", 1740000}, {"kb05", 0}, {"kong01", 30000}}},
        {"halves to even: 5 × 0.5 gives 2, 7 × 0.5 gives 4",
         [](PayCase& c) { c.e("dt_ipsa", U("2024-04-16")).w("kb02", 5.0).w("kb03", 7.0); },
         {{"kb02", 2}, {"kb03", 4}}},
        {"exit on the 10th of a 31-day month",
         [](PayCase& c) { c.month("2024", "03").e("tae_taejik_dt", U("2024-03-10")).w("kb01", 3100000.0).w("kong01", 10000.0); },
         {{"kb01", 1000000}, {"kong01", 10000}}},
        {"annual salary 30,000,000 with 1/13",
         [](PayCase& c) { c.e("knro_type1", U("연봉제")).e("knro_type3", U("1/13")).e("payment", 30000000.0); },
         {{"wolkb", 2307692}}},
        {"annual salary with an unknown divisor leaves wolkb 0",
         [](PayCase& c) { c.e("knro_type1", U("연봉제")).e("knro_type3", U("1/11")).e("payment", 30000000.0); },
         {{"wolkb", 0}}},
        {"automatic mode, 2,000,000, 2024",
         [](PayCase& c) { c.automatic().e("payment", 2000000.0); },
         {{"kong03", 90000}, {"kong04", 58000}, {"kong05", 3790}, {"kong06", 18000}}},
        {"automatic mode, 2,000,000, March 2022",
         [](PayCase& c) { c.automatic().month("2022", "03").e("payment", 2000000.0); },
         {{"kong06", 16000}}},
        {"automatic mode, not insured: kong06 0",
         [](PayCase& c) { c.automatic().e("payment", 2000000.0).e("IsJa", U("NO")); },
         {{"kong03", 90000}, {"kong06", 0}}},
        {"hour figures: kba02 of 150,000 at 10,000 is Round(15 × 2/3) = 10; kba01 counts flagged kb09",
         [](PayCase& c) {
             // With the fixture's sikb1 of 10,000, kba02 is 150,000 / 10,000 = 15 × 2/3 = 10 and
             // kba04 is 30,000 / 10,000 = 3 × 2/3 = 2.
             c.w("kb02", 150000.0).w("kb04", 30000.0).w("kb09", 100000.0).w("kb10", 50000.0);
             // IsKb10 NO keeps kb10 out of the kba01 count while the YES flag brings kb09 in.
             c.item("IsKb09", U("YES")).item("IsKb10", U("NO"));
         },
         {{"kba02", 10}, {"kba04", 2}, {"kba01", 184}, {"kba08", 35}}},
        {"no hourly wage: hour figures 0", [](PayCase& c) { c.w("sikb1", 0.0).w("kb02", 150000.0); }, {{"kba01", 0}, {"kba02", 0}, {"kba08", 0}, {"sikb", 0}}},
        {"absence with Is43 YES forfeits kb05",
         [](PayCase& c) {
             c.w("kb05", 100000.0);
             // Is43 is read from the company map in.comp, which the fixture sets to NO; the next
             // case shows hasAbsence alone does not forfeit kb05.
             c.in.comp.insert(U("Is43"), U("YES"));
             c.in.hasAbsence = true;
         },
         {{"kb05", 0}}},
        {"absence with Is43 NO keeps kb05",
         [](PayCase& c) {
             c.w("kb05", 100000.0);
             c.in.hasAbsence = true;
         },
         {{"kb05", 100000}}},
        {"kb07 is overwritten on a second generation, not added",
         [](PayCase& c) {
             c.w("kb07", 30000.0);
             // in.row is the earlier generation's row. Its kb07 of 50,000 is replaced by the wage
             // structure's 30,000, while knmu_ilsu, absent from the wage structure, is carried
             // over as 22.
             c.in.row = {{U("kb07"), 50000.0}, {U("knmu_ilsu"), 22.0}};
         },
         {{"kb07", 30000}, {"knmu_ilsu", 22}}},
        {"totals follow the generation",
         [](PayCase& c) { c.w("kong01", 20000.0).w("kong06", 18000.0); },
         {{"kbhap", 2090000}, {"konghap", 38000}, {"silpay", 2052000}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PayCase p;
        c.setup(p);
        const PayOutcome out = p.run();
        // ASSERT ends this case on any status but Generated, so the column checks below run only
        // on generated rows.
        ASSERT_EQ(out.status, PayStatus::Generated);
        for (const auto& [column, value] : c.expected)
            EXPECT_DOUBLE_EQ(Num(out.row, U(column)), value) << column;
    }
}

TEST(PayEngine, HourlyEarnerCases) {
    // Returns a fresh hourly case on each call, so the four variants below do not share changes;
    // payment here is the 10,000 hourly wage shown in the kb01 note.
    auto hourly = [] {
        PayCase c;
        c.e("knro_type1", U("시급제")).e("payment", 10000.0);
        // The hours 160, 32, 12 and 2.5 times 10,000 match kb01, kb08, kb02 and kb07 checked
        // below.
        c.in.view = QVariantMap{{U("ki_time1"), 160.0}, {U("ki_time2"), 32.0}, {U("ki_time3"), 12.0}, {U("ki_time6"), 2.5}};
        // kb05 and kb06 pass through under the fixture's isseng YES and are dropped in the
        // forfeits variant.
        c.w("kb05", 50000.0).w("kb06", 70000.0).w("kb09", 1234.5).w("kb10", 999.9);
        // In automatic mode kong03 to kong06 are replaced by computed premiums, as the second
        // variant checks.
        c.w("kong01", 12345.0).w("kong03", 1.0).w("kong06", 7.0);
        return c;
    };
    PayCase direct = hourly();
    PayOutcome out = direct.run();
    ASSERT_EQ(out.status, PayStatus::Generated);
    EXPECT_DOUBLE_EQ(Num(out.row, U("kb01")), 1600000);
    EXPECT_DOUBLE_EQ(Num(out.row, U("kb08")), 320000);
    EXPECT_DOUBLE_EQ(Num(out.row, U("kb02")), 120000);
    EXPECT_DOUBLE_EQ(Num(out.row, U("kb07")), 25000);
    EXPECT_DOUBLE_EQ(Num(out.row, U("kb09")), 1234.5);  // copied as it is
    EXPECT_DOUBLE_EQ(Num(out.row, U("kb10")), 999);     // truncated
    EXPECT_DOUBLE_EQ(Num(out.row, U("kong01")), 12345); // copied, no 10-won cut
    EXPECT_DOUBLE_EQ(Num(out.row, U("kong06")), 7);
    EXPECT_DOUBLE_EQ(Num(out.row, U("wolkb")), 10000); // insured: the agreed wage
    EXPECT_DOUBLE_EQ(Num(out.row, U("ki_time1")), 160);
    EXPECT_EQ(CalcNotes(out.row).value(U("kb01")).toString(), U("160h × 10,000원 → 1,600,000"));

    // kong03 94,050 and kong04 60,610 both equal 2,090,000 at 4.5% and 2.9%, while kong06 uses the
    // full pay total.
    PayCase automatic = hourly();
    automatic.automatic();
    out = automatic.run();
    EXPECT_DOUBLE_EQ(Num(out.row, U("kong03")), 94050);
    EXPECT_DOUBLE_EQ(Num(out.row, U("kong04")), 60610);
    EXPECT_DOUBLE_EQ(Num(out.row, U("kong05")), 3970); // Round(3,969.955)
    // Round(pay total × 0.9%) on 1,600,000 + 320,000 + 120,000 + 25,000 + 50,000 + 70,000 + 1,234.5 + 999
    EXPECT_DOUBLE_EQ(Num(out.row, U("kong06")), 19685);

    PayCase forfeits = hourly();
    // Entry on the 1st with isseng NO forfeits both kb05 and kb06 for this hourly earner.
    forfeits.e("isseng", U("NO")).e("dt_ipsa", U("2024-04-01"));
    out = forfeits.run();
    EXPECT_DOUBLE_EQ(Num(out.row, U("kb05")), 0);
    EXPECT_DOUBLE_EQ(Num(out.row, U("kb06")), 0);

    PayCase uninsured = hourly();
    uninsured.e("IsJa", U("NO"));
    // at runs its own generation; uninsured, wolkb is 0 instead of the agreed 10,000.
    EXPECT_DOUBLE_EQ(uninsured.at("wolkb"), 0);
}

TEST(PayEngine, NothingGeneratedAndBadInput) {
    PayCase noStructure;
    // With no wage structure the engine reports NoStructure and gives the earlier row back
    // unchanged.
    noStructure.in.emppay.reset();
    noStructure.in.row = {{U("kb01"), 5.0}};
    const PayOutcome a = noStructure.run();
    EXPECT_EQ(a.status, PayStatus::NoStructure);
    EXPECT_EQ(a.row, noStructure.in.row);

    PayCase noAttendance;
    // An hourly earner with no attendance view in in.view yields NoAttendance.
    noAttendance.e("knro_type1", U("시급제"));
    EXPECT_EQ(noAttendance.run().status, PayStatus::NoAttendance);

    PayCase badFigure;
    // A figure that is not a number raises InputError, and its text names the column and the raw
    // value.
    badFigure.w("kb02", U("12a"));
    try {
        badFigure.run();
        FAIL() << "no error";
    } catch (const InputError& e) {
        EXPECT_EQ(e.text(), U("kb02 '12a'은(는) 올바른 숫자가 아닙니다."));
    }

    PayCase exitBeforeEntry;
    // The fixture's entry is 2020-03-02, so this exit lies before it.
    exitBeforeEntry.e("tae_taejik_dt", U("2019-12-31"));
    EXPECT_THROW(exitBeforeEntry.run(), InputError);
}

TEST(PayEngine, RatesOverrideAndExplanations) {
    PayRates rates;
    rates.pensionRate = 4.75;
    // The ceiling caps the pension base: 2,500,000 is charged as 2,000,000 × 4.75% = 95,000, while
    // kong04 uses the full 2,500,000 × 2.9% = 72,500.
    rates.pensionBaseCeiling = 2000000;
    const RateInsurance fixed(rates);
    PayCase c;
    c.automatic().e("payment", 2500000.0).e("knro_type1", U("월급제"));
    // calculators.insurance holds a pointer; fixed is declared before c in this scope, so it
    // outlives the run.
    c.in.calculators.insurance = &fixed;
    // The mid-April entry makes the kb01 note show the 15/30 ratio.
    c.e("dt_ipsa", U("2024-04-16")).w("kb01", 2090000.0);
    const PayOutcome out = c.run();
    EXPECT_DOUBLE_EQ(Num(out.row, U("kong03")), 95000); // ceiling 2,000,000 × 4.75%
    EXPECT_DOUBLE_EQ(Num(out.row, U("kong04")), 72500);
    const QVariantMap notes = CalcNotes(out.row);
    EXPECT_EQ(notes.value(U("kong03")).toString(), U("보수월액 2,000,000 × 4.75% → 95,000"));
    EXPECT_EQ(notes.value(U("kong04")).toString(), U("보수월액 2,500,000 × 2.9% → 72,500"));
    EXPECT_EQ(notes.value(U("kb01")).toString(), U("kb01 2,090,000 × 15/30 → 1,045,000"));

    PayRates official;
    official.officialRounding = true;
    official.pensionRate = 4.75;
    const RateInsurance insurers(official);
    InsuranceRequest q{U("2026"), U("01"), true, true, 2636500, 2636500};
    const InsuranceShares s = insurers.Shares(q);
    EXPECT_DOUBLE_EQ(s.pension.amount, 125210); // base cut to 2,636,000; 125,210 after the 10-won cut
}

namespace {

// Test double for the income-tax calculator: income tax is one percent of taxable pay and local
// tax a tenth of that, each truncated to 10 won, and it records the request it was given.
class FlatTax : public IncomeTaxCalculator {
public:
    std::optional<IncomeTaxShares> Compute(const IncomeTaxRequest& q) const override {
        // last is mutable because Compute is const; the test reads it to see the request the
        // engine built.
        last = q;
        IncomeTaxShares s;
        s.incomeTax = {TruncTo10Local(q.taxablePay / 100), QStringLiteral("간이세액표")};
        s.localTax = {TruncTo10Local(s.incomeTax.amount / 10), QStringLiteral("소득세의 10%")};
        return s;
    }
    // The qint64 cast truncates toward zero at the 10-won step; for example, 21,437 becomes
    // 21,430.
    static double TruncTo10Local(double v) { return double(qint64(v / 10)) * 10; }
    mutable IncomeTaxRequest last;
};

} // namespace

TEST(PayEngine, IncomeTaxFromTableOnlyWhenAutomatic) {
    const FlatTax tax;
    PayCase c;
    c.w("kong01", 11110.0).w("kong02", 1110.0).w("kb09", 200000.0);
    // taxfree09 YES with a limit of 150,000 makes at most 150,000 of kb09's 200,000 tax-free.
    c.item("taxfree09", U("YES")).item("taxlim09", 150000.0);
    c.in.calculators.incomeTax = &tax;
    EXPECT_DOUBLE_EQ(c.at("kong01"), 11110); // no tax_auto column: the wage structure's amount
    // tax_auto YES switches kong01 and kong02 to the calculator's figures, and tax_family 2
    // reaches the request as family.
    c.e("tax_auto", U("YES")).e("tax_family", 2.0);
    const PayOutcome out = c.run();
    EXPECT_DOUBLE_EQ(tax.last.taxablePay, 2140000); // 2,290,000 less 150,000 tax-free
    EXPECT_EQ(tax.last.family, 2);
    EXPECT_EQ(tax.last.percent, 100);
    // 21,400 is 1% of 2,140,000, and kong02 2,140 is a tenth of that.
    EXPECT_DOUBLE_EQ(Num(out.row, U("kong01")), 21400);
    EXPECT_DOUBLE_EQ(Num(out.row, U("kong02")), 2140);
}
