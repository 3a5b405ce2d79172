#include "employees/EmpPostShifts.h"

namespace nemosa::wage {

void ShiftOvertime(WageWork& w, int i, double X, int days, int shifts, const QString& tail) {
    const double over = days * X - 40;
    const QString d = QString::number(days);
    if (X > 8 || days * X > 44) {
        w.yeon[i].set(((days * X - 40 - 4) * w.r1 + 4 * w.overtimeRate) * 52 / 12 / shifts,
                      QStringLiteral("(((((%1*%2)-40)-4)*%3)+(4*%4))*52").arg(Fmt(X), d, w.t1, w.overtimeRateText) +
                          tail);
    }
    if (over > 0 && over <= 4) {
        w.yeon[i].set((days * X - 40) * w.overtimeRate * 52 / 12 / shifts,
                      QStringLiteral("((%1*%2)-40)*%3*52").arg(Fmt(X), d, w.overtimeRateText) + tail);
    }
}

void ShiftRestDaysWorked(WageWork& w, int i, double X, int shifts, const QString& tail) {
    if (w.m <= 0)
        return;
    const QString m = Fmt(w.m);
    if (X > 8)
        w.yeon[3 + i].set((52 - w.m * 12) * (X - 8) * w.r5 / shifts / 12,
                          QStringLiteral("(52-(%1*12))*(%2-8)*%3").arg(m, Fmt(X), w.t5) + tail);
    w.hol[i].set((52 - w.m * 12) * X * w.r2 / shifts / 12,
                 QStringLiteral("(52-(%1*12))*(%2)*%3").arg(m, Fmt(X), w.t2) + tail);
}

void ShiftHolidaysWorked(WageWork& w, int i, double X, int shifts, const QString& tail,
                         const QString& holidayHours) {
    const QString xs = Fmt(X);
    if (X > 8)
        w.yeon[3 + i].set((X - 8) * 52 * w.r5 / shifts / 12, QStringLiteral("((%1-8)*52)*%2").arg(xs, w.t5) + tail);
    w.hol[i].set(X * 52 * w.r2 / shifts / 12, holidayHours.arg(xs) + QStringLiteral("*") + w.t2 + tail);
}

void ShiftHolidaysAndRestDaysWorked(WageWork& w, int i, double X, int shifts, const QString& tail) {
    if (w.m <= 0)
        return;
    const QString m = Fmt(w.m);
    const QString xs = Fmt(X);
    if (X > 8)
        w.yeon[3 + i].set(((52 - w.m * 12) * (X - 8) + (X - 8) * 52) * w.r5 / shifts / 12,
                          QStringLiteral("(((52-(%1*12))*(%2-8))+((%2-8)*52))*%3").arg(m, xs, w.t5) + tail);
    w.hol[i].set(((52 - w.m * 12) * X + X * 52) * w.r2 / shifts / 12,
                 QStringLiteral("(((52-(%1*12))*(%2))+((%2)*52))*%3").arg(m, xs, w.t2) + tail);
}

} // namespace nemosa::wage
