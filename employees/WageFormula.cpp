#include "employees/WageFormula.h"

#include "common/NumberFormat.h"
#include "common/Rounding.h"
#include "common/TimeText.h"

#include <QVarLengthArray>

#include <cmath>

namespace nemosa::wage {

namespace {

// The raw formula with its blanks dropped as it is written (SpaceFormula drops them first too).
class RawFormula {
public:
    void ascii(std::string_view s) {
        for (const char c : s) {
            if (c != ' ')
                m_chars.append(char16_t(c));
        }
    }
    void text(QStringView s) {
        for (const QChar c : s) {
            if (c != u' ')
                m_chars.append(c.unicode());
        }
    }
    void integer(bool negative, qint64 magnitude) {
        char digits[24];
        int n = 0;
        do {
            digits[n++] = char('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude > 0);
        if (negative)
            m_chars.append(u'-');
        while (n > 0)
            m_chars.append(char16_t(digits[--n]));
    }
    // "dd" hundredths of a rounded value as FormatFloat writes them: trailing zeros dropped.
    void hundredths(bool negative, qint64 r) {
        integer(negative, r / 100);
        const int cents = int(r % 100);
        if (cents != 0) {
            m_chars.append(u'.');
            m_chars.append(char16_t(u'0' + cents / 10));
            if (cents % 10 != 0)
                m_chars.append(char16_t(u'0' + cents % 10));
        }
    }
    void whole(double x) {
        const qint64 v = qint64(x);
        integer(v < 0, v < 0 ? -v : v);
    }
    void fmt(double x) {
        // Most hours are whole: "#0.##" of a whole number is its digits, "-" before a negative one.
        if (x == std::trunc(x) && std::fabs(x) < 1e15)
            return whole(x);
        // Below 1e11 the value rounded to hundredths is printed exactly by "%.2f": its hundredths
        // are the digits FormatFloat writes.
        if (std::fabs(x) < 1e11) {
            const double rounded = RoundHalfAway(x, 2);
            return hundredths(rounded < 0, std::llround(std::fabs(rounded) * 100));
        }
        text(FormatFloat(QStringLiteral("#0.##"), x));
    }
    void exact(double x) {
        // A whole number below 1e15 and a number that is exactly its hundredths have their 15-digit
        // text in those digits.
        if (x == std::trunc(x) && std::fabs(x) < 1e15)
            return whole(x);
        if (std::fabs(x) < 1e11) {
            const double k = x * 100;
            if (k == std::trunc(k) && k / 100 == x)
                return hundredths(x < 0, qint64(std::fabs(k)));
        }
        text(ShortestDecimalText(x));
    }
    void arg(const FormulaArg& a) {
        switch (a.kind()) {
        case FormulaArg::Kind::Text:
            return text(a.text());
        case FormulaArg::Kind::Rounded:
            return fmt(a.number());
        case FormulaArg::Kind::Exact:
            return exact(a.number());
        }
    }
    QStringView view() const { return QStringView(m_chars.constData(), m_chars.size()); }

private:
    QVarLengthArray<char16_t, 192> m_chars;
};

} // namespace

QString FormulaText(std::string_view pattern, std::initializer_list<FormulaArg> args, std::string_view tail) {
    RawFormula f;
    const std::size_t n = pattern.size();
    std::size_t from = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const std::size_t k = std::size_t(pattern[i + 1] - '1');
        if (pattern[i] != '%' || k >= args.size())
            continue;
        f.ascii(pattern.substr(from, i - from));
        f.arg(args.begin()[k]);
        from = i + 2;
        ++i;
    }
    f.ascii(pattern.substr(from));
    f.ascii(tail);
    return SpaceBlankFreeFormula(f.view());
}

} // namespace nemosa::wage
