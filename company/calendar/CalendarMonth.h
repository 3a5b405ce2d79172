#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace nemosa {

/// One generated day of the company calendar (a row of hx_cal without the company code).
struct CalendarDay {
    QString cal_cd;   ///< "yyyy-mm-dd"
    QString cal_week; ///< "일" … "토"
    QString cal_div;  ///< kind of day
    QString cal_mon;  ///< "yyyy-mm"
};

/// The six kinds of day, in the order the day-kind box offers them.
const QStringList& CalendarDayKinds();

/// True for the kinds drawn as days off in the calendar list: "정휴일", "정휴가", "주휴일".
bool IsDayOffKind(const QString& calDiv);

/// The weekday letter of a date, Sunday "일" to Saturday "토".
QString WeekdayLetter(int dayOfWeek);

/// The days of a month as the calendar generates them: Sundays "주휴일", Saturdays "초과근무" when
/// the company keeps "40시간" weeks, every other day "정상근무".
/// Throws InputError when year + "-" + month + "-01" is not a date written "yyyy-mm-dd" (so the
/// month, "yyyy-mm", is always 7 characters).
QList<CalendarDay> GenerateMonthDays(const QString& year, const QString& month, const QString& is40);

} // namespace nemosa
