#include "common/Rounding.h"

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
