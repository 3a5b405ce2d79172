/*
 * Weekly rules over an employee's day lists. They decide whether the days before a Sunday hold an
 * absence, which sets the paid holiday hours, and which Monday-to-Sunday weeks pass the hours
 * limit. Weeks are keyed and sorted by the "yyyy-mm-dd" text of their Monday.
 */
#include "attendance/engine/KntaeWeek.h"

#include <QDate>
#include <QMap>

#include <algorithm>

namespace nemosa {

namespace {

// Only the first ten characters are read, so a date followed by a time still parses. A bad text
// gives an invalid date.
QDate readDate(const QString& dt) {
    return QDate::fromString(dt.left(10), QStringLiteral("yyyy-MM-dd"));
}

QString dateText(const QDate& d) {
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

// lower_bound needs `rows` ascending by dt. It lands on the first row at or after adt, so the walk
// starts with the newest earlier row. For Sunday 2024-07-07 it checks 07-06 back to Sunday 06-30.
// Rows are counted, not dates.
int return_juhyu(const QList<KntaeMark>& rows, const QString& adt) {
    auto it = std::lower_bound(rows.begin(), rows.end(), adt,
                               [](const KntaeMark& m, const QString& d) { return m.dt < d; });
    for (int examined = 0; examined < 7 && it != rows.begin(); ++examined) {
        --it;
        if (it->div_kong.trimmed() == QStringLiteral("결근"))
            return 1;
        if (it->dt_week == QStringLiteral("일"))
            return 0;
    }
    return 0;
}

double WeeklyHolidayHours(const QList<KntaeMark>& rows, const QString& sunday) {
    return return_juhyu(rows, sunday) == 1 ? 0.0 : 8.0;
}

double WorkedHours(const KntaeDay& day) {
    return day.sil_time + KntaeSpan(day.sp_begin, day.sp_end);
}

QString WeekMonday(const QString& dt) {
    const QDate d = readDate(dt);
    // dayOfWeek runs from Monday 1 to Sunday 7. Sunday 2024-07-07 gives 7, and adding 1 - 7 = -6
    // days gives 2024-07-01.
    return d.isValid() ? dateText(d.addDays(1 - d.dayOfWeek())) : QString();
}

QList<LongWeek> OverlongWeeks(const QList<KntaeDay>& days, double limit) {
    QMap<QString, double> weeks;
    for (const KntaeDay& day : days) {
        const QString monday = WeekMonday(day.dt);
        if (!monday.isEmpty())
            weeks[monday] += WorkedHours(day);
    }
    QList<LongWeek> result;
    for (auto it = weeks.cbegin(); it != weeks.cend(); ++it)
        if (it.value() > limit + 1e-9)
            result.append({it.key(), dateText(readDate(it.key()).addDays(6)), it.value()});
    return result;
}

QString LongWeekText(const LongWeek& week) {
    // With 'g' and precision 6, 56 prints as "56" and 52.5 prints as "52.5".
    return QStringLiteral("%1~%2 %3시간").arg(week.monday, week.sunday, QString::number(week.hours, 'g', 6));
}

} // namespace nemosa
