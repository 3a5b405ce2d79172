#include "common/TimeText.h"

#include "common/Errors.h"
#include "common/MessageService.h"

#include <QVarLengthArray>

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
    hm.hour = (t[0].unicode() - u'0') * 10 + (t[1].unicode() - u'0');
    hm.minute = (t[3].unicode() - u'0') * 10 + (t[4].unicode() - u'0');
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

namespace {

// Minutes of working time from begin to end less the break, as TimeTextSpan counts them; -1 when
// the texts are too short to hold a time.
int spanMinutes(const QString& begin, const QString& end, const QString& brk) {
    if (begin.size() <= 4 || end.size() < 5 || brk.size() < 5)
        return -1;
    const HourMinute b = readTimeText(begin);
    const HourMinute e = readTimeText(end);
    const HourMinute k = readTimeText(brk);
    int amount = e.minutes() - b.minutes() - k.minutes();
    if (b.hour >= e.hour)
        amount += kDayMinutes;
    return std::abs(amount) % kDayMinutes;
}

} // namespace

QString TimeTextSpan(const QString& begin, const QString& end, const QString& brk) {
    const int minutes = spanMinutes(begin, end, brk);
    return minutes < 0 ? QStringLiteral("00:00") : minutesToText(minutes);
}

double TimeSpanHours(const QString& begin, const QString& end, const QString& brk) {
    const int minutes = spanMinutes(begin, end, brk);
    return minutes <= 0 ? 0.0 : minutes / 60 + (minutes % 60) / 60.0;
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

namespace {

// The spacing pass of SpaceFormula over a formula without blanks.
QString spaceBlankFree(QStringView d) {
    const qsizetype n = d.size();
    QVarLengthArray<QChar, 256> s(n * 3 + 2);
    QChar* const begin = s.data();
    QChar* o = begin;
    const QChar* fractionEnd = nullptr; // just past the blank after the last fraction written
    auto blank = [&] {
        if (o == begin || o[-1] != u' ')
            *o++ = u' ';
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = d[i];
        qsizetype fraction = 0; // characters of a fraction starting here
        if (ch == u'1' && i + 2 < n && d[i + 1] == u'/') {
            if (d[i + 2] == u'3' || d[i + 2] == u'2')
                fraction = 3;
            else if (d[i + 2] == u'1' && i + 3 < n && d[i + 3] == u'2')
                fraction = 4;
        }
        if (fraction > 0) {
            blank();
            if (o - begin >= 2 && o[-2] == u'(')
                --o; // "(1/3"
            for (qsizetype k = 0; k < fraction; ++k)
                *o++ = d[i + k];
            *o++ = u' ';
            fractionEnd = o;
            i += fraction - 1;
        } else if (ch == u'*' || ch == u'-' || ch == u'/' || ch == u'+') {
            blank();
            *o++ = ch;
            *o++ = u' ';
        } else {
            if (ch == u')' && o == fractionEnd) {
                --o; // "1/3)"
                fractionEnd = nullptr;
            }
            *o++ = ch;
        }
    }
    // Trimmed as QString::trimmed trims, into the one string handed back.
    const QChar* first = begin;
    while (first != o && first->isSpace())
        ++first;
    while (o != first && o[-1].isSpace())
        --o;
    return QString(first, o - first);
}

} // namespace

QString SpaceFormula(QStringView f) {
    // One pass over the formula with its blanks dropped: every operator gets one blank either side,
    // "1/3", "1/2" and "1/12" are written together with a blank either side, runs of blanks become
    // one, and a fraction sits tight against a bracket around it: "(4 * 1.5 * 52 * 1/12)".
    QVarLengthArray<QChar, 128> d;
    d.reserve(f.size());
    for (const QChar ch : f)
        if (ch != u' ')
            d.append(ch);
    return spaceBlankFree(QStringView(d.constData(), d.size()));
}

QString SpaceBlankFreeFormula(QStringView f) {
    return spaceBlankFree(f);
}

} // namespace nemosa
