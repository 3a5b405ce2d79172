#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace nemosa::statutory {

/// An exact non-binary number: numerator over a positive denominator, kept in lowest terms.
/// Statutory premiums and taxes are computed with these and cut only where the law cuts.
/// Intermediate products run in 128 bits; a result that no longer fits 64 bits throws
/// std::overflow_error (amounts of this program stay far below that).
class Fraction {
public:
    constexpr Fraction() = default;
    Fraction(qint64 numerator, qint64 denominator = 1);

    /// "4.75", "-12", "0.9448/7.19" (a quotient of two decimals); nullopt for anything else.
    static std::optional<Fraction> Parse(const QString& text);

    qint64 numerator() const { return m_num; }
    qint64 denominator() const { return m_den; }
    bool isZero() const { return m_num == 0; }

    /// Largest integer not above the value, smallest integer not below it.
    qint64 floor() const;
    qint64 ceil() const;
    /// Nearest integer, halves away from zero.
    qint64 roundHalfUp() const;

    Fraction operator+(const Fraction& o) const;
    Fraction operator-(const Fraction& o) const;
    Fraction operator*(const Fraction& o) const;
    Fraction operator/(const Fraction& o) const;
    bool operator==(const Fraction& o) const { return m_num == o.m_num && m_den == o.m_den; }
    bool operator<(const Fraction& o) const;
    bool operator<=(const Fraction& o) const { return !(o < *this); }
    bool operator>(const Fraction& o) const { return o < *this; }

private:
    qint64 m_num = 0;
    qint64 m_den = 1;
};

/// floor10: cut below 10 won (toward zero for the non-negative amounts it is used on).
qint64 Floor10(qint64 won);
/// "1,234,567"
QString GroupedWon(qint64 won);

} // namespace nemosa::statutory
