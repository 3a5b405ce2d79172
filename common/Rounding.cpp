#include "common/Rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace nemosa {

namespace {

constexpr double kPowersOfTen[16] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

} // namespace

double RoundHalfEven(double x) {
    return std::nearbyint(x); // default rounding mode is to nearest, ties to even
}

double Trunc(double x) {
    return std::trunc(x);
}

double TruncTo10(double x) {
    return std::trunc(x / 10.0) * 10.0;
}

double RoundHalfAway(double x, int decimals) {
    if (!std::isfinite(x))
        return x;
    // Without the text round trip where it cannot change the result. The two 15-digit texts below
    // move |x| * 10^decimals by at most 1.1e-14 of itself, so below 1e15 a value whose fraction lies
    // farther than 2e-14 of itself from one half rounds the same either way.
    if (decimals >= 0 && decimals <= 15) {
        const double scale = kPowersOfTen[decimals];
        const double a = std::fabs(x) * scale;
        if (a < 1e15) {
            const double whole = std::floor(a);
            const double frac = a - whole;
            if (std::fabs(frac - 0.5) > 2e-14 * std::max(a, 1.0)) {
                const double r = (frac > 0.5 ? whole + 1.0 : whole) / scale;
                return std::signbit(x) && r != 0.0 ? -r : r;
            }
        }
    }
    // Work on the 15-significant-digit decimal text so that binary noise (1.005 stored as
    // 1.00499999...) does not flip a half.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", x);
    double exact = std::strtod(buf, nullptr);
    double scale = std::pow(10.0, decimals);
    char sbuf[64];
    std::snprintf(sbuf, sizeof sbuf, "%.15g", std::fabs(exact) * scale);
    double scaled = std::strtod(sbuf, nullptr);
    double r = std::floor(scaled + 0.5);
    double result = r / scale;
    return std::signbit(exact) && result != 0.0 ? -result : result;
}

} // namespace nemosa
