#pragma once

// Statutory payroll figures and their engines: social-insurance premiums, the monthly income-tax
// withholding table, severance pay and retirement income tax. Plain code over values (Qt Core only,
// no SQL, no widget); every amount is computed with exact fractions and cut as the law cuts.
//
// Errors: a function given input it cannot compute (a figure missing for the month, a family count
// below 1, a month the withholding table does not cover, ...) throws nemosa::InputError
// (common/Errors.h) whose text() is the Korean message a window or the command line shows.

#include "payroll/statutory/Fraction.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace nemosa::statutory {

/// Names of the dated figures as the table hx_statutory stores them.
namespace figure {
inline const QString PensionRate = QStringLiteral("pension_rate");            ///< employee share, % of pay
inline const QString PensionFloor = QStringLiteral("pension_floor");          ///< 기준소득월액 하한, won
inline const QString PensionCeiling = QStringLiteral("pension_ceiling");      ///< 기준소득월액 상한, won
inline const QString HealthRate = QStringLiteral("health_rate");              ///< employee share, % of pay
inline const QString HealthPremiumMin = QStringLiteral("health_premium_min"); ///< total premium floor, won
inline const QString HealthPremiumMax = QStringLiteral("health_premium_max"); ///< total premium ceiling, won
inline const QString CareRatio = QStringLiteral("care_ratio");                ///< factor on the health premium: "0.1314" or "0.9448/7.19"
inline const QString EmploymentRate = QStringLiteral("employment_rate");      ///< employee share, % of pay
inline const QString MinimumWage = QStringLiteral("minimum_wage");            ///< hourly, won
inline const QString ChildOne = QStringLiteral("child_deduction_1");          ///< withholding, 1 child, won
inline const QString ChildTwo = QStringLiteral("child_deduction_2");          ///< withholding, 2 children, won
inline const QString ChildMore = QStringLiteral("child_deduction_more");      ///< each further child, won
} // namespace figure

/// One known figure: its name, the Korean label windows show, and how its value text reads.
struct FigureInfo {
    QString name;
    QString label;
    QString unit; ///< "%", "원", "비율"
};
/// Every figure the engines read, in display order.
const QList<FigureInfo>& KnownFigures();
/// Whether a value text is acceptable for the figure (a non-negative decimal; the care ratio may be
/// a quotient "a/b"; won amounts are whole numbers). Empty when fine, else the message.
QString CheckFigureValue(const QString& name, const QString& value);

/// Every figure in force for one month; a figure with no row in force is absent (rates) or 0 (bounds).
struct StatutoryFigures {
    QString month;                       ///< "YYYY-MM"
    std::optional<Fraction> pensionRate; ///< fraction of pay (0.0475)
    qint64 pensionFloor = 0;             ///< 0 = no floor
    qint64 pensionCeiling = 0;           ///< 0 = no ceiling
    std::optional<Fraction> healthRate;  ///< fraction of pay
    qint64 healthPremiumMin = 0;         ///< total premium bounds; the employee share is half; 0 = none
    qint64 healthPremiumMax = 0;
    std::optional<Fraction> careRatio;      ///< factor on the health premium
    std::optional<Fraction> employmentRate; ///< fraction of pay
    qint64 minimumWage = 0;                 ///< hourly; 0 = unknown
    qint64 childOne = 0;
    qint64 childTwo = 0;
    qint64 childMore = 0;
    QHash<QString, QString> texts; ///< the value texts as stored, by figure name
};

/// Builds the figures of a month from the value texts in force (figure name → value text).
/// Unknown names are ignored; an unreadable value throws InputError.
StatutoryFigures FiguresFromValues(const QString& month, const QHash<QString, QString>& values);

/// Employee shares of the four social insurances with their calculation texts.
struct InsuranceShares {
    qint64 pension = 0, health = 0, care = 0, employment = 0;
    QString pensionText, healthText, careText, employmentText;
};

