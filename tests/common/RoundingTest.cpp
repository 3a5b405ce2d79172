/*
 * Checks the rounding helpers: half-to-even, truncation, truncation to tens and half-away at whole
 * numbers. Half-away at 0 to 3 decimals is then compared with a reference that decides on the
 * 15-significant-digit decimal text, over fixed edge values, generated halves and 50,000 seeded
 * random values.
 */
#include "common/Rounding.h"

#include <QList>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <random>

using namespace nemosa;

TEST(Rounding, NamedRoundingsOnTheirEdges) {
    struct Case {
        double in;
        double even;
        double trunc;
        double to10;
        double away0;
    };
    // Half-to-even sends 2.5 to 2 and 3.5 to 4; TruncTo10 cuts toward zero to a multiple of ten,
    // so -15 gives -10 and 12345.9 gives 12340.
    const Case cases[] = {
        {2.5, 2, 2, 0, 3},
        {3.5, 4, 3, 0, 4},
        {-2.5, -2, -2, 0, -3},
        {12345.9, 12346, 12345, 12340, 12346},
        {-15, -15, -15, -10, -15},
        {0.49999, 0, 0, 0, 0},
        {2089999.5, 2090000, 2089999, 2089990, 2090000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundHalfEven(c.in), c.even) << c.in;
        EXPECT_EQ(Trunc(c.in), c.trunc) << c.in;
        EXPECT_EQ(TruncTo10(c.in), c.to10) << c.in;
        EXPECT_EQ(RoundHalfAway(c.in), c.away0) << c.in;
    }
}

TEST(Rounding, HalfAwayAtDecimalsDecidesOnTheDecimalText) {
    // 1.005 is stored just below 1.005 in binary, yet it rounds up to 1.01 because the decision
    // follows its decimal text.
    EXPECT_DOUBLE_EQ(RoundHalfAway(1.005, 2), 1.01);
    EXPECT_DOUBLE_EQ(RoundHalfAway(0.125, 2), 0.13);
    EXPECT_DOUBLE_EQ(RoundHalfAway(-0.125, 2), -0.13);
    EXPECT_DOUBLE_EQ(RoundHalfAway(208.565, 2), 208.57);
    EXPECT_DOUBLE_EQ(RoundHalfAway(7.333333333333333, 2), 7.33);
}

namespace {

// Half-away rounding decided on the 15-digit decimal text: the reference the quick path of
// RoundHalfAway must agree with.
double HalfAwayByText(double x, int decimals) {
    // Printing with %.15g and reading back drops binary noise past 15 digits, so 0.1 + 0.2 + 0.2
    // becomes exactly 0.5. The scaled magnitude is cleaned the same way before adding 0.5 and
    // flooring, and the sign is put back last, so -0.125 gives -0.13. A zero result comes back as
    // positive zero, even for an input of -0.0.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", x);
    const double exact = std::strtod(buf, nullptr);
    const double scale = std::pow(10.0, decimals);
    std::snprintf(buf, sizeof buf, "%.15g", std::fabs(exact) * scale);
    const double r = std::floor(std::strtod(buf, nullptr) + 0.5) / scale;
    return std::signbit(exact) && r != 0.0 ? -r : r;
}

} // namespace

TEST(Rounding, HalfAwayAgreesWithTheDecimalTextEverywhere) {
    // Halves, binary noise around halves (2.4999999999999996, 0.1 + 0.2 + 0.2 ...), hour sums of the
    // engine, large amounts and the edge of the quick path.
    QList<double> values = {0.5, -0.5, 1.5, 2.5, -2.5, 0.49999999999999994, 2.4999999999999996,
                            2.5000000000000004, 0.1 + 0.2 + 0.2, 173.8 + 0.7, 1e15 - 0.5, 1e15 + 2,
                            999999999999999.5, 4503599627370495.5, -0.0, 0.0, 1e-300, 208.5 * 3};
    for (int k = 0; k < 2000; ++k) {
        values.append(k / 8.0 + 0.5); // exact halves
        values.append(k * 0.1 + 0.5); // halves with noise
        values.append(-(k * 0.7 / 3.0));
        // One step below and one step above each exact half cover both sides of the tie.
        values.append(std::nextafter(k + 0.5, 0.0));
        values.append(std::nextafter(k + 0.5, 1e9));
        values.append(k * 4.345 * 1.5); // weekly hours x months x premium
    }
    // The fixed seed keeps the random values the same on every run, so a failure can be
    // reproduced.
    std::mt19937_64 random(13);
    std::uniform_real_distribution<double> spread(-1e7, 1e7);
    for (int k = 0; k < 50000; ++k)
        values.append(spread(random));
    for (int k = 0; k < 2000; ++k) {
        values.append(k / 200.0 + 0.005); // hundredths on a half
        values.append(std::nextafter(k / 1000.0 + 0.0005, 0.0));
    }
    for (int decimals = 0; decimals <= 3; ++decimals) {
        for (double v : values) {
            const double expected = HalfAwayByText(v, decimals);
            const double got = RoundHalfAway(v, decimals);
            // Sign bits are compared too, so -0.0 against 0.0 fails; ASSERT stops at the first
            // mismatch, and precision 17 prints the exact double.
            ASSERT_TRUE(got == expected && std::signbit(got) == std::signbit(expected))
                << std::setprecision(17) << v << " at " << decimals << " -> " << got << " expected " << expected;
        }
    }
}
