#pragma once

#include <QString>

// Number texts: leading-digit checks, zero-padded numbers and lenient number reading.
namespace nemosa {

/// The largest magnitude a figure of the system (won, hours, rates) may have: beyond it whole won
/// are no longer exact in a double, and no wage, hour or rate comes near it.
constexpr double kLargestFigure = 1e15;
/// True for a finite number whose magnitude is below kLargestFigure.
bool IsFigure(double v);

/// 1 when t is not empty and starts with "0".."9"; 0 when t is empty; -1 otherwise.
int IsNumLead(const QString& t);

/// n right-aligned in `width` positions with leading zeros ("%5d" with its blanks as zeros):
/// 42, 5 -> "00042"; a number wider than `width` is kept whole (1234, 3 -> "1234"). A width below 0
/// or above 100 throws InputError ("'w'은(는) 올바른 정수가 아닙니다.").
/// A negative number keeps its sign in front of the zeros (-42, 5 -> "-0042").
QString IntToZeroText(long long n, int width);

/// The same with the general float format (15 significant digits): 3, width 5 -> "00003".
QString FloatToZeroText(int width, double x);

/// The value of the longest leading part of t that reads as a decimal number (leading blanks
/// skipped: "12.5kg" -> 12.5); `def` when that part is missing or reads as 0.
double ValFloatDef(const QString& t, double def);

/// A decimal number as a clerk types it ("2,090,000", " 12.5 "). Throws InputError
/// ("'x'은(는) 올바른 숫자가 아닙니다.") for anything else, a number that is no figure (IsFigure:
/// "1e308", "1e999") included.
double TextToFloat(const QString& t);

} // namespace nemosa
