#include "employees/EmpPost.h"

#include "common/Rounding.h"
#include "common/TimeText.h"
#include "employees/WageRows.h"

#include <algorithm>

// Day work (상근제): weekday, Saturday and holiday rows of the schedule.
namespace nemosa::wage {

namespace {

struct DayHours {
    double D = 0;   ///< net hours of a weekday
    double S = 0;   ///< of a Saturday
    double H = 0;   ///< of a holiday
    double W = 0;   ///< weekly hours, 5 weekdays and the Saturday
    double Sp = 0;  ///< weekly contracted special work
    double cap = 0; ///< min(D, 8)
};

const QString kMonth = QStringLiteral("/7*365*1/12");

// Contractual and weekly-holiday hours under the two rest-day regimes.
void restDayContract(WageWork& w, const DayHours& h) {
    const double D = h.D, W = h.W;
    if (w.regime == RestRegime::UnpaidRestDay) {
        if (W > 40) {
            w.day[0].set(40.0 / 7 * 365 / 12, QStringLiteral("40") + kMonth);
            w.ju[0].set(h.cap / 7 * 365 / 12, Fmt(h.cap) + kMonth);
        } else {
            w.day[0].set(W / 7 * 365 / 12, Fmt(W) + kMonth);
            w.ju[0].set(D / 7 * 365 / 12, Fmt(D) + kMonth);
        }
        return;
    }
    if (6 * D > 40) {
        w.day[0].set(RoundHalfEven((w.paidRestHours + 40) / 7 * 365 / 12),
                     QStringLiteral("(40+%1)").arg(w.paidRestText) + kMonth);
        w.ju[0].set(35, QStringLiteral("8") + kMonth);
    } else {
        w.day[0].set(6 * D / 7 * 365 / 12, QStringLiteral("(%1*6)").arg(Fmt(D)) + kMonth);
        w.ju[0].set(D / 7 * 365 / 12, Fmt(D) + kMonth);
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
            w.yeon[0].set((5 * D + S - 40) * w.overtimeRate * 52 / 12,
                          QStringLiteral("(((%1*5)+%2)-40)*%3*52*1/12").arg(Fmt(D), Fmt(S), tOT));
        } else if (D == 8) {
            w.yeon[0].set(((D - 8) * 5 + S) * w.r1 * 52 / 12,
                          QStringLiteral("(%1)*%2*52*1/12").arg(Fmt(S), w.t1));
        } else {
            w.yeon[0].set(((D - 8) * 5 + S) * w.r1 * 52 / 12,
                          QStringLiteral("((%1*5)+%2)*%3*52*1/12").arg(Fmt(D - 8), Fmt(S), w.t1));
        }
    } else if (is42 == QStringLiteral("격주")) {
        if (W >= 44) {
            w.yeon[0].set((5 * D + S - 40) * 1.5 * 52 / 12 / 2,
                          QStringLiteral("((%1+%2)-40)*1.5*52*1/2*1/12").arg(Fmt(5 * D), Fmt(S)));
            w.yeon[1].set((5 * D - 40) * 1.5 * 52 / 2 / 12,
                          QStringLiteral("(%1-40)*1.5*52*1/2*1/12").arg(Fmt(5 * D)));
        } else if (W > 40) {
            w.yeon[1].set((5 * D + S - 40) * w.overtimeRate * 52 / 12 / 2,
                          QStringLiteral("(((%1*5)+%2)-40)*%3*52*1/2*1/12").arg(Fmt(D), Fmt(S), tOT));
        }
    } else if (is42 == QStringLiteral("휴무")) {
        if (W >= 44) {
            w.yeon[0].set((5 * D - 44) * 1.5 * 52 / 12,
                          QStringLiteral("(%1-44)*1.5*52*1/12").arg(Fmt(5 * D)));
            w.yeon[1].set(w.overtimeRate * 4 * 52 / 12, QStringLiteral("4*%1*52*1/12").arg(tOT));
        } else if (W > 40) {
            w.yeon[1].set((5 * D - 40) * w.overtimeRate * 52 / 12,
                          QStringLiteral("((%1*5)-40)*%2*52*1/12").arg(Fmt(D), tOT));
        }
    }
}

void specialWork(WageWork& w, const DayHours& h) {
    if (h.Sp > 0)
        w.special.set(h.Sp * w.r3 * 52 / 12, QStringLiteral("(%1*%2*52)*1/12").arg(Fmt(h.Sp), w.t3));
}

void restDayRegime(WageWork& w, const DayHours& h, const QString& is42) {
    restDayContract(w, h);
    restDayOvertime(w, h, is42);

    const bool weekPattern = is42 == QStringLiteral("매주") || is42 == QStringLiteral("격주") ||
                             is42 == QStringLiteral("휴무");
    if (weekPattern && h.H > 8) {
        HourBucket& beyond = is42 == QStringLiteral("매주") ? w.yeon[2] : w.yeon[3];
        beyond.set(w.m * (h.H - 8) * w.r5, QStringLiteral("%1*%2*%3").arg(Fmt(h.H - 8), Fmt(w.m), w.t5));
    }
    if (h.H > 0)
        w.hol[0].set(w.m * h.H * w.r2, QStringLiteral("%1*%2*%3").arg(Fmt(h.H), Fmt(w.m), w.t2));
    specialWork(w, h);

    if (w.ya > 0) {
        const QString ya = Exact(w.ya);
        if (w.worksRestDays) {
            w.night.set((w.ya * (52 - w.m * 12) + w.ya * 6 * 52) * w.r4 / 12,
                        QStringLiteral("((%1*6*52)+((52-(%2*12))*%1))*%3/12").arg(ya, Fmt(w.m), w.t4));
        } else {
            w.night.set(w.ya * 6 * 52 * w.r4 / 12, QStringLiteral("(%1*6*52)*%2/12").arg(ya, w.t4));
        }
        if (h.S == 0)
            w.night.set(w.ya * 5 * 52 * w.r4 / 12, QStringLiteral("(%1*5*52)*%2/12").arg(ya, w.t4));
    }
}

// The five-day week with Saturday as a holiday ("무급휴일", "유급휴일").
void holidayRegime(WageWork& w, const DayHours& h, const QString& is42) {
    const double D = h.D, S = h.S, H = h.H;
    if (w.regime == RestRegime::UnpaidHoliday) {
        if (6 * D > 40) {
            w.day[0].set(40.0 / 7 * 365 / 12, QStringLiteral("40") + kMonth);
            w.ju[0].set(h.cap / 7 * 365 / 12, Fmt(h.cap) + kMonth);
        } else {
            w.day[0].set(6 * D / 7 * 365 / 12, QStringLiteral("(%1*6)").arg(Fmt(D)) + kMonth);
            w.ju[0].set(D / 7 * 365 / 12, Fmt(D) + kMonth);
        }
    } else if (D >= 8) {
        w.day[0].set(RoundHalfEven((w.paidRestHours + 40) / 7 * 365 / 12),
                     QStringLiteral("(40+%1)").arg(w.paidRestText) + kMonth);
        w.ju[0].set(35, QStringLiteral("8") + kMonth);
    } else {
        if (6 * D > 40)
            w.day[0].set((40 + D) / 7 * 365 / 12, QStringLiteral("(40+%1)").arg(Fmt(D)) + kMonth);
        else
            w.day[0].set(6 * D / 7 * 365 / 12, QStringLiteral("(%1*6)").arg(Fmt(D)) + kMonth);
        w.ju[0].set(D / 7 * 365 / 12, Fmt(D) + kMonth);
    }

    const QString& tOT = w.overtimeRateText;
    if (5 * D - 40 > 4) {
        w.yeon[0].set((5 * D - 40 - 4) * w.r1 * 52 / 12,
                      QStringLiteral("((%1*5-40)-4)*%2*52*1/12").arg(Fmt(D), w.t1));
        w.yeon[1].set(4 * w.overtimeRate * 52 / 12, QStringLiteral("(4*%1*52*1/12)").arg(tOT));
    } else {
        w.yeon[0].set((5 * D - 40) * w.overtimeRate * 52 / 12,
                      QStringLiteral("(%1*5-40)*%2*52*1/12").arg(Fmt(D), tOT));
    }

    const bool weekPattern = is42 == QStringLiteral("매주") || is42 == QStringLiteral("격주");
    if (weekPattern && H > 8) {
        w.yeon[2].set(w.m * (H - 8) * w.r5, QStringLiteral("%1*%2*%3").arg(Fmt(H - 8), Fmt(w.m), w.t5));
        if (S > 8) {
            if (is42 == QStringLiteral("매주"))
                w.yeon[3].set((S - 8) * 52 * w.r5 / 12, QStringLiteral("%1*52*%2/12").arg(Fmt(S - 8), w.t5));
            else
                w.yeon[3].set((S - 8) * 52 * w.r5 / 12 / 2,
                              QStringLiteral("%1*52*%2*1/2*1/12").arg(Fmt(S - 8), w.t5));
        }
    }
    if (H > 0) {
        w.hol[0].set(w.m * H * w.r2 + S * w.r2 * 52 / 12,
                     QStringLiteral("(%1*%2*52/12)+(%3*%4*%2)").arg(Fmt(S), w.t2, Fmt(H), Fmt(w.m)));
    }
    specialWork(w, h);
}

} // namespace

QVariantMap EmpPost_DayWork(const WageRowsIn& in) {
    WageWork w = EmpPost_Init(in);
    DayHours h;
    h.D = ScheduleHours(in.emp, Schedule::Td1);
    h.S = ScheduleHours(in.emp, Schedule::Ts1);
    h.H = ScheduleHours(in.emp, Schedule::Tu1);
    h.W = 5 * h.D + h.S;
    h.Sp = TimeTextToHours(ColumnText(in.emp, QStringLiteral("knro_spec")));
    h.cap = std::min(h.D, 8.0);
    const QString is42 = ColumnText(in.emp, QStringLiteral("is42"));

    if (w.regime == RestRegime::UnpaidRestDay || w.regime == RestRegime::PaidRestDay)
        restDayRegime(w, h, is42);
    else if (IsHolidayRegime(w.regime))
        holidayRegime(w, h, is42);
    DropNegativeBuckets(w);
    return EmpPost_Amounts(w, in, true);
}

} // namespace nemosa::wage
