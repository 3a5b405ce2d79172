/*
 * Turns a month of company calendar rows into one employee's uncalculated rows. Each calendar day
 * inside the employment span gets its times from the schedule of the work type, and rest days get
 * 00:00.
 */
#include "attendance/engine/KntaeMonth.h"

namespace nemosa {

QList<KntaeDay> GenerateKntaeMonth(const QList<KntaeCalendarDay>& calendar, const KntaeSchedule& emp) {
    QList<KntaeDay> days;
    const QString exit = emp.tae_taejik_dt.trimmed();
    const QString entry = emp.dt_ipsa.trimmed();
    for (const KntaeCalendarDay& cal : calendar) {
        // Dates compare as "yyyy-mm-dd" text. An exit of 2024-07-15 drops the 15th and every later
        // day.
        if (!exit.isEmpty() && !(cal.cal_cd < exit))
            continue;
        // Days before the entry date are never working days, whatever month the entry falls in.
        if (!entry.isEmpty() && cal.cal_cd < entry)
            continue;
        KntaeDay d;
        d.dt = cal.cal_cd;
        d.dt_week = cal.cal_week;
        d.div_knro = cal.cal_div;
        // Only 상근제 has a separate Saturday schedule. An unknown work type leaves all three times
        // empty.
        if (emp.knro_type == QStringLiteral("상근제")) {
            const bool saturday = cal.cal_week == QStringLiteral("토");
            d.kn_begin = saturday ? emp.ts1_begin : emp.td1_begin;
            d.kn_end = saturday ? emp.ts1_end : emp.td1_end;
            d.kn_hyu = saturday ? emp.ts1_hyu : emp.td1_hyu;
        } else if (emp.knro_type == QStringLiteral("2교대제")) {
            d.kn_begin = emp.td2a_begin;
            d.kn_end = emp.td2a_end;
            d.kn_hyu = emp.td2a_hyu;
        } else if (emp.knro_type == QStringLiteral("3교대제")) {
            d.kn_begin = emp.td3a_begin;
            d.kn_end = emp.td3a_end;
            d.kn_hyu = emp.td3a_hyu;
        }
        // This runs after the schedule is copied, so rest days always end up at 00:00. Their break
        // keeps the scheduled value.
        if (d.div_knro == QStringLiteral("정휴일") || d.div_knro == QStringLiteral("무급휴일") ||
            d.div_knro == QStringLiteral("주휴일") || d.div_knro == QStringLiteral("정휴가")) {
            d.kn_begin = QStringLiteral("00:00");
            d.kn_end = QStringLiteral("00:00");
        }
        days.append(d);
    }
    return days;
}

} // namespace nemosa