/// Premiums of a month for a monthly pay base (taxable pay, won). Pension: the base cut below 1,000 won
/// and clamped to the floor and ceiling; health: clamped to half the total premium bounds; care from the
/// cut health premium; every premium cut to 10 won. A base of 0 owes nothing. Throws InputError for a
/// negative base or a rate missing for the month.
InsuranceShares ComputeInsurance(const StatutoryFigures& figures, qint64 monthlyBase, bool employmentInsured = true);

/// Tax at the basic rates of 소득세법 제55조 (2023 onwards) on a tax base, unrounded.
Fraction BasicRateTax(const Fraction& taxBase);

/// Income tax withheld from one payment and the local income tax on it.
struct IncomeTax {
    qint64 incomeTax = 0, localTax = 0;
    QString text; ///< "간이세액표 3,500,000원 가족 4인 (자녀 2인 공제 29,160) × 80%"
};

/// First payment month the withholding engine covers (the 2024-03 table and its child deduction).
QDate FirstWithholdingMonth();

/// The table amount A(W, n) of the 근로소득 간이세액표 for a monthly taxable pay and a family count
/// (before the child deduction and the ratio). Throws InputError for pay < 0 or family < 1.
qint64 WithholdingTableAmount(qint64 monthlyTaxablePay, int family);

/// Income tax of one payment: the table amount, less the child deduction in force, times the
/// withholding ratio (80, 100 or 120 %), cut to 10 won, nothing below 1,000 won; local tax 10 %, cut to
/// 10 won. Refuses payment months before FirstWithholdingMonth() and invalid counts (InputError).
IncomeTax ComputeIncomeTax(const StatutoryFigures& figures, const QDate& payMonth, qint64 monthlyTaxablePay,
                           int family, int children, int percent);

/// One severance calculation. Dates: the hire date and the retirement date (the day after the last
/// working day). Amounts in won; the ordinary daily wage in 전 (1/100 won).
struct SeveranceInput {
    QDate entry;
    QDate exit;
    qint64 wages3m = 0;           ///< wages of the 3 calendar months before the retirement date
    qint64 bonus12m = 0;          ///< bonuses paid in the last 12 months
    qint64 leavePay = 0;          ///< counted annual-leave allowance
    qint64 ordinaryDailyJeon = 0; ///< daily ordinary wage, 전
};

struct SeveranceResult {
    int serviceDays = 0; ///< retirement date − hire date
    QDate periodStart;   ///< the 3-month window, periodStart … exit − 1
    int periodDays = 0;
    qint64 averageDailyJeon = 0; ///< rounded up to 1 전
    qint64 dailyJeon = 0;        ///< the average or the ordinary wage, whichever is higher
    bool eligible = false;       ///< at least one calendar year of service
    qint64 severance = 0;        ///< daily × 30 × service days / 365, nearest won; 0 when not eligible
    int serviceYears = 0;        ///< years for the retirement income tax (part-year = 1)
    bool taxComputed = false;    ///< retirement tax by the method from 2023 (retirements from 2023-01-01)
    qint64 retirementIncomeTax = 0;
    qint64 localTax = 0;
    QString text;
};

/// First day of the 3-month window ending on exit − 1 (same day 3 months before, the month's last day
/// when it lacks that day, 1 March instead of a short February).
QDate SeveranceWindowStart(const QDate& exit);
/// Whole years of service for the retirement income tax (any part-year counts as a year).
int RetirementTaxYears(const QDate& entry, const QDate& exit);

/// Retirement income tax (method from 2023-01-01) on retirement income of `years` years of service.
struct RetirementTax {
    qint64 serviceDeduction = 0, converted = 0, convertedDeduction = 0, taxBase = 0, convertedTax = 0;
    qint64 tax = 0, localTax = 0;
};
RetirementTax ComputeRetirementTax(qint64 income, int years);

/// Severance pay and the retirement income tax on it. Throws InputError for missing or reversed dates
/// and negative amounts.
SeveranceResult ComputeSeverance(const SeveranceInput& input);

} // namespace nemosa::statutory
