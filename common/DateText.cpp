/*
 * Converts between dates and the "yyyy-MM-dd" text, finds a month's last day, counts the days
 * between dates and checks the shape of a date text. A bad year or month, or a badly shaped text,
 * raises InputError.
 */
#include "common/DateText.h"

#include "common/Errors.h"
#include "common/TimeText.h"

#include <QStringList>

namespace nemosa {

namespace {
const QString& shortDateFormat() {
    static const QString format = QStringLiteral("yyyy-MM-dd");
    return format;
}
} // namespace

QString ShortDateText(const QDate& date) {
    return date.isValid() ? date.toString(shortDateFormat()) : QString();
}

QDate ShortDateFromText(const QString& text) {
    // Blanks around the text are ignored; anything not in the exact format gives a null date.
    return QDate::fromString(text.trimmed(), shortDateFormat());
}

QString GetMonthLastDate(const QString& year, const QString& month) {
    const int y = TextToInt(year);
    const int m = TextToInt(month);
    if (y < 1 || y > 9999 || m < 1 || m > 12)
        throw InputError(QStringLiteral("'%1-%2'은(는) 올바른 연월이 아닙니다.").arg(year, month));
    // For "2024" and "02", the first of the next month is 2024-03-01, and one day less gives
    // "2024-02-29"; month 12 rolls over to January of y + 1.
    const QDate firstOfNext = m == 12 ? QDate(y + 1, 1, 1) : QDate(y, m + 1, 1);
    return ShortDateText(firstOfNext.addDays(-1));
}

int DateGapDays(const QDate& a, const QDate& b) {
    // daysTo counts from a to b, so a later b gives a positive number.
    return int(a.daysTo(b));
}

int DateGapDays(const QDateTime& a, const QDateTime& b) {
    return DateGapDays(a.date(), b.date());
}

void CheckDateText(const QString& t) {
    if (t.isEmpty())
        return;
    const QStringList parts = t.split(u'-');
    // Only the lengths of the trimmed parts are compared.
    if (parts.size() == 3 && parts[0].trimmed().size() == 4 && parts[1].trimmed().size() == 2 && parts[2].trimmed().size() == 2)
        return;
    throw InputError(QStringLiteral(" 2010-01-01 형식으로입력바랍니다. "));
}

} // namespace nemosa
