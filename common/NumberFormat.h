#pragma once

#include <QString>

namespace nemosa {

/// Formats a number with a display pattern of the system: "#,##0", "#,###", "###", "#,###.##",
/// "#,##0.##", "#,###.00", "##.##", "##.00", "###.##", "#0.##".
/// '0' is a required digit, '#' an optional one, ',' asks for thousands groups, '.' the decimal point.
/// The value is rounded half away from zero to the pattern's decimals; an integer part of 0 with no
/// required digit is left out ("#,###" of 0 is empty, "#,###.##" of 0.5 is ".5").
QString FormatFloat(const QString& pattern, double value);

/// The shortest decimal text of a number with 15 significant digits and no grouping
/// (7.5, 8, 7.33333333333333).
QString ShortestDecimalText(double value);

/// Parses a number as a clerk types it ("2,090,000", " 12.5 "); ok is false for anything else, and
/// for "inf", "nan" or a magnitude of kLargestFigure (NumberText.h) or more.
double ParseNumberText(const QString& text, bool* ok = nullptr);

} // namespace nemosa
