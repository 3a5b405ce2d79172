#pragma once

#include "payroll/engine/PayRates.h"

#include <QString>

#include <optional>

namespace nemosa::pay {

/// What an insurance computation is asked for.
struct InsuranceRequest {
    QString ye;                ///< pay year "yyyy"
    QString mon;               ///< pay month "mm"
    bool hourly = false;       ///< hourly earner ("시급제"): Round instead of TruncTo10 (own rounding)
    bool insured = false;      ///< covered by employment insurance (`IsJa` "YES")
    double base = 0;           ///< pension and health base (`totpay2`)
    double employmentBase = 0; ///< salaried: `totpay2`; hourly: the pay total
};

/// One premium with the text a pay slip prints beside it.
struct Premium {
    double amount = 0;
    QString text;
};

struct InsuranceShares {
    Premium pension, health, care, employment;
};

/// The insurance step of the pay calculation. The automatic mode asks it for the four shares, and
/// every save asks it for employment insurance; the window's own figures and the dated statutory
/// tables are two implementations.
class InsuranceCalculator {
public:
    virtual ~InsuranceCalculator() = default;
    /// The four employee shares of the automatic mode.
    virtual InsuranceShares Shares(const InsuranceRequest& request) const = 0;
    /// Employment insurance recomputed on saving, on (pay total − excluded allowances).
    virtual Premium EmploymentOnSave(const QString& ye, const QString& mon, double base) const = 0;
};

/// The percentage rule: fixed rates (the `calc pay` "rates" object) or, without them, DefaultRates of
/// the pay month.
class RateInsurance : public InsuranceCalculator {
public:
    RateInsurance() = default;
    explicit RateInsurance(const PayRates& fixed) : m_fixed(fixed) {}

    InsuranceShares Shares(const InsuranceRequest& request) const override;
    Premium EmploymentOnSave(const QString& ye, const QString& mon, double base) const override;

private:
    PayRates ratesFor(const QString& ye, const QString& mon) const;
    std::optional<PayRates> m_fixed;
};

/// The income tax and local income tax of an employee whose `tax_auto` is "YES".
struct IncomeTaxRequest {
    QString ye;
    QString mon;
    double taxablePay = 0; ///< pay total less the tax-free allowances
    int family = 1;
    int children = 0;
    int percent = 100;
};

struct IncomeTaxShares {
    Premium incomeTax, localTax;
};

/// The withholding step. Without one (or when it has no table for the month) the pay row takes
/// `kong01`/`kong02` from the wage structure.
class IncomeTaxCalculator {
public:
    virtual ~IncomeTaxCalculator() = default;
    virtual std::optional<IncomeTaxShares> Compute(const IncomeTaxRequest& request) const = 0;
};

/// What the pay calculation computes with.
struct PayCalculators {
    const InsuranceCalculator* insurance = nullptr; ///< null: RateInsurance with the default figures
    const IncomeTaxCalculator* incomeTax = nullptr; ///< null: taxes from the wage structure
};

} // namespace nemosa::pay
