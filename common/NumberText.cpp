/*
 * Converts between numbers and texts: zero-padded fields built on ShortestDecimalText, a lenient
 * reader of a number's leading part, and a strict reader that checks the text's shape by pattern
 * before ParseNumberText parses it and tests its range; a bad width or number throws InputError.
 */
#include "common/NumberText.h"

#include "common/Errors.h"
#include "common/NumberFormat.h"

#include <QRegularExpression>

#include <cmath>

namespace nemosa {

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Right-aligns `digits` (no sign) in `width` positions with zeros, the sign in front.
QString padWithZeros(QString digits, int width) {
    const bool negative = digits.startsWith(u'-');
    if (negative)
        digits.remove(0, 1);
    // One position is kept for the sign: "-42" in width 5 leaves 5 - 2 - 1 = 2 zeros, giving
    // "-0042".
    const qsizetype room = qsizetype(width) - digits.size() - (negative ? 1 : 0);
    if (room > 0)
        digits.prepend(QString(room, u'0'));
    if (negative)
        digits.prepend(u'-');
    return digits;
}

// A field width is a small count: anything else would ask for gigabytes of zeros.
void checkWidth(int width) {
    if (width < 0 || width > 100)
        throw InputError(QStringLiteral("'%1'은(는) 올바른 정수가 아닙니다.").arg(width));
}

} // namespace

bool IsFigure(double v) {
    return std::isfinite(v) && std::fabs(v) < kLargestFigure;
}

int IsNumLead(const QString& t) {
    if (t.isEmpty())
        return 0;
    return isDigit(t.at(0)) ? 1 : -1;
}

QString IntToZeroText(long long n, int width) {
    checkWidth(width);
    return padWithZeros(QString::number(n), width);
}

QString FloatToZeroText(int width, double x) {
    checkWidth(width);
    return padWithZeros(ShortestDecimalText(x), width);
}

double ValFloatDef(const QString& t, double def) {
    // Optional sign, then digits with an optional point and fraction or a point with a fraction,
    // then an optional exponent: "1e5x" reads 100000, "abc" falls back to def.
    static const QRegularExpression leading(
        QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch m = leading.match(t);
    if (!m.hasMatch())
        return def;
    const double v = m.captured(0).trimmed().toDouble();
    // An exact 0 also gives def, so "0.0" and "0abc" both yield def.
    return v == 0.0 ? def : v;
}

double TextToFloat(const QString& t) {
    // Either correctly grouped thousands ("2,090,000") or plain digits, then an optional fraction
    // and exponent; "20,90" fails here although ParseNumberText alone would read it as 2090.
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(\\d{1,3}(,\\d{3})+|\\d+)?(\\.\\d*)?([eE][+-]?\\d+)?$"));
    const QString s = t.trimmed();
    bool ok = false;
    double v = 0.0;
    // The digit check rejects "." or "+", which the all-optional pattern would match.
    if (!s.isEmpty() && s.contains(QRegularExpression(QStringLiteral("\\d"))) && number.match(s).hasMatch())
        v = ParseNumberText(s, &ok);
    if (!ok)
        throw InputError(QStringLiteral("'%1'은(는) 올바른 숫자가 아닙니다.").arg(t));
    return v;
}

} // namespace nemosa
