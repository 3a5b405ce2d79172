/*
 * Adapts the statutory module to the pay engine's calculator interfaces. Premiums and withholding
 * come from statutory::ComputeInsurance and ComputeIncomeTax over figures fixed at construction,
 * with each amount first rounded half-even to whole won. MonthCalculators loads the figures in
 * force for one month and exposes both calculators as a PayCalculators pair of pointers into
 * itself, so it must outlive that pair.
 */
#include "payroll/slots/StatutoryCalculators.h"

#include "common/Rounding.h"
#include "payroll/engine/PayRowAccess.h"
#include "payroll/statutory/store/StatutoryStore.h"

#include <QDate>

namespace nemosa::pay {

namespace {

qint64 Whole(double won) { return qint64(RoundHalfEven(won)); }

} // namespace

// Uninsured: employment is 0 with a fixed text. Same base: the first computation's employment
// share is reused. Otherwise a second computation on employmentBase supplies only the employment
// share.
InsuranceShares StatutoryInsurance::Shares(const InsuranceRequest& q) const {
    const statutory::InsuranceShares s = statutory::ComputeInsurance(m_figures, Whole(q.base), q.insured);
    InsuranceShares out;
    out.pension = {double(s.pension), s.pensionText};
    out.health = {double(s.health), s.healthText};
    out.care = {double(s.care), s.careText};
    if (!q.insured) {
        out.employment = {0, QStringLiteral("고용보험 미가입")};
    } else if (q.employmentBase == q.base) {
        out.employment = {double(s.employment), s.employmentText};
    } else {
        // Hourly earners: employment insurance on the month's pay total.
        const statutory::InsuranceShares e = statutory::ComputeInsurance(m_figures, Whole(q.employmentBase), true);
        out.employment = {double(e.employment), e.employmentText};
    }
    return out;
}

// Year and month are ignored; the figures are those chosen at construction.
Premium StatutoryInsurance::EmploymentOnSave(const QString&, const QString&, double base) const {
    const statutory::InsuranceShares s = statutory::ComputeInsurance(m_figures, Whole(base), true);
    return {double(s.employment), s.employmentText};
}

// An unparsable or out-of-range month (mon "13" or non-digits) is invalid. Such a month, or one
// before the first withholding month, returns nullopt rather than reaching ComputeIncomeTax, which
// throws.
std::optional<IncomeTaxShares> StatutoryIncomeTax::Compute(const IncomeTaxRequest& q) const {
    const QDate month(q.ye.toInt(), q.mon.toInt(), 1);
    if (!month.isValid() || month < statutory::FirstWithholdingMonth())
        return std::nullopt;
    const statutory::IncomeTax t =
        statutory::ComputeIncomeTax(m_figures, month, Whole(q.taxablePay), q.family, q.children, q.percent);
    IncomeTaxShares s;
    s.incomeTax = {double(t.incomeTax), t.text};
    s.localTax = {double(t.localTax), QStringLiteral("소득세 %1원의 10%").arg(Won(double(t.incomeTax)))};
    return s;
}

// m_figures is declared before both calculators, so it is loaded before they copy it.
MonthCalculators::MonthCalculators(const QString& month)
    : m_figures(statutory::LoadFiguresInForce(month)), m_insurance(m_figures), m_tax(m_figures) {}

} // namespace nemosa::pay
