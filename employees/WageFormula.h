#pragma once

#include <QString>

#include <initializer_list>
#include <string_view>

// The formula texts of the hour buckets ("(40 + 1) / 7 * 365 * 1/12"): a pattern with its arguments
// written into one buffer and spaced in one pass, without intermediate strings.
namespace nemosa::wage {

/// One argument of a formula: a text as it is, or a number as "#0.##" (Num: 7.5, 8, 0.33) or in its
/// shortest exact decimal form (ExactNum: 7.5, 7.33333333333333).
class FormulaArg {
public:
    enum class Kind { Text,
                      Rounded,
                      Exact };
    FormulaArg(const QString& text) : m_kind(Kind::Text), m_text(&text) {} // NOLINT: texts pass as they are
    FormulaArg(Kind kind, double x) : m_kind(kind), m_x(x) {}

    Kind kind() const { return m_kind; }
    double number() const { return m_x; }
    const QString& text() const { return *m_text; }

private:
    Kind m_kind;
    double m_x = 0;
    const QString* m_text = nullptr;
};

/// A number argument as "#0.##".
inline FormulaArg Num(double x) {
    return {FormulaArg::Kind::Rounded, x};
}
/// A number argument in its shortest exact decimal form.
inline FormulaArg ExactNum(double x) {
    return {FormulaArg::Kind::Exact, x};
}

/// The formula `pattern` (ASCII, "%1".."%9" standing for `args` in turn, as QString::arg fills
/// them) followed by `tail`, spaced for display as SpaceFormula spaces it.
QString FormulaText(std::string_view pattern, std::initializer_list<FormulaArg> args = {},
                    std::string_view tail = {});

} // namespace nemosa::wage
