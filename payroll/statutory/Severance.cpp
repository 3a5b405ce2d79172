// Severance pay (average daily wage of the last 3 calendar months, 30 days a year of service) and the
// retirement income tax on it by the method in force since 2023.
#include "payroll/statutory/Statutory.h"

#include "common/Errors.h"

#include <algorithm>

namespace nemosa::statutory {

namespace {

constexpr qint64 kMillion = 1000000;

// The same day n years later; a 29 February lands on 1 March in a common year.
QDate AddYears(const QDate& d, int years) {
    // QDate::addYears would put 29 February on 28 February in a common year; this moves the
    // anniversary to 1 March instead, which affects eligibility and the tax years.
    if (d.month() == 2 && d.day() == 29 && !QDate::isLeapYear(d.year() + years))
        return QDate(d.year() + years, 3, 1);
    return d.addYears(years);
}

// The service-years deduction is capped at the income: 7 years gives 5,000,000 + 2,000,000 × 2 =
// 9,000,000.
qint64 ServiceDeduction(qint64 income, int years) {
    qint64 d = 0;
    if (years <= 5)
        d = kMillion * years;
    else if (years <= 10)
        d = 5 * kMillion + 2 * kMillion * (years - 5);
    else if (years <= 20)
        d = 15 * kMillion + 2500000LL * (years - 10);
    else
        d = 40 * kMillion + 3 * kMillion * (years - 20);
    return std::min(d, income);
}

// Piecewise deduction on the annualised income. Each base constant is the value at the previous
// boundary, e.g. 8,000,000 + 62,000,000 × 60% = 45,200,000, so the curve has no jumps; the result
// is floored to whole won.
qint64 ConvertedDeduction(qint64 c) {
    const Fraction v(c);
    Fraction d;
    if (c <= 8 * kMillion)
        d = v;
    else if (c <= 70 * kMillion)
        d = Fraction(8 * kMillion) + (v - Fraction(8 * kMillion)) * Fraction(60, 100);
    else if (c <= 100 * kMillion)
        d = Fraction(45200000) + (v - Fraction(70 * kMillion)) * Fraction(55, 100);
    else if (c <= 300 * kMillion)
        d = Fraction(61700000) + (v - Fraction(100 * kMillion)) * Fraction(45, 100);
    else
        d = Fraction(151700000) + (v - Fraction(300 * kMillion)) * Fraction(35, 100);
    return d.floor();
}

// Each bracket stores the tax accrued below it (base) and its lower edge (over); for example,
// 14,000,000 × 6% = 840,000 starts the 15% bracket. The last entry's upTo of 0 catches any larger
// base, so the loop returns inside.
qint64 BasicRateTax(qint64 t) {
    struct Bracket {
        qint64 upTo, base, over;
        int percent;
    };
    static constexpr Bracket kBrackets[] = {
        {14 * kMillion, 0, 0, 6},
        {50 * kMillion, 840000, 14 * kMillion, 15},
        {88 * kMillion, 6240000, 50 * kMillion, 24},
        {150 * kMillion, 15360000, 88 * kMillion, 35},
        {300 * kMillion, 37060000, 150 * kMillion, 38},
        {500 * kMillion, 94060000, 300 * kMillion, 40},
        {1000 * kMillion, 174060000, 500 * kMillion, 42},
        {0, 384060000, 1000 * kMillion, 45},
    };
    for (const auto& b : kBrackets)
        if (b.upTo == 0 || t <= b.upTo)
            return (Fraction(b.base) + Fraction(t - b.over) * Fraction(b.percent, 100)).floor();
    return 0;
}

// Formats an amount in 전 as won with two decimals: 9,782,609 전 prints the won part 97,826 through
// GroupedWon, followed by .09.
QString JeonText(qint64 jeon) {
    return QStringLiteral("%1.%2").arg(GroupedWon(jeon / 100)).arg(jeon % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

QDate SeveranceWindowStart(const QDate& exit) {
    // addMonths clamps to the month's last day, so an exit of 31 May yields the end of February;
    // only that February case is moved to 1 March, while 31 July giving 30 April stays.
    const QDate start = exit.addMonths(-3);
    if (start.day() != exit.day() && start.month() == 2)
        return QDate(start.year(), 3, 1);
    return start;
}

int RetirementTaxYears(const QDate& entry, const QDate& exit) {
    // Returns the smallest n of at least 1 whose n-th anniversary is not before exit. Hired 1
    // March and leaving exactly 3 years later gives 3; leaving one day later gives 4.
    int years = 1;
    while (AddYears(entry, years) < exit)
        ++years;
    return years;
}

RetirementTax ComputeRetirementTax(qint64 income, int years) {
    RetirementTax r;
    if (income <= 0 || years < 1)
        return r;
    r.serviceDeduction = ServiceDeduction(income, years);
    // Worked example, 30,000,000 won over 5 years: deduction 5,000,000; annualised 25,000,000 ×
    // 12/5 = 60,000,000; converted deduction 39,200,000; base 20,800,000; tax 840,000 + 6,800,000
    // × 15% = 1,860,000; scaled back × 5/12 = 775,000; local tax 77,500.
    r.converted = (Fraction(income - r.serviceDeduction) * Fraction(12, years)).floor();
    r.convertedDeduction = ConvertedDeduction(r.converted);
    r.taxBase = std::max<qint64>(0, r.converted - r.convertedDeduction);
    r.convertedTax = BasicRateTax(r.taxBase);
    r.tax = Floor10((Fraction(r.convertedTax) * Fraction(years, 12)).floor());
    // A tax under 1,000 won is not collected. The local tax is then 10 %, integer-divided and cut
    // to 10 won.
    if (r.tax < 1000)
        r.tax = 0;
    r.localTax = Floor10(r.tax / 10);
    return r;
}

SeveranceResult ComputeSeverance(const SeveranceInput& in) {
    if (!in.entry.isValid() || !in.exit.isValid())
        throw InputError(QStringLiteral("입사일자와 퇴직일을 입력하십시오."));
    if (in.exit <= in.entry)
        throw InputError(QStringLiteral("퇴직일은 입사일자 뒤여야 합니다."));
    if (in.wages3m < 0 || in.bonus12m < 0 || in.leavePay < 0 || in.ordinaryDailyJeon < 0)
        throw InputError(QStringLiteral("금액은 0 이상이어야 합니다."));

    SeveranceResult r;
    r.serviceDays = static_cast<int>(in.entry.daysTo(in.exit));
    r.periodStart = SeveranceWindowStart(in.exit);
    // Counts the days from periodStart up to the day before exit, which is the divisor of the
    // average daily wage.
    r.periodDays = static_cast<int>(r.periodStart.daysTo(in.exit));
    // (wages + 3/12 bonus + 3/12 leave allowance) / days, rounded up to 1 전.
    const Fraction total = Fraction(in.wages3m) + Fraction(in.bonus12m + in.leavePay) * Fraction(3, 12);
    // Kept in 전: 9,000,000 won over 92 days is 9,782,608.69… 전, rounded up to 9,782,609.
    r.averageDailyJeon = (total * Fraction(100, r.periodDays)).ceil();
    // The ordinary daily wage replaces the average when it is higher.
    r.dailyJeon = std::max(r.averageDailyJeon, in.ordinaryDailyJeon);
    r.eligible = in.exit >= AddYears(in.entry, 1);
    r.serviceYears = RetirementTaxYears(in.entry, in.exit);
    // Built before the eligibility test; an ineligible result overwrites it, and an eligible one
    // appends the amount.
    r.text = QStringLiteral("평균임금 %1 × 30일 × %2일 / 365")
                 .arg(JeonText(r.dailyJeon))
                 .arg(r.serviceDays);
    if (!r.eligible) {
        r.text = QStringLiteral("계속근로기간 1년 미만: 퇴직금 없음");
        // For short service the flag still records whether the method from 2023 governs, while the
        // tax stays 0.
        r.taxComputed = in.exit >= QDate(2023, 1, 1);
        return r;
    }
    // The exact product over 365 × 100 converts 전 to won before rounding: 9,782,609 전 over 1,096
    // days gives 8,812,388.6, so 8,812,389 won.
    r.severance = (Fraction(r.dailyJeon) * Fraction(30LL * r.serviceDays, 365 * 100)).roundHalfUp();
    r.text += QStringLiteral(" → %1").arg(GroupedWon(r.severance));
    // Earlier retirements leave taxComputed false and both taxes at 0.
    if (in.exit >= QDate(2023, 1, 1)) {
        const RetirementTax tax = ComputeRetirementTax(r.severance, r.serviceYears);
        r.taxComputed = true;
        r.retirementIncomeTax = tax.tax;
        r.localTax = tax.localTax;
    }
    return r;
}

} // namespace nemosa::statutory
