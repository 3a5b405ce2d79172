/*
 * Builds the monthly hour figures of a day worker from the weekday, Saturday and holiday schedule
 * rows, then hands them to EmpPost_Amounts for the pay amounts. EmpPost_DayWork starts from
 * EmpPost_Init, gathers the day hours into DayHours and picks a path by the rest regime. The
 * rest-day path runs the contract, the overtime by Saturday pattern, holidays, special work and
 * night. The holiday path runs its own contract, overtime and holidays. Each bucket gets its hours
 * together with the formula text that produced them, and negative buckets are cleared before
 * pricing.
 */
#include "employees/EmpPost.h"

#include "common/Rounding.h"
#include "common/TimeText.h"
#include "employees/WageInputs.h"

#include <algorithm>

// Day work (상근제): weekday, Saturday and holiday rows of the schedule.
namespace nemosa::wage {

namespace {

// The schedule figures every rule below reads; W and cap are derived once in EmpPost_DayWork so no
// rule recomputes them.
struct DayHours {
    double D = 0;   ///< net hours of a weekday
    double S = 0;   ///< of a Saturday
    double H = 0;   ///< of a holiday
    double W = 0;   ///< weekly hours, 5 weekdays and the Saturday
    double Sp = 0;  ///< weekly contracted special work
    double cap = 0; ///< min(D, 8)
};

// Formula suffix for weekly hours made monthly: a 40-hour week gives 40/7*365/12 ≈ 173.81 hours.
constexpr std::string_view kMonth = "/7*365*1/12";

// Contractual and weekly-holiday hours under the two rest-day regimes.
void restDayContract(WageWork& w, const DayHours& h) {
    const double D = h.D, W = h.W;
    // Unpaid rest day: the contract stops at 40 weekly hours and the weekly holiday then counts at
    // most 8 hours (cap); a shorter week counts its own W and D.
    if (w.regime == RestRegime::UnpaidRestDay) {
        if (W > 40) {
            w.day[0].set(40.0 / 7 * 365 / 12, "40", {}, kMonth);
            w.ju[0].set(h.cap / 7 * 365 / 12, "%1", {Num(h.cap)}, kMonth);
        } else {
            w.day[0].set(W / 7 * 365 / 12, "%1", {Num(W)}, kMonth);
            w.ju[0].set(D / 7 * 365 / 12, "%1", {Num(D)}, kMonth);
        }
        return;
    }
    // Paid rest day: once six days pass 40 hours, the contract is 40 plus the paid rest hours.
    // With one paid hour that is 41/7*365/12 ≈ 178.15 before rounding. The weekly holiday is then
    // the fixed monthly 35, written as 8.
    if (6 * D > 40) {
        w.day[0].set(RoundHalfEven((w.paidRestHours + 40) / 7 * 365 / 12), "(40+%1)", {w.paidRestText}, kMonth);
        w.ju[0].set(35, "8", {}, kMonth);
    } else {
        w.day[0].set(6 * D / 7 * 365 / 12, "(%1*6)", {Num(D)}, kMonth);
        w.ju[0].set(D / 7 * 365 / 12, "%1", {Num(D)}, kMonth);
    }
}

// Overtime by the Saturday pattern (Is42).
void restDayOvertime(WageWork& w, const DayHours& h, const QString& is42) {
    const double D = h.D, S = h.S, W = h.W;
    const QString& tOT = w.overtimeRateText;
    if (is42 == QStringLiteral("매주")) {
        if (D < 8 && W > 40) {
            // A short weekday with Saturday work beyond 40 weekly hours: the overtime is the week's
            // hours above 40, Saturday counted with its own hours.
            w.yeon[0].set((5 * D + S - 40) * w.overtimeRate * 52 / 12, "(((%1*5)+%2)-40)*%3*52*1/12", {Num(D), Num(S), tOT});
        } else if (D == 8) {
            // With D exactly 8 the weekday term (D-8)*5 is 0, so the text shows only the Saturday
            // hours.
            w.yeon[0].set(((D - 8) * 5 + S) * w.r1 * 52 / 12, "(%1)*%2*52*1/12", {Num(S), w.t1});
        } else {
            w.yeon[0].set(((D - 8) * 5 + S) * w.r1 * 52 / 12, "((%1*5)+%2)*%3*52*1/12", {Num(D - 8), Num(S), w.t1});
        }
    } else if (is42 == QStringLiteral("격주")) {
        if (W >= 44) {
            // Every other Saturday: the week with Saturday and the week without each count for
            // half the year's weeks, hence the extra /2.
            w.yeon[0].set((5 * D + S - 40) * 1.5 * 52 / 12 / 2, "((%1+%2)-40)*1.5*52*1/2*1/12", {Num(5 * D), Num(S)});
            w.yeon[1].set((5 * D - 40) * 1.5 * 52 / 2 / 12, "(%1-40)*1.5*52*1/2*1/12", {Num(5 * D)});
        } else if (W > 40) {
            w.yeon[1].set((5 * D + S - 40) * w.overtimeRate * 52 / 12 / 2, "(((%1*5)+%2)-40)*%3*52*1/2*1/12", {Num(D), Num(S), tOT});
        }
    } else if (is42 == QStringLiteral("휴무")) {
        if (W >= 44) {
            // Saturday off and 44 or more weekly hours: hours beyond 44 go at 1.5 into yeon[0],
            // and the 4 hours between 40 and 44 go at the company rate into yeon[1].
            w.yeon[0].set((5 * D - 44) * 1.5 * 52 / 12, "(%1-44)*1.5*52*1/12", {Num(5 * D)});
            w.yeon[1].set(w.overtimeRate * 4 * 52 / 12, "4*%1*52*1/12", {tOT});
        } else if (W > 40) {
            w.yeon[1].set((5 * D - 40) * w.overtimeRate * 52 / 12, "((%1*5)-40)*%2*52*1/12", {Num(D), tOT});
        }
    }
}

void specialWork(WageWork& w, const DayHours& h) {
    if (h.Sp > 0)
        w.special.set(h.Sp * w.r3 * 52 / 12, "(%1*%2*52)*1/12", {Num(h.Sp), w.t3});
}

void restDayRegime(WageWork& w, const DayHours& h, const QString& is42) {
    restDayContract(w, h);
    restDayOvertime(w, h, is42);

    const bool weekPattern = is42 == QStringLiteral("매주") || is42 == QStringLiteral("격주") ||
                             is42 == QStringLiteral("휴무");
    if (weekPattern && h.H > 8) {
        // Holiday hours beyond 8 take yeon[2] under the weekly Saturday pattern and yeon[3]
        // otherwise; m is the monthly count of holidays worked.
        HourBucket& beyond = is42 == QStringLiteral("매주") ? w.yeon[2] : w.yeon[3];
        beyond.set(w.m * (h.H - 8) * w.r5, "%1*%2*%3", {Num(h.H - 8), Num(w.m), w.t5});
    }
    if (h.H > 0)
        w.hol[0].set(w.m * h.H * w.r2, "%1*%2*%3", {Num(h.H), Num(w.m), w.t2});
    specialWork(w, h);

    if (w.ya > 0) {
        const FormulaArg ya = ExactNum(w.ya);
        if (w.worksRestDays) {
            // Night hours over the six-day weeks of the year plus the 52 - 12m rest days worked; m
            // = 2 adds 28 days of ya hours.
            w.night.set((w.ya * (52 - w.m * 12) + w.ya * 6 * 52) * w.r4 / 12, "((%1*6*52)+((52-(%2*12))*%1))*%3/12", {ya, Num(w.m), w.t4});
        } else {
            w.night.set(w.ya * 6 * 52 * w.r4 / 12, "(%1*6*52)*%2/12", {ya, w.t4});
        }
        // Set last, so with no Saturday hours the five-day count replaces either figure above.
        if (h.S == 0)
            w.night.set(w.ya * 5 * 52 * w.r4 / 12, "(%1*5*52)*%2/12", {ya, w.t4});
    }
}

// The five-day week with Saturday as a holiday ("무급휴일", "유급휴일").
void holidayRegime(WageWork& w, const DayHours& h, const QString& is42) {
    const double D = h.D, S = h.S, H = h.H;
    if (w.regime == RestRegime::UnpaidHoliday) {
        if (6 * D > 40) {
            w.day[0].set(40.0 / 7 * 365 / 12, "40", {}, kMonth);
            w.ju[0].set(h.cap / 7 * 365 / 12, "%1", {Num(h.cap)}, kMonth);
        } else {
            w.day[0].set(6 * D / 7 * 365 / 12, "(%1*6)", {Num(D)}, kMonth);
            w.ju[0].set(D / 7 * 365 / 12, "%1", {Num(D)}, kMonth);
        }
    } else if (D >= 8) {
        w.day[0].set(RoundHalfEven((w.paidRestHours + 40) / 7 * 365 / 12), "(40+%1)", {w.paidRestText}, kMonth);
        w.ju[0].set(35, "8", {}, kMonth);
    } else {
        if (6 * D > 40)
            w.day[0].set((40 + D) / 7 * 365 / 12, "(40+%1)", {Num(D)}, kMonth);
        else
            w.day[0].set(6 * D / 7 * 365 / 12, "(%1*6)", {Num(D)}, kMonth);
        w.ju[0].set(D / 7 * 365 / 12, "%1", {Num(D)}, kMonth);
    }

    const QString& tOT = w.overtimeRateText;
    // More than 4 hours beyond 40 a week (D = 9 gives 45): the part over 44 goes at the employee
    // rate and the first 4 at the company rate. Below 40 the else branch goes negative and
    // DropNegativeBuckets clears it.
    if (5 * D - 40 > 4) {
        w.yeon[0].set((5 * D - 40 - 4) * w.r1 * 52 / 12, "((%1*5-40)-4)*%2*52*1/12", {Num(D), w.t1});
        w.yeon[1].set(4 * w.overtimeRate * 52 / 12, "(4*%1*52*1/12)", {tOT});
    } else {
        w.yeon[0].set((5 * D - 40) * w.overtimeRate * 52 / 12, "(%1*5-40)*%2*52*1/12", {Num(D), tOT});
    }

    const bool weekPattern = is42 == QStringLiteral("매주") || is42 == QStringLiteral("격주");
    if (weekPattern && H > 8) {
        w.yeon[2].set(w.m * (H - 8) * w.r5, "%1*%2*%3", {Num(H - 8), Num(w.m), w.t5});
        if (S > 8) {
            if (is42 == QStringLiteral("매주"))
                w.yeon[3].set((S - 8) * 52 * w.r5 / 12, "%1*52*%2/12", {Num(S - 8), w.t5});
            else
                w.yeon[3].set((S - 8) * 52 * w.r5 / 12 / 2, "%1*52*%2*1/2*1/12", {Num(S - 8), w.t5});
        }
    }
    if (H > 0) {
        // The holiday bucket joins the m monthly holidays with the Saturdays made monthly
        // (S*52/12), both at the holiday rate.
        w.hol[0].set(w.m * H * w.r2 + S * w.r2 * 52 / 12, "(%1*%2*52/12)+(%3*%4*%2)", {Num(S), w.t2, Num(H), Num(w.m)});
    }
    specialWork(w, h);
}

} // namespace

WageFigures EmpPost_DayWork(const WageInputs& in) {
    WageWork w = EmpPost_Init(in);
    DayHours h;
    h.D = ScheduleHours(in, Schedule::Td1);
    h.S = ScheduleHours(in, Schedule::Ts1);
    h.H = ScheduleHours(in, Schedule::Tu1);
    h.W = 5 * h.D + h.S;
    h.Sp = TimeTextToHours(in.text(WageColumn::KnroSpec));
    h.cap = std::min(h.D, 8.0);
    const QString is42 = in.text(WageColumn::Is42);

    if (w.regime == RestRegime::UnpaidRestDay || w.regime == RestRegime::PaidRestDay)
        restDayRegime(w, h, is42);
    else if (IsHolidayRegime(w.regime))
        holidayRegime(w, h, is42);
    DropNegativeBuckets(w);
    // true is what lets EmpPost_Amounts price the special-work hours as kb07.
    return EmpPost_Amounts(std::move(w), in, true);
}

// The row form: the figures merged into a copy of the input's emppay row.
QVariantMap EmpPost_DayWork(const WageRowsIn& in) {
    return EmpPost_DayWork(WageInputs(in)).row(in.emppay);
}

} // namespace nemosa::wage
