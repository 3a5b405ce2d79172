#include "common/Rounding.h"

#include <gtest/gtest.h>

using namespace nemosa;

TEST(Rounding, NamedRoundingsOnTheirEdges) {
    struct Case { double in; double even; double trunc; double to10; double away0; };
    const Case cases[] = {
        {2.5, 2, 2, 0, 3},       {3.5, 4, 3, 0, 4},          {-2.5, -2, -2, 0, -3},
        {12345.9, 12346, 12345, 12340, 12346}, {-15, -15, -15, -10, -15}, {0.49999, 0, 0, 0, 0},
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
    EXPECT_DOUBLE_EQ(RoundHalfAway(1.005, 2), 1.01);
    EXPECT_DOUBLE_EQ(RoundHalfAway(0.125, 2), 0.13);
    EXPECT_DOUBLE_EQ(RoundHalfAway(-0.125, 2), -0.13);
    EXPECT_DOUBLE_EQ(RoundHalfAway(208.565, 2), 208.57);
    EXPECT_DOUBLE_EQ(RoundHalfAway(7.333333333333333, 2), 7.33);
}
