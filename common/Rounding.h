#pragma once

// The roundings of money and hours. Every place that rounds uses one of these by name.
namespace nemosa {

/// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfEven(double x);

/// Toward zero (12.9 -> 12, -12.9 -> -12).
double Trunc(double x);

/// Units digit cut off toward zero: trunc(x / 10) * 10 (12345.9 -> 12340, -15 -> -10).
double TruncTo10(double x);

/// Half away from zero at the given number of decimals (0.125, 2 -> 0.13; -2.5, 0 -> -3).
/// Used for hour groups and number patterns. The decision is taken on the shortest decimal
/// form of x, so 1.005 rounds to 1.01 as a clerk reading "1.005" expects.
double RoundHalfAway(double x, int decimals = 0);

} // namespace nemosa
