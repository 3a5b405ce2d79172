/*
 * Holds the calendar's fixed day kinds and weekday letters, and builds the days of a month. Each
 * date from the first to the month's last date gets its "yyyy-mm-dd" text, its weekday letter, a
 * default kind and its "yyyy-mm" month.
 */
#include "company/calendar/CalendarMonth.h"

#include "common/DateText.h"
#include "common/Errors.h"

#include <QDate>

namespace nemosa {

const QStringList& CalendarDayKinds() {
    static const QStringList kinds = {QStringLiteral("정상근무"), QStringLiteral("초과근무"), QStringLiteral("정휴일"),
                                      QStringLiteral("무급휴일"), QStringLiteral("주휴일"), QStringLiteral("정휴가")};
    return kinds;
}

bool IsDayOffKind(const QString& calDiv) {
    return calDiv == QStringLiteral("정휴일") || calDiv == QStringLiteral("정휴가") ||
           calDiv == QStringLiteral("주휴일");
}

QString WeekdayLetter(int dayOfWeek) {
    static const QStringList letters = {QStringLiteral("월"), QStringLiteral("화"), QStringLiteral("수"),
                                        QStringLiteral("목"), QStringLiteral("금"), QStringLiteral("토"),
                                        QStringLiteral("일")};
    // Qt numbers Monday 1 to Sunday 7, so the list runs Monday first. Any other number gives an
    // empty string.
    return dayOfWeek >= 1 && dayOfWeek <= 7 ? letters.at(dayOfWeek - 1) : QString();
}

QList<CalendarDay> GenerateMonthDays(const QString& year, const QString& month, const QString& is40) {
    const QString firstText = year + u'-' + month + QStringLiteral("-01");
    const QDate first = ShortDateFromText(firstText);
    // The round trip rejects a text that parses but is not written exactly as ShortDateText writes
    // the date, so left(7) below is the month's "yyyy-mm".
    if (!first.isValid() || firstText != ShortDateText(first))
        throw InputError(QStringLiteral("'%1'은(는) 올바른 날짜가 아닙니다.").arg(firstText));
    const QDate last = ShortDateFromText(GetMonthLastDate(year, month));
    // Only the exact text "40시간" counts; an empty or any other value leaves Saturdays "정상근무".
    const bool fortyHours = is40 == QStringLiteral("40시간");
    QList<CalendarDay> days;
    for (QDate d = first; d <= last; d = d.addDays(1)) {
        CalendarDay day;
        day.cal_cd = ShortDateText(d);
        day.cal_week = WeekdayLetter(d.dayOfWeek());
        if (d.dayOfWeek() == Qt::Sunday)
            day.cal_div = QStringLiteral("주휴일");
        else if (d.dayOfWeek() == Qt::Saturday && fortyHours)
            day.cal_div = QStringLiteral("초과근무");
        else
            day.cal_div = QStringLiteral("정상근무");
        day.cal_mon = day.cal_cd.left(7);
        days.append(day);
    }
    return days;
}

} // namespace nemosa
