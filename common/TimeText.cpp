#include "common/TimeText.h"

#include "common/Errors.h"
#include "common/MessageService.h"

#include <cstdlib>

namespace nemosa {

namespace {

constexpr int kDayMinutes = 24 * 60;

struct HourMinute {
    int hour = 0;
    int minute = 0;
    int minutes() const { return hour * 60 + minute; }
};

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Exactly two digits, ":", two digits: no blank, sign, other separator or further character.
bool hasTimeShape(const QString& t) {
    return t.size() == 5 && isAsciiDigit(t[0]) && isAsciiDigit(t[1]) && t[2] == u':' && isAsciiDigit(t[3]) &&
           isAsciiDigit(t[4]);
}

// Hour from characters 1-2 and minute from characters 4-5, both checked as a time of day.
HourMinute readTimeText(const QString& t) {
    if (!hasTimeShape(t))
        throw InputError(QStringLiteral("'%1'은(는) 올바른 시각(hh:mm)이 아닙니다.").arg(t));
    HourMinute hm;
    hm.hour = t.mid(0, 2).toInt();
    hm.minute = t.mid(3, 2).toInt();
    if (hm.hour > 23 || hm.minute > 59)
        throw InputError(QStringLiteral("시간 값이 올바르지 않습니다: %1").arg(t));
    return hm;
}

QString minutesToText(int minutes) {
    minutes = std::abs(minutes) % kDayMinutes;
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

bool startsWithDigit(const QString& t) {
    return !t.isEmpty() && t.at(0) >= u'0' && t.at(0) <= u'9';
}

} // namespace

int TextToInt(const QString& t) {
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    if (!ok || t.isEmpty() || t.at(t.size() - 1).isSpace())
        throw InputError(QStringLiteral("'%1'은(는) 올바른 정수가 아닙니다.").arg(t));
    return v;
}

bool IsTimeText(const QString& t) {
    return hasTimeShape(t) && t.mid(0, 2).toInt() <= 23 && t.mid(3, 2).toInt() <= 59;
}

double TimeTextToHours(const QString& t) {
    if (t == QStringLiteral("00:00") || !startsWithDigit(t))
        return 0.0;
    const HourMinute hm = readTimeText(t);
    return hm.hour + hm.minute / 60.0;
}

QString TimeTextSpan(const QString& begin, const QString& end, const QString& brk) {
    if (begin.size() <= 4 || end.size() < 5 || brk.size() < 5)
        return QStringLiteral("00:00");
    const HourMinute b = readTimeText(begin);
    const HourMinute e = readTimeText(end);
    const HourMinute k = readTimeText(brk);
    int amount = e.minutes() - b.minutes() - k.minutes();
    if (b.hour >= e.hour)
        amount += kDayMinutes;
    return minutesToText(amount);
}

QString TimeTextSum(const QString& a, const QString& b, const QString& c) {
    const HourMinute x = readTimeText(a);
    const HourMinute y = readTimeText(b);
    const HourMinute z = readTimeText(c);
    int amount = x.minutes() + y.minutes() + z.minutes();
    if (x.hour >= y.hour)
        amount += kDayMinutes; // a whole day changes nothing of the time of day
    return minutesToText(amount);
}

QString NormalizeTimeText(const QString& t) {
    const QString message = QStringLiteral(" 형태를 08:00  방식으로 입력바랍니다.");
    if (t.size() == 5 && t.contains(u':')) {
        // Kept only when it is a time: " 9:00", "12:+5" or "25:00" would be stored and fail later.
        if (IsTimeText(t))
            return t;
        Messages().show(message);
        return QStringLiteral("00:00");
    }
    if (!startsWithDigit(t)) {
        Messages().show(message);
        return QStringLiteral("00:00");
    }
    const int value = TextToInt(t);
    if (value > 23) {
        Messages().show(message);
        return QStringLiteral("00:00");
    }
    if (t.size() == 1)
        return QStringLiteral("0") + t + QStringLiteral(":00");
    if (t.size() == 2)
        return t + QStringLiteral(":00");
    return QStringLiteral("00:00");
}

QString SpaceFormula(const QString& f) {
    QString s;
    s.reserve(f.size() * 2);
    for (const QChar ch : f) {
        if (ch == u' ')
            continue;
        if (ch == u'*' || ch == u'-' || ch == u'/' || ch == u'+') {
            s += u' ';
            s += ch;
            s += u' ';
        } else {
            s += ch;
        }
    }
    // The passes below only where they can change something (most formulas hold no fraction).
    const bool fractions = s.contains(QStringLiteral("1 / "));
    if (fractions) {
        s.replace(QStringLiteral("1 / 3"), QStringLiteral(" 1/3 "));
        s.replace(QStringLiteral("1 / 2"), QStringLiteral(" 1/2 "));
        s.replace(QStringLiteral("1 / 12"), QStringLiteral(" 1/12 "));
    }
    while (s.contains(QStringLiteral("  ")))
        s.replace(QStringLiteral("  "), QStringLiteral(" "));
    // A fraction kept together sits tight against the bracket around it: "(4 * 1.5 * 52 * 1/12)".
    if (fractions) {
        for (const QString& frac : {QStringLiteral("1/3"), QStringLiteral("1/2"), QStringLiteral("1/12")}) {
            s.replace(frac + QStringLiteral(" )"), frac + u')');
            s.replace(QStringLiteral("( ") + frac, u'(' + frac);
        }
    }
    return s.trimmed();
}

} // namespace nemosa
