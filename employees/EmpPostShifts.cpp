/*
 * Fills the yeon and hol buckets of shift i for the two- and three-shift generators, each formula
 * closed by the caller's tail.
 */
#include "employees/EmpPostShifts.h"

namespace nemosa::wage {

void ShiftOvertime(WageWork& w, int i, double X, int days, int shifts, std::string_view tail) {
    const double over = days * X - 40;
    const FormulaArg d = Num(days);
    // X = 9 over 5 days gives 45: 1 hour at the employee rate plus 4 at the company rate. An
    // excess of 0 to 4 hours is left to the next rule.
    if (X > 8 || days * X > 44) {
        w.yeon[i].set(((days * X - 40 - 4) * w.r1 + 4 * w.overtimeRate) * 52 / 12 / shifts, "(((((%1*%2)-40)-4)*%3)+(4*%4))*52", {Num(X), d, w.t1, w.overtimeRateText}, tail);
    }
    if (over > 0 && over <= 4) {
        w.yeon[i].set((days * X - 40) * w.overtimeRate * 52 / 12 / shifts, "((%1*%2)-40)*%3*52", {Num(X), d, w.overtimeRateText}, tail);
    }
}

void ShiftRestDaysWorked(WageWork& w, int i, double X, int shifts, std::string_view tail) {
    // With no monthly holidays worked nothing is written for this shift.
    if (w.m <= 0)
        return;
    const FormulaArg m = Num(w.m);
    // 52 - 12m is the yearly count of rest days worked, 28 for m = 2.
    if (X > 8)
        w.yeon[3 + i].set((52 - w.m * 12) * (X - 8) * w.r5 / shifts / 12, "(52-(%1*12))*(%2-8)*%3", {m, Num(X), w.t5}, tail);
    w.hol[i].set((52 - w.m * 12) * X * w.r2 / shifts / 12, "(52-(%1*12))*(%2)*%3", {m, Num(X), w.t2}, tail);
}

void ShiftHolidaysWorked(WageWork& w, int i, double X, int shifts, std::string_view tail,
                         std::string_view holidayHours) {
    const FormulaArg xs = Num(X);
    if (X > 8)
        w.yeon[3 + i].set((X - 8) * 52 * w.r5 / shifts / 12, "((%1-8)*52)*%2", {xs, w.t5}, tail);
    w.hol[i].set(X * 52 * w.r2 / shifts / 12, holidayHours, {xs, w.t2}, tail);
}

void ShiftHolidaysAndRestDaysWorked(WageWork& w, int i, double X, int shifts, std::string_view tail) {
    if (w.m <= 0)
        return;
    const FormulaArg m = Num(w.m);
    const FormulaArg xs = Num(X);
    if (X > 8)
        w.yeon[3 + i].set(((52 - w.m * 12) * (X - 8) + (X - 8) * 52) * w.r5 / shifts / 12, "(((52-(%1*12))*(%2-8))+((%2-8)*52))*%3", {m, xs, w.t5}, tail);
    w.hol[i].set(((52 - w.m * 12) * X + X * 52) * w.r2 / shifts / 12, "(((52-(%1*12))*(%2))+((%2)*52))*%3", {m, xs, w.t2}, tail);
}

} // namespace nemosa::wage
