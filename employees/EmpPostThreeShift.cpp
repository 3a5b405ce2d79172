#include "employees/EmpPost.h"

// Three shifts (3교대제): shifts A (오전), B (오후) and C (야간); every monthly figure is divided by 3.
namespace nemosa::wage {

namespace {

const QString kThirdMonth = QStringLiteral("/7*365*1/3*1/12");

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

// Overtime of shift i over `days` working days a week (see the two-shift rule), a third of it a month.
void overtime(WageWork& w, int i, double X, int days) {
    const double over = days * X - 40;
    const QString d = QString::number(days);
    if (X > 8 || days * X > 44) {
        w.yeon[i].set(((days * X - 40 - 4) * w.r1 + 4 * w.overtimeRate) * 52 / 12 / 3,
                      QStringLiteral("(((((%1*%2)-40)-4)*%3)+(4*%4))*52*1/3*1/12")
                          .arg(Fmt(X), d, w.t1, w.overtimeRateText));
    }
    if (over > 0 && over <= 4) {
        w.yeon[i].set((days * X - 40) * w.overtimeRate * 52 / 12 / 3,
                      QStringLiteral("((%1*%2)-40)*%3*52*1/3*1/12").arg(Fmt(X), d, w.overtimeRateText));
    }
}

void nightWithRestDays(WageWork& w) {
    w.night.set((w.ya * (52 - w.m * 12) + w.ya * 6 * 52) * w.r4 / 12 / 3,
                QStringLiteral("((%1*6*52)+((52-(%2*12))*%1))*%3/3/12").arg(Exact(w.ya), Fmt(w.m), w.t4));
}

void restDayRegime(WageWork& w, const double X[3]) {
    const QString m = Fmt(w.m);
    for (int i = 0; i < 3; ++i) {
        contract(w, i, X[i]);
        overtime(w, i, X[i], 6);
        if (X[i] > 8 && w.m > 0)
            w.yeon[3 + i].set((52 - w.m * 12) * (X[i] - 8) * w.r5 / 3 / 12,
                              QStringLiteral("(52-(%1*12))*(%2-8)*%3*1/3*1/12").arg(m, Fmt(X[i]), w.t5));
        if (w.m > 0)
            w.hol[i].set((52 - w.m * 12) * X[i] * w.r2 / 3 / 12,
                         QStringLiteral("(52-(%1*12))*(%2)*%3*1/3*1/12").arg(m, Fmt(X[i]), w.t2));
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
    const QString m = Fmt(w.m);
    for (int i = 0; i < 3; ++i) {
        const double x = X[i];
        const QString xs = Fmt(x);
        contract(w, i, x);
        overtime(w, i, x, 5);
        if (!w.worksRestDays) {
            if (x > 8)
                w.yeon[3 + i].set((x - 8) * 52 * w.r5 / 3 / 12,
                                  QStringLiteral("((%1-8)*52)*%2*1/3*1/12").arg(xs, w.t5));
            w.hol[i].set(x * 52 * w.r2 / 3 / 12, QStringLiteral("((%1)*52)*%2*1/3*1/12").arg(xs, w.t2));
        } else {
            if (x > 8 && w.m > 0)
                w.yeon[3 + i].set(((52 - w.m * 12) * (x - 8) + (x - 8) * 52) * w.r5 / 3 / 12,
                                  QStringLiteral("(((52-(%1*12))*(%2-8))+((%2-8)*52))*%3*1/3*1/12")
                                      .arg(m, xs, w.t5));
            if (w.m > 0)
                w.hol[i].set(((52 - w.m * 12) * x + x * 52) * w.r2 / 3 / 12,
                             QStringLiteral("(((52-(%1*12))*(%2))+((%2)*52))*%3*1/3*1/12").arg(m, xs, w.t2));
        }
    }
    if (!w.worksRestDays) {
        // Written whatever the night hours are: 0 hours with its formula when there are none.
        w.night.set(w.ya * 6 * 52 * w.r4 / 12 / 3,
                    QStringLiteral("(%1*6*52)*%2*1/3*1/12").arg(Exact(w.ya), w.t4));
    } else if (w.ya > 0) {
        // The rest-day night hours and the six-day night hours, both under the rate and the thirds.
        w.night.set((w.ya * (52 - w.m * 12) + w.ya * 6 * 52) * w.r4 / 12 / 3,
                    QStringLiteral("(((52-(%1*12))*%2)+(%2*6*52))*%3*1/3*1/12").arg(m, Exact(w.ya), w.t4));
    }
}

} // namespace

QVariantMap EmpPost_ThreeShift(const WageRowsIn& in) {
    WageWork w = EmpPost_Init(in);
    const double X[3] = {ScheduleHours(in.emp, QStringLiteral("td3a")),
                         ScheduleHours(in.emp, QStringLiteral("td3b")),
                         ScheduleHours(in.emp, QStringLiteral("td3c"))};
    if (w.regime == RestRegime::UnpaidRestDay || w.regime == RestRegime::PaidRestDay)
        restDayRegime(w, X);
    else if (IsHolidayRegime(w.regime))
        holidayRegime(w, X);
    DropNegativeBuckets(w);
    return EmpPost_Amounts(w, in, false);
}

} // namespace nemosa::wage
