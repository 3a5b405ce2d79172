#pragma once

#include "attendance/engine/KntaeDay.h"

#include <QList>
#include <QString>

// Weekly rules over an employee's days: the weekly paid holiday and the weekly hours limit.
namespace nemosa {

/// What the weekly paid holiday looks at in an earlier day.
struct KntaeMark {
    QString dt; ///< "yyyy-mm-dd"
    QString dt_week;
    QString div_kong;
};

/// 1 when the week before adt holds an absence ("결근"), else 0. `rows` are the employee's days of
/// any month in ascending date order; the seven newest days before adt are examined, newest first,
/// and the search ends at the previous Sunday (after looking at that Sunday's own absence).
int return_juhyu(const QList<KntaeMark>& rows, const QString& adt);

/// The weekly paid holiday hours of a Sunday: 0 after a week with an absence, else 8.
double WeeklyHolidayHours(const QList<KntaeMark>& rows, const QString& sunday);

/// Hours worked in a day for the weekly limit: actual working hours plus special work.
double WorkedHours(const KntaeDay& day);

/// A Monday-to-Sunday week whose worked hours exceed the limit.
struct LongWeek {
    QString monday; ///< "yyyy-mm-dd"
    QString sunday;
    double hours = 0;
};

/// The statutory weekly limit: 40 hours plus 12 hours of overtime.
inline constexpr double kWeeklyHourLimit = 52.0;

/// The weeks of `days` (any order) whose worked hours exceed `limit`, oldest first.
QList<LongWeek> OverlongWeeks(const QList<KntaeDay>& days, double limit = kWeeklyHourLimit);

/// "2024-07-01~2024-07-07 56시간" for messages and summaries.
QString LongWeekText(const LongWeek& week);

/// The Monday of the week a date ("yyyy-mm-dd") falls in, as "yyyy-mm-dd" (empty for no date).
QString WeekMonday(const QString& dt);

} // namespace nemosa
