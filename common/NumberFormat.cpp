/*
 * Turns doubles into display text by a digit pattern and reads typed numbers back, rounding half
 * away from zero through RoundHalfAway and rejecting magnitudes of kLargestFigure or more when
 * reading.
 */
#include "common/NumberFormat.h"

#include "common/NumberText.h"
#include "common/Rounding.h"

#include <cmath>
#include <cstdio>

namespace nemosa {

QString FormatFloat(const QString& pattern, double value) {
    const qsizetype dot = pattern.indexOf(u'.');
    const QString intPart = dot < 0 ? pattern : pattern.left(dot);
    const QString fracPart = dot < 0 ? QString() : pattern.mid(dot + 1);
    const bool grouping = intPart.contains(u',');
    // '0's count as required digits, and '0' plus '#' after the dot cap the decimals at 20:
    // "#,##0.##" gives minInt 1, minFrac 0, maxFrac 2.
    const int minInt = int(intPart.count(u'0'));
    const int minFrac = int(fracPart.count(u'0'));
    const int maxFrac = qMin(20, int(fracPart.count(u'0') + fracPart.count(u'#')));

    if (!std::isfinite(value))
        return QString::number(value);
    // Past the decimals a double can hold, rounding to them would overflow: the value is whole.
    const double scaled = RoundHalfAway(value, maxFrac);
    const double rounded = std::isfinite(scaled) ? scaled : value;
    const bool negative = rounded < 0;

    char buf[400];
    // The absolute value is printed with exactly maxFrac decimals and the sign is put back at the
    // end, so grouping never meets it; 400 bytes hold the 309 integer digits of the largest double
    // plus 20 decimals.
    std::snprintf(buf, sizeof buf, "%.*f", maxFrac, std::fabs(rounded));
    QString digits = QString::fromLatin1(buf);
    QString whole = digits;
    QString frac;
    if (maxFrac > 0) {
        const qsizetype p = digits.indexOf(u'.');
        whole = digits.left(p);
        frac = digits.mid(p + 1);
    }
    // Optional decimals lose their trailing zeros down to the required ones: 2.5 with "#,###.0#"
    // prints "2.50" and keeps "5".
    while (frac.size() > minFrac && frac.endsWith(u'0'))
        frac.chop(1);

    // A zero integer part is dropped so a pattern without required integer digits shows ".5"; the
    // minInt zeros are padded back next.
    if (whole == QStringLiteral("0"))
        whole.clear();
    while (whole.size() < minInt)
        whole.prepend(u'0');
    if (grouping) {
        // Commas go in every three digits from the right: "1234567" becomes "1,234,567".
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, u',');
    }
    QString out = whole;
    if (!frac.isEmpty())
        out += u'.' + frac;
    // The sign goes only on a non-empty text, so an empty result never reads as "-".
    if (negative && !out.isEmpty())
        out.prepend(u'-');
    return out;
}

QString ShortestDecimalText(double value) {
    char buf[64];
    // %.15g keeps up to 15 significant digits and drops trailing zeros; from 1e15 upward it
    // switches to exponent form ("1e+15").
    std::snprintf(buf, sizeof buf, "%.15g", value);
    QString s = QString::fromLatin1(buf);
    if (s == QStringLiteral("-0"))
        s = QStringLiteral("0");
    return s;
}

double ParseNumberText(const QString& text, bool* ok) {
    QString t = text.trimmed();
    // Commas are removed wherever they stand, not only at group positions, so "1,2" reads as 12.
    t.remove(u',');
    bool good = false;
    double v = t.toDouble(&good);
    // "inf", "nan" and numbers beyond any figure of the system are no numbers here.
    if (good && !(std::isfinite(v) && std::fabs(v) < kLargestFigure))
        good = false;
    if (ok)
        *ok = good;
    return good ? v : 0.0;
}

} // namespace nemosa
