#pragma once

#include "payroll/engine/InsuranceCalculator.h"
#include "payroll/statutory/Statutory.h"

#include <QString>

namespace nemosa::pay {

/// Insurance from the dated statutory figures of the pay month (the insurers' own rounding).
class StatutoryInsurance : public InsuranceCalculator {
public:
    explicit StatutoryInsurance(const statutory::StatutoryFigures& figures) : m_figures(figures) {}
    InsuranceShares Shares(const InsuranceRequest& request) const override;
    Premium EmploymentOnSave(const QString& ye, const QString& mon, double base) const override;

private:
    statutory::StatutoryFigures m_figures;
};

/// Income tax by the monthly withholding table; none for payment months the table does not cover.
class StatutoryIncomeTax : public IncomeTaxCalculator {
public:
    explicit StatutoryIncomeTax(const statutory::StatutoryFigures& figures) : m_figures(figures) {}
    std::optional<IncomeTaxShares> Compute(const IncomeTaxRequest& request) const override;

private:
    statutory::StatutoryFigures m_figures;
};

/// Both, for the figures in force in one pay month ("yyyy-mm"), read through the data road.
/// Throws InputError when the figures cannot be read.
class MonthCalculators {
public:
    explicit MonthCalculators(const QString& month);
    PayCalculators calculators() const { return {&m_insurance, &m_tax}; }

private:
    statutory::StatutoryFigures m_figures;
    StatutoryInsurance m_insurance;
    StatutoryIncomeTax m_tax;
};

} // namespace nemosa::pay
