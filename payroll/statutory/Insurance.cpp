/*
 * Computes the employee's monthly pension, health, long-term care and employment insurance
 * premiums from one month's statutory figures and a pay base, with a readable formula text for
 * each. Every rate is read through Require, so a figure missing for the month stops the whole
 * calculation with an InputError naming the month and the insurance. Each amount is an exact
 * Fraction product, floored to whole won and then cut to 10 won by Floor10.
 */
#include "payroll/statutory/Statutory.h"

#include "common/Errors.h"

namespace nemosa::statutory {

namespace {

// Unwraps an optional rate or throws, so no premium is ever computed from an absent rate.
const Fraction& Require(const std::optional<Fraction>& rate, const StatutoryFigures& f, const QString& what) {
    if (!rate)
        throw InputError(QStringLiteral("%1에 적용할 %2 요율이 없습니다.").arg(f.month, what));
    return *rate;
}

// Yields the value text as stored, for the formula text; a name with no stored text gives an empty
// string.
QString RateText(const StatutoryFigures& f, const QString& name) {
    return f.texts.value(name);
}

} // namespace

InsuranceShares ComputeInsurance(const StatutoryFigures& f, qint64 base, bool employmentInsured) {
    if (base < 0)
        throw InputError(QStringLiteral("보수월액은 0 이상이어야 합니다."));
    InsuranceShares s;
    // The three rates are checked before the zero-base return, so a month lacking any of them
    // throws even when nothing is owed.
    const Fraction pensionRate = Require(f.pensionRate, f, QStringLiteral("국민연금"));
    const Fraction healthRate = Require(f.healthRate, f, QStringLiteral("건강보험"));
    const Fraction careRatio = Require(f.careRatio, f, QStringLiteral("장기요양보험"));
    if (base == 0)
        return s;

    // The base is cut below 1,000 won and then clamped, a bound of 0 meaning none. For example,
    // 2,345,678 becomes 2,345,000; at a rate of 0.0475 that gives 111,387.5, floored to 111,387
    // and then cut to 10 won.
    qint64 pensionBase = base / 1000 * 1000;
    if (f.pensionFloor > 0 && pensionBase < f.pensionFloor)
        pensionBase = f.pensionFloor;
    if (f.pensionCeiling > 0 && pensionBase > f.pensionCeiling)
        pensionBase = f.pensionCeiling;
    s.pension = Floor10((Fraction(pensionBase) * pensionRate).floor());
    s.pensionText = QStringLiteral("기준소득월액 %1 × %2% → %3")
                        .arg(GroupedWon(pensionBase), RateText(f, figure::PensionRate), GroupedWon(s.pension));

    s.health = Floor10((Fraction(base) * healthRate).floor());
    s.healthText = QStringLiteral("보수월액 %1 × %2% → %3")
                       .arg(GroupedWon(base), RateText(f, figure::HealthRate), GroupedWon(s.health));
    // The stored bounds apply to the whole premium and the employee pays half, so a total floor of
    // 20,000 clamps the share at 10,000; each clamp also notes the bound in the text.
    const qint64 healthMin = f.healthPremiumMin / 2;
    const qint64 healthMax = f.healthPremiumMax / 2;
    if (healthMin > 0 && s.health < healthMin) {
        s.health = healthMin;
        s.healthText += QStringLiteral(" (하한 %1)").arg(GroupedWon(healthMin));
    }
    if (healthMax > 0 && s.health > healthMax) {
        s.health = healthMax;
        s.healthText += QStringLiteral(" (상한 %1)").arg(GroupedWon(healthMax));
    }

    // Care is derived from the health share after its clamp and cut, so this step must follow the
    // bounds above.
    s.care = Floor10((Fraction(s.health) * careRatio).floor());
    s.careText = QStringLiteral("건강보험료 %1 × %2 → %3")
                     .arg(GroupedWon(s.health), RateText(f, figure::CareRatio), GroupedWon(s.care));

    // Uninsured employees keep employment at 0 and need no employment rate for the month.
    if (employmentInsured) {
        const Fraction employmentRate = Require(f.employmentRate, f, QStringLiteral("고용보험"));
        s.employment = Floor10((Fraction(base) * employmentRate).floor());
        s.employmentText = QStringLiteral("보수월액 %1 × %2% → %3")
                               .arg(GroupedWon(base), RateText(f, figure::EmploymentRate), GroupedWon(s.employment));
    } else {
        s.employmentText = QStringLiteral("고용보험 미가입");
    }
    return s;
}

} // namespace nemosa::statutory
