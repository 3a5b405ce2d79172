#pragma once

#include <QString>

#include <array>
#include <optional>

// Figures and checks of the employee register that need no window and no database.
namespace nemosa::emp {

/// Values of the forced-hours save, indexed by allowance slot 1..16 (index 0 unused).
struct ForcedHoursInput {
    double payment = 0;
    std::array<double, 17> hours{};   ///< kb011 .. kb161
    std::array<double, 17> amounts{}; ///< kb01 .. kb16 as they stand (kb09..kb14 take part in balancing)
    std::array<bool, 17> isCh{};      ///< IsCh09 .. IsCh14 of the company's pay items, "YES" = true
};

struct ForcedHoursResult {
    bool ok = false;         ///< false: fewer than 1 applied hour; nothing below is meaningful
    double appliedHours = 0; ///< tot_timej
    double hourly = 0;       ///< sikb1
    double flagged = 0;      ///< allowances taken out of base pay
    double kb01 = 0, kb02 = 0, kb03 = 0, kb04 = 0, kb06 = 0, kb07 = 0, kb08 = 0;
};

/// kb011 + kb021 + kb031 + kb041 + kb061 + kb071 + kb081 (slot 5 and slots 9..16 do not count).
double AppliedHours(const std::array<double, 17>& hours);

/// The sum of kb09..kb14 whose IsCh flag is set.
double FlaggedAllowances(const std::array<double, 17>& amounts, const std::array<bool, 17>& isCh);

/// The forced-hours figures: hourly wage = Round(payment / applied hours); each hour-based item is
/// its hours times the hourly wage, rounded to the won; base pay then takes up the rest of the
/// contracted pay after those items and the flagged allowances.
ForcedHoursResult ComputeForcedHours(const ForcedHoursInput& in);

/// The hourly wage shown as "산정시급": sikb1, except for an annual salary with a stored total of
/// hours above 0, where it is Round(Round(payment / n) / Round(tot_time)), n from "1/12" .. "1/15".
double ComputedHourlyWage(const QString& payKind, const QString& annualSplit, double payment, double sikb1,
                          double totTime);

/// The minimum-wage warning after a save: the name followed by "님은 산정시급이 최저임금 이하입니다."
/// when the wage is below the minimum wage in force and base pay is above 0. A minimum wage of 0
/// (none stored) warns of nothing.
std::optional<QString> MinimumWageWarning(const QString& name, double hourlyWage, double basePay,
                                          double minimumWage);

/// A number typed in a box ("2,090,000", " 2.5 "); an empty box is 0. Throws InputError
/// "<caption>: '<text>'은(는) 올바른 숫자가 아닙니다." otherwise.
double NumberFromBox(const QString& text, const QString& caption);

/// Checks a date box: empty passes; otherwise the short-date form and a day that exists.
/// Returns the message to show, empty when the text is fine.
QString DateBoxError(const QString& text, const QString& caption);

/// A retirement (or dismissal) date before the entry date: the message to show, else empty.
QString DateOrderError(const QString& entryDate, const QString& laterDate, const QString& laterCaption);

/// What leaving a time box makes of its text: a 5-character "hh:mm" stays (when it is a real time
/// of day), an empty box becomes "00:00", one or two digits are completed ("7" -> "07:00"), any
/// other text becomes "00:00" and `message` receives the text to show.
QString TimeBoxText(const QString& text, QString* message);

} // namespace nemosa::emp
