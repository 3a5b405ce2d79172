/*
 * Exact rational arithmetic. Each operation forms its result in 128-bit integers and reduces it by
 * the gcd in Make. Only then is it narrowed to 64 bits, and a result that still does not fit
 * throws std::overflow_error. Parsing accepts decimals of up to 15 integer and 9 fraction digits,
 * or a quotient of two such decimals. floor and ceil correct for C++ division truncating toward
 * zero.
 */
#include "payroll/statutory/Fraction.h"

#include <QRegularExpression>

#include <numeric>
#include <stdexcept>

namespace nemosa::statutory {

namespace {

// A 128-bit integer (a GCC extension) keeps products of two 64-bit parts exact.
__extension__ typedef __int128 Wide;

// Euclid on absolute values. Gcd(0, d) is d, so a zero result reduces to 0/1.
Wide Gcd(Wide a, Wide b) {
    if (a < 0)
        a = -a;
    if (b < 0)
        b = -b;
    while (b != 0) {
        const Wide t = a % b;
        a = b;
        b = t;
    }
    return a;
}

// The sign moves to the numerator, keeping the denominator positive; operator< relies on that.
Fraction Make(Wide num, Wide den) {
    if (den == 0)
        throw std::domain_error("division by zero");
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const Wide g = Gcd(num, den);
    if (g > 1) {
        num /= g;
        den /= g;
    }
    constexpr Wide kMax = std::numeric_limits<qint64>::max();
    // The lower bound -kMax also excludes the smallest qint64.
    if (num > kMax || num < -kMax || den > kMax)
        throw std::overflow_error("amount out of range");
    return Fraction(static_cast<qint64>(num), static_cast<qint64>(den));
}

std::optional<Fraction> ParseDecimal(const QString& text) {
    // E.g. "4.75": digits "4" and "75", den 100, num 4·100 + 75 = 475 → 19/4. "-0.5" → -5/10 →
    // -1/2. Surrounding spaces are allowed; "+1" and ".5" are rejected. At most 24 digits keep num
    // within 64 bits.
    static const QRegularExpression re(QStringLiteral("^\\s*(-?)(\\d{1,15})(?:\\.(\\d{1,9}))?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QString fraction = m.captured(3);
    qint64 den = 1;
    for (int i = 0; i < fraction.size(); ++i)
        den *= 10;
    const qint64 num = m.captured(2).toLongLong() * den + (fraction.isEmpty() ? 0 : fraction.toLongLong());
    return Fraction(m.captured(1).isEmpty() ? num : -num, den);
}

} // namespace

Fraction::Fraction(qint64 numerator, qint64 denominator) {
    if (denominator == 0)
        throw std::domain_error("division by zero");
    Wide n = numerator;
    Wide d = denominator;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const Wide g = Gcd(n, d);
    if (g > 1) {
        n /= g;
        d /= g;
    }
    m_num = static_cast<qint64>(n);
    m_den = static_cast<qint64>(d);
}

// Only the first slash splits, so "1/2/3" fails because "2/3" is not a decimal. A zero divisor is
// refused before dividing.
std::optional<Fraction> Fraction::Parse(const QString& text) {
    const int slash = text.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return ParseDecimal(text);
    const auto top = ParseDecimal(text.left(slash));
    const auto bottom = ParseDecimal(text.mid(slash + 1));
    if (!top || !bottom || bottom->isZero())
        return std::nullopt;
    return *top / *bottom;
}

// E.g. -7/2: truncation gives -3 with remainder -1, so the result steps down to -4.
qint64 Fraction::floor() const {
    qint64 q = m_num / m_den;
    if (m_num % m_den != 0 && m_num < 0)
        --q;
    return q;
}

// E.g. 7/2: truncation gives 3, stepped up to 4.
qint64 Fraction::ceil() const {
    qint64 q = m_num / m_den;
    if (m_num % m_den != 0 && m_num > 0)
        ++q;
    return q;
}

// E.g. 5/2 → floor(3) = 3; -5/2 → -floor(5/2 + 1/2) = -3.
qint64 Fraction::roundHalfUp() const {
    const Fraction half(1, 2);
    return m_num >= 0 ? (*this + half).floor() : -((Fraction(0) - *this) + half).floor();
}

Fraction Fraction::operator+(const Fraction& o) const {
    return Make(Wide(m_num) * o.m_den + Wide(o.m_num) * m_den, Wide(m_den) * o.m_den);
}

Fraction Fraction::operator-(const Fraction& o) const {
    return Make(Wide(m_num) * o.m_den - Wide(o.m_num) * m_den, Wide(m_den) * o.m_den);
}

Fraction Fraction::operator*(const Fraction& o) const {
    return Make(Wide(m_num) * o.m_num, Wide(m_den) * o.m_den);
}

Fraction Fraction::operator/(const Fraction& o) const {
    return Make(Wide(m_num) * o.m_den, Wide(m_den) * o.m_num);
}

bool Fraction::operator<(const Fraction& o) const {
    // Both denominators are positive, so cross-multiplying keeps the order.
    return Wide(m_num) * o.m_den < Wide(o.m_num) * m_den;
}

// Truncates toward zero: 1234 → 1230, -1234 → -1230.
qint64 Floor10(qint64 won) {
    return won / 10 * 10;
}

// Commas go in from the right every three digits: "1234567" → "1234,567" → "1,234,567". The sign
// is added afterwards.
QString GroupedWon(qint64 won) {
    QString digits = QString::number(won < 0 ? -won : won);
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return won < 0 ? QLatin1Char('-') + digits : digits;
}

} // namespace nemosa::statutory
