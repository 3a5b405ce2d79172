#include "common/Rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace nemosa {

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
    // Whole numbers without the text round trip where it cannot change the result: below 1e15 the
    // 15-digit text moves x by at most 5.2e-15 * |x|, so a fraction farther than 1e-14 * |x| from
    // one half rounds the same either way.
    if (decimals == 0) {
        const double a = std::fabs(x);
        if (a < 1e15) {
            const double whole = std::floor(a);
            const double frac = a - whole;
            if (std::fabs(frac - 0.5) > 1e-14 * std::max(a, 1.0)) {
                const double r = frac > 0.5 ? whole + 1.0 : whole;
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
