#include "employees/EmpPost.h"
#include "employees/EmpPostShifts.h"

// Three shifts (3교대제): shifts A (오전), B (오후) and C (야간); every monthly figure is divided by 3.
namespace nemosa::wage {

namespace {

const QString kThirdMonth = QStringLiteral("/7*365*1/3*1/12");
const QString kTail = QStringLiteral("*1/3*1/12");

// Contractual and weekly-holiday hours of shift i (0 = A, 1 = B, 2 = C) with X net hours.
// `fullDays` is the number of working days that, at X hours, reach the 40-hour week.
void fullOrPartWeek(WageWork& w, int i, double X, int fullDays, double partHours, const QString& partText) {
    if (fullDays * X >= 40) {
        const bool paid = w.regime == RestRegime::PaidRestDay || w.regime == RestRegime::PaidHoliday;
        if (paid)
            w.day[i].set((w.paidRestHours + 40) / 7 * 365 / 12 / 3,
                         QStringLiteral("(40+%1)").arg(w.paidRestText) + kThirdMonth);
        else
            w.day[i].set(40.0 / 7 * 365 / 12 / 3, QStringLiteral("40") + kThirdMonth);
        w.ju[i].set(8.0 / 7 * 365 / 12 / 3, QStringLiteral("8") + kThirdMonth);
    } else {
        w.day[i].set(partHours / 7 * 365 / 12 / 3, partText + kThirdMonth);
        w.ju[i].set(X / 7 * 365 / 12 / 3, Exact(X) + kThirdMonth);
    }
}

void contract(WageWork& w, int i, double X) {
    const QString xs = Fmt(X);
    switch (w.regime) {
    case RestRegime::UnpaidRestDay:
        fullOrPartWeek(w, i, X, 6, 6 * X, QStringLiteral("(%1*6)").arg(xs));
        break;
    case RestRegime::UnpaidHoliday:
        fullOrPartWeek(w, i, X, 5, 5 * X, QStringLiteral("(%1*5)").arg(xs));
        break;
    case RestRegime::PaidRestDay:
    case RestRegime::PaidHoliday:
        fullOrPartWeek(w, i, X, 5, 5 * X + w.paidRestHours, QStringLiteral("((%1*5)+%2)").arg(xs, w.paidRestText));
        break;
    case RestRegime::None:
        break;
    }
}

void nightWithRestDays(WageWork& w) {
    w.night.set((w.ya * (52 - w.m * 12) + w.ya * 6 * 52) * w.r4 / 12 / 3,
                QStringLiteral("((%1*6*52)+((52-(%2*12))*%1))*%3/3/12").arg(Exact(w.ya), Fmt(w.m), w.t4));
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
            w.night.set(w.ya * 6 * 52 * w.r4 / 12 / 3,
                        QStringLiteral("(%1*6*52)*%2/3/12").arg(Exact(w.ya), w.t4));
    }
}

void holidayRegime(WageWork& w, const double X[3]) {
    for (int i = 0; i < 3; ++i) {
        const double x = X[i];
        contract(w, i, x);
        ShiftOvertime(w, i, x, 5, 3, kTail);
        if (!w.worksRestDays)
            ShiftHolidaysWorked(w, i, x, 3, kTail, QStringLiteral("((%1)*52)"));
        else
            ShiftHolidaysAndRestDaysWorked(w, i, x, 3, kTail);
    }
    if (!w.worksRestDays) {
        // Written whatever the night hours are: 0 hours with its formula when there are none.
        w.night.set(w.ya * 6 * 52 * w.r4 / 12 / 3,
                    QStringLiteral("(%1*6*52)*%2*1/3*1/12").arg(Exact(w.ya), w.t4));
    } else if (w.ya > 0) {
        // The rest-day night hours and the six-day night hours, both under the rate and the thirds.
        w.night.set((w.ya * (52 - w.m * 12) + w.ya * 6 * 52) * w.r4 / 12 / 3,
                    QStringLiteral("(((52-(%1*12))*%2)+(%2*6*52))*%3*1/3*1/12").arg(Fmt(w.m), Exact(w.ya), w.t4));
    }
}

} // namespace

QVariantMap EmpPost_ThreeShift(const WageRowsIn& in) {
    WageWork w = EmpPost_Init(in);
    const double X[3] = {ScheduleHours(in.emp, Schedule::Td3a),
                         ScheduleHours(in.emp, Schedule::Td3b),
                         ScheduleHours(in.emp, Schedule::Td3c)};
    if (w.regime == RestRegime::UnpaidRestDay || w.regime == RestRegime::PaidRestDay)
        restDayRegime(w, X);
    else if (IsHolidayRegime(w.regime))
        holidayRegime(w, X);
    DropNegativeBuckets(w);
    return EmpPost_Amounts(w, in, false);
}

} // namespace nemosa::wage
