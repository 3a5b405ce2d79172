/*
 * Computes the employee's insurance premiums by percentages, from fixed rates or from the
 * DefaultRates of the pay month. Each premium goes through Share, which applies a rounding
 * function to the percentage of its base and formats the slip text.
 */
#include "payroll/engine/InsuranceCalculator.h"

#include "common/NumberFormat.h"
#include "common/Rounding.h"

namespace nemosa::pay {

namespace {

// Formats with thousands separators and at most two decimals.
QString Won(double v) { return FormatFloat(QStringLiteral("#,##0.##"), v); }

Premium Share(const QString& label, double base, double percent, double (*cut)(double)) {
    Premium p;
    p.amount = cut(PercentOf(base, percent));
    p.text = QStringLiteral("%1 %2 × %3 → %4").arg(label, Won(base), PercentText(percent), Won(p.amount));
    return p;
}

} // namespace

PayRates RateInsurance::ratesFor(const QString& ye, const QString& mon) const {
    return m_fixed ? *m_fixed : DefaultRates(ye, mon);
}

InsuranceShares RateInsurance::Shares(const InsuranceRequest& request) const {
    const PayRates r = ratesFor(request.ye, request.mon);
    // The window's own rule rounds the hourly earner's shares to the won and the others down to 10 won.
    double (*cut)(double) = (!r.officialRounding && request.hourly) ? RoundHalfEven : TruncTo10;

    double pensionBase = request.base;
    if (r.officialRounding)
        pensionBase = Trunc(pensionBase / 1000.0) * 1000.0;
    // A floor or ceiling of 0 or less is not applied.
    if (r.pensionBaseFloor > 0 && pensionBase < r.pensionBaseFloor)
        pensionBase = r.pensionBaseFloor;
    if (r.pensionBaseCeiling > 0 && pensionBase > r.pensionBaseCeiling)
        pensionBase = r.pensionBaseCeiling;

    InsuranceShares s;
    s.pension = Share(QStringLiteral("보수월액"), pensionBase, r.pensionRate, cut);
    // Health uses the unadjusted base, unlike the pension.
    s.health = Share(QStringLiteral("보수월액"), request.base, r.healthRate, cut);
    // Long-term care is a percentage of the already rounded health premium.
    s.care = Share(QStringLiteral("건강보험료"), s.health.amount, r.careRatioOfHealth, cut);
    if (request.insured) {
        s.employment = Share(request.hourly ? QStringLiteral("급여계") : QStringLiteral("보수월액"),
                             request.employmentBase, r.employmentRate, cut);
    } else {
        s.employment.amount = 0;
        s.employment.text = QStringLiteral("고용보험 미가입");
    }
    return s;
}

Premium RateInsurance::EmploymentOnSave(const QString& ye, const QString& mon, double base) const {
    const PayRates r = ratesFor(ye, mon);
    // On save the employment premium always truncates to 10 won, whether or not the earner is
    // hourly.
    return Share(QStringLiteral("고용보험 대상 급여"), base, r.employmentRate, TruncTo10);
}

} // namespace nemosa::pay
