/*
 * Builds the monthly hour figures of a two-shift worker. For each of shifts A and B it writes the
 * contract and weekly-holiday hours, then the overtime and the rest-day or holiday work through
 * the shared shift rules. The night hours follow once for both shifts. Every figure is halved
 * because the worker spends half the weeks on each shift. Negative buckets are cleared before
 * EmpPost_Amounts prices them without special work.
 */
#include "employees/EmpPost.h"
#include "employees/EmpPostShifts.h"
#include "employees/WageInputs.h"

#include <algorithm>

// Two shifts (2교대제): each worker alternates between shift A (주간) and shift B (야간), so every
// monthly figure is halved.
namespace nemosa::wage {

namespace {

constexpr std::string_view kHalfMonth = "/7*365*1/2*1/12";
constexpr std::string_view kTail = "/2/12";

// Contractual and weekly-holiday hours of shift i (0 = A, 1 = B) with X net hours.
void contract(WageWork& w, int i, double X) {
    const double P = w.paidRestHours;
    const QString& tP = w.paidRestText;
    switch (w.regime) {
    case RestRegime::UnpaidRestDay:
    case RestRegime::UnpaidHoliday:
        // Six days of at least 40 hours cap the contract at 40: X = 7 gives 42, so 40/7*365/12/2 ≈
        // 86.9 monthly hours.
        if (6 * X >= 40)
            w.day[i].set(40.0 / 7 * 365 / 12 / 2, "40", {}, kHalfMonth);
        else
            w.day[i].set(6 * X / 7 * 365 / 12 / 2, "(%1*6)", {Num(X)}, kHalfMonth);
        break;
    case RestRegime::PaidRestDay:
        if (6 * X >= 40)
            w.day[i].set((P + 40) / 7 * 365 / 12 / 2, "(40+%1)", {tP}, kHalfMonth);
        else
            w.day[i].set((6 * X + P) / 7 * 365 / 12 / 2, "((%1*6)+%2)", {Num(X), tP}, kHalfMonth);
        break;
    case RestRegime::PaidHoliday:
        // A paid holiday measures the full week over five days; a shorter week counts six days
        // plus 4 hours.
        if (5 * X >= 40)
            w.day[i].set((P + 40) / 7 * 365 / 12 / 2, "(40+%1)", {tP}, kHalfMonth);
        else
            w.day[i].set((6 * X + 4) / 7 * 365 / 12 / 2, "((%1*6)+4)", {Num(X)}, kHalfMonth);
        break;
    case RestRegime::None:
        return;
    }
    // Every regime but None reaches here, and the weekly holiday counts at most 8 hours.
    const double cap = std::min(X, 8.0);
    w.ju[i].set(cap / 7 * 365 / 12 / 2, "%1", {ExactNum(cap)}, kHalfMonth);
}

void night(WageWork& w) {
    if (w.ya <= 0)
        return;
    const FormulaArg ya = ExactNum(w.ya);
    // Rest-day workers add ya hours on each of the 52 - 12m rest days worked.
    if (w.worksRestDays)
        w.night.set((w.ya * (52 - w.m * 12) + w.ya * 6 * 52) * w.r4 / 12 / 2, "((%1*6*52)+((52-(%2*12))*%1))*%3/2/12", {ya, Num(w.m), w.t4});
    else
        w.night.set(w.ya * 6 * 52 * w.r4 / 12 / 2, "(%1*6*52)*%2/2/12", {ya, w.t4});
}

void restDayRegime(WageWork& w, const double X[2]) {
    for (int i = 0; i < 2; ++i) {
        contract(w, i, X[i]);
        // Rest-day regimes spread the 40-hour test over 6 days, holiday regimes over 5.
        ShiftOvertime(w, i, X[i], 6, 2, kTail);
        ShiftRestDaysWorked(w, i, X[i], 2, kTail);
    }
    night(w);
}

void holidayRegime(WageWork& w, const double X[2]) {
    for (int i = 0; i < 2; ++i) {
        const double x = X[i];
        contract(w, i, x);
        ShiftOvertime(w, i, x, 5, 2, kTail);
        if (!w.worksRestDays)
            ShiftHolidaysWorked(w, i, x, 2, kTail, "(%1*52)*%2");
        else
            ShiftHolidaysAndRestDaysWorked(w, i, x, 2, kTail);
    }
    night(w);
}

} // namespace

WageFigures EmpPost_TwoShift(const WageInputs& in) {
    WageWork w = EmpPost_Init(in);
    const double X[2] = {ScheduleHours(in, Schedule::Td2a), ScheduleHours(in, Schedule::Td2b)};
    if (w.regime == RestRegime::UnpaidRestDay || w.regime == RestRegime::PaidRestDay)
        restDayRegime(w, X);
    else if (IsHolidayRegime(w.regime))
        holidayRegime(w, X);
    DropNegativeBuckets(w);
    return EmpPost_Amounts(std::move(w), in, false);
}

QVariantMap EmpPost_TwoShift(const WageRowsIn& in) {
    return EmpPost_TwoShift(WageInputs(in)).row(in.emppay);
}

} // namespace nemosa::wage
