#pragma once

#include "attendance/engine/KntaeDay.h"

#include <QList>
#include <QString>

// Month generation: the calendar's days and the employee's schedule make the month's rows.
namespace nemosa {

/// A day of the company calendar (hx_cal).
struct KntaeCalendarDay {
    QString cal_cd; ///< "yyyy-mm-dd"
    QString cal_week;
    QString cal_div;
};

/// What month generation reads from the employee (hx_emp).
struct KntaeSchedule {
    QString knro_type;                   ///< "상근제", "2교대제", "3교대제"
    QString td1_begin, td1_end, td1_hyu; ///< weekday, day work
    QString ts1_begin, ts1_end, ts1_hyu; ///< Saturday, day work
    QString td2a_begin, td2a_end, td2a_hyu;
    QString td3a_begin, td3a_end, td3a_hyu;
    QString dt_ipsa;       ///< entry date
    QString tae_taejik_dt; ///< exit date, may be empty
};

/// The month's days for one employee, in calendar order, not yet calculated: days from the exit date
/// on and days before the entry date are left out; times come from the schedule of the work type,
/// and the rest days ("정휴일", "무급휴일", "주휴일", "정휴가") start and end at "00:00".
QList<KntaeDay> GenerateKntaeMonth(const QList<KntaeCalendarDay>& calendar, const KntaeSchedule& emp);

} // namespace nemosa
