/*
 * Sums break-period lengths and checks what is typed into a time box, turning anything it rejects
 * into "00:00" after showing the input-format message.
 */
#include "employees/hyu/HyuTime.h"

#include "common/Errors.h"
#include "common/MessageService.h"
#include "common/TimeText.h"

namespace nemosa {

namespace {

const QString kZero = QStringLiteral("00:00");

// Every rejection path shows the same message and yields "00:00".
QString rejected() {
    Messages().show(QStringLiteral(" 형태를 08:00  방식으로 입력바랍니다."));
    return kZero;
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// "hh:mm" with an hour 00..23 and a minute 00..59.
bool isTimeOfDay(const QString& t) {
    if (t.size() != 5 || t.at(2) != u':' || !isDigit(t.at(0)) || !isDigit(t.at(1)) || !isDigit(t.at(3)) ||
        !isDigit(t.at(4)))
        return false;
    // Both parts are digits here, so toInt succeeds; "24:00" and "12:60" fail the range check.
    return t.left(2).toInt() <= 23 && t.mid(3, 2).toInt() <= 59;
}

} // namespace

QString SumTime(const QStringList& lengths) {
    QString total = kZero;
    for (const QString& length : lengths)
        if (length.size() > 3)
            total = TimeTextSum(total, length, kZero);
    return total;
}

QString NormalizeTimeBox(const QString& text) {
    if (text.isEmpty())
        return kZero;
    if (text.size() == 5 && text.contains(u':'))
        return isTimeOfDay(text) ? text : rejected();
    // Texts of other lengths that are not shaped like "hh:mm", such as "0830", are rejected here.
    if (text.size() > 2)
        return rejected();
    try {
        return NormalizeTimeText(text);
    } catch (const InputError&) {
        return rejected(); // "8:" and the like: a digit first, but no whole hour
    }
}

} // namespace nemosa
