#pragma once

#include "payroll/engine/InsuranceCalculator.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// The monthly pay calculation over rows (column names read without regard to case). Amounts are
// doubles in the written order of the formulas with the rounding each step names.
namespace nemosa::pay {

enum class InsuranceMode { Direct,
                           Automatic };

/// "자동계산" is the automatic mode; anything else ("직접입력") the direct one.
InsuranceMode InsuranceModeFromText(const QString& text);

/// The pro-rating of a month: S for allowances, U for deductions, with the text of S ("15/31").
struct PeriodRatios {
    double allowance = 1;  ///< S
    double deduction = 1;  ///< U
    QString allowanceText; ///< "d/days" when S is not 1
};

/// S and U for an employee with entry date `dtIpsa` and exit date `dtTaejik` ("yyyy-mm-dd", exit
/// may be empty) in `month` ("yyyy-mm"). Throws InputError for an unreadable date of this month
/// and for an exit before the entry.
PeriodRatios PayPeriod(const QString& dtIpsa, const QString& dtTaejik, const QString& month);
double ProRateRatio(const QString& dtIpsa, const QString& dtTaejik, const QString& month);
double DeductionRatio(const QString& dtIpsa, const QString& dtTaejik, const QString& month);

/// Whether `kb05` is forfeited in `month` ("yyyy-mm"): entered this month or later; else, for a
/// monthly or annual earner, the company's `Is43` is "YES" and the employee has an absence.
bool func_month(const QVariantMap& emp, const QVariantMap& comp, const QString& month, bool hasAbsence);

/// Whether the attendance rows hold a "결근" day of the employee (rows of another employee, when
/// they name one, do not count).
bool HasAbsence(const QList<QVariantMap>& kntaeRows, const QString& empCd);

/// Everything one pay row is generated from.
struct PayInput {
    QVariantMap emp;                   ///< hx_emp
    std::optional<QVariantMap> emppay; ///< hx_emppay; none: nothing is generated
    QVariantMap payitem;               ///< hx_payitem (empty: no flags, no names)
    QVariantMap comp;                  ///< hx_comp
    QString compCd;                    ///< empty: the employee's comp_cd
    QString ye, mon, div;
    InsuranceMode mode = InsuranceMode::Direct;
    bool hasAbsence = false;         ///< a "결근" day of the employee in the month
    std::optional<QVariantMap> view; ///< the employee's vhx_kntae row (hourly earners)
    QVariantMap row;                 ///< the stored hx_pay row, empty for a new one
    PayCalculators calculators;
};

enum class PayStatus { Generated,
                       NoStructure,
                       NoAttendance };

struct PayOutcome {
    PayStatus status = PayStatus::Generated;
    QVariantMap row; ///< the generated row with totals and `calc_note`; the input row otherwise
};

/// `Create_wolkb` or `Create_sikb` by the employee's `knro_type1`, then the totals. Throws
/// InputError for a stored figure that is no number, an unreadable date or an exit before entry.
PayOutcome GeneratePayRow(const PayInput& in);

/// Monthly and annual earners.
PayOutcome Create_wolkb(const PayInput& in);
/// Hourly earners ("시급제").
PayOutcome Create_sikb(const PayInput& in);

/// Employment insurance recomputed on saving, for insured employees: TruncTo10((kb total −
/// allowances whose `isBoNN` is "NO") × rate). Others keep their `kong06`.
void Calc_wolkb(QVariantMap& row, const QVariantMap& emp, const QVariantMap& payitem,
                const PayCalculators& calculators = {});

/// The totals: kbhap, konghap, silpay.
struct PayTotals {
    double totpay = 0;  ///< kb01..kb16
    double totpay2 = 0; ///< insurance base: wolkb, or sikb × 209 for hourly earners
    double konghap = 0; ///< kong01..kong16
};
PayTotals proc_payhap(QVariantMap& row, const QVariantMap& emp);

/// The closing check: one message per row whose stored totals differ from its slots by more than
/// 0.001 (empty when every row matches).
QStringList CheckPayTotals(const QList<QVariantMap>& rows);

/// The per-slot calculation texts of a row (`calc_note` JSON), empty when none.
QVariantMap CalcNotes(const QVariantMap& row);
/// Replaces one slot's text in the row's `calc_note`.
void SetCalcNote(QVariantMap& row, const QString& slot, const QString& text);

} // namespace nemosa::pay
