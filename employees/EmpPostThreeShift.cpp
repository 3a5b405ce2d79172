#include "employees/EmpPost.h"
#include "employees/EmpPostShifts.h"
#include "employees/WageInputs.h"

// Three shifts (3교대제): shifts A (오전), B (오후) and C (야간); every monthly figure is divided by 3.
namespace nemosa::wage {

namespace {

constexpr std::string_view kThirdMonth = "/7*365*1/3*1/12";
constexpr std::string_view kTail = "*1/3*1/12";

// Contractual and weekly-holiday hours of shift i (0 = A, 1 = B, 2 = C) with X net hours.
// `fullDays` is the number of working days that, at X hours, reach the 40-hour week.
void fullOrPartWeek(WageWork& w, int i, double X, int fullDays, double partHours, std::string_view partPattern,
                    std::initializer_list<FormulaArg> partArgs) {
    if (fullDays * X >= 40) {
        const bool paid = w.regime == RestRegime::PaidRestDay || w.regime == RestRegime::PaidHoliday;
        if (paid)
            w.day[i].set((w.paidRestHours + 40) / 7 * 365 / 12 / 3, "(40+%1)", {w.paidRestText}, kThirdMonth);
        else
            w.day[i].set(40.0 / 7 * 365 / 12 / 3, "40", {}, kThirdMonth);
        w.ju[i].set(8.0 / 7 * 365 / 12 / 3, "8", {}, kThirdMonth);
    } else {
        w.day[i].set(partHours / 7 * 365 / 12 / 3, partPattern, partArgs, kThirdMonth);
        w.ju[i].set(X / 7 * 365 / 12 / 3, "%1", {ExactNum(X)}, kThirdMonth);
    }
}

void contract(WageWork& w, int i, double X) {
    const FormulaArg xs = Num(X);
    switch (w.regime) {
    case RestRegime::UnpaidRestDay:
        fullOrPartWeek(w, i, X, 6, 6 * X, "(%1*6)", {xs});
        break;
    case RestRegime::UnpaidHoliday:
        fullOrPartWeek(w, i, X, 5, 5 * X, "(%1*5)", {xs});
        break;
    case RestRegime::PaidRestDay:
    case RestRegime::PaidHoliday:
        fullOrPartWeek(w, i, X, 5, 5 * X + w.paidRestHours, "((%1*5)+%2)", {xs, w.paidRestText});
        break;
    case RestRegime::None:
        break;
    }
}

void nightWithRestDays(WageWork& w) {
    w.night.set((w.ya * (52 - w.m * 12) + w.ya * 6 * 52) * w.r4 / 12 / 3, "((%1*6*52)+((52-(%2*12))*%1))*%3/3/12", {ExactNum(w.ya), Num(w.m), w.t4});
}

void restDayRegime(WageWork& w, const double X[3]) {
    for (int i = 0; i < 3; ++i) {
        contract(w, i, X[i]);
        ShiftOvertime(w, i, X[i], 6, 3, kTail);
        ShiftRestDaysWorked(w, i, X[i], 3, kTail);
    }
    if (w.ya > 0) {
        if (w.worksRestDays)
            nightWithRestDays(w);
        else
            w.night.set(w.ya * 6 * 52 * w.r4 / 12 / 3, "(%1*6*52)*%2/3/12", {ExactNum(w.ya), w.t4});
    }
}

void holidayRegime(WageWork& w, const double X[3]) {
    for (int i = 0; i < 3; ++i) {
        const double x = X[i];
        contract(w, i, x);
        ShiftOvertime(w, i, x, 5, 3, kTail);
        if (!w.worksRestDays)
            ShiftHolidaysWorked(w, i, x, 3, kTail, "((%1)*52)*%2");
        else
            ShiftHolidaysAndRestDaysWorked(w, i, x, 3, kTail);
    }
    if (!w.worksRestDays) {
        // Written whatever the night hours are: 0 hours with its formula when there are none.
        w.night.set(w.ya * 6 * 52 * w.r4 / 12 / 3, "(%1*6*52)*%2*1/3*1/12", {ExactNum(w.ya), w.t4});
    } else if (w.ya > 0) {
        // The rest-day night hours and the six-day night hours, both under the rate and the thirds.
        w.night.set((w.ya * (52 - w.m * 12) + w.ya * 6 * 52) * w.r4 / 12 / 3, "(((52-(%1*12))*%2)+(%2*6*52))*%3*1/3*1/12", {Num(w.m), ExactNum(w.ya), w.t4});
    }
}

} // namespace

WageFigures EmpPost_ThreeShift(const WageInputs& in) {
    WageWork w = EmpPost_Init(in);
    const double X[3] = {ScheduleHours(in, Schedule::Td3a), ScheduleHours(in, Schedule::Td3b),
                         ScheduleHours(in, Schedule::Td3c)};
    if (w.regime == RestRegime::UnpaidRestDay || w.regime == RestRegime::PaidRestDay)
        restDayRegime(w, X);
    else if (IsHolidayRegime(w.regime))
        holidayRegime(w, X);
    DropNegativeBuckets(w);
    return EmpPost_Amounts(std::move(w), in, false);
}

QVariantMap EmpPost_ThreeShift(const WageRowsIn& in) {
    return EmpPost_ThreeShift(WageInputs(in)).row(in.emppay);
}

} // namespace nemosa::wage
