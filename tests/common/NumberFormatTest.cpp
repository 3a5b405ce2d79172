/*
 * Checks FormatFloat against each number pattern the program uses, and ShortestDecimalText for
 * plain decimal output.
 */
#include "common/NumberFormat.h"

#include <gtest/gtest.h>

using namespace nemosa;

TEST(NumberFormat, EveryPatternOfTheSystem) {
    struct Case {
        const char* pattern;
        double value;
        const char* text;
    };
    // A # marks an optional digit and a 0 a required one, so zero prints as empty under #,### but
    // as 0 under #,##0. Rounding goes half away from zero: 8.125 becomes 8.13 and -1234.5 becomes
    // -1,235. A value such as -0.001 that rounds to zero prints with no minus sign.
    const Case cases[] = {
        {"#,##0", 2090000, "2,090,000"},
        {"#,##0", 0, "0"},
        {"#,##0", -1234.5, "-1,235"},
        {"#,###", 0, ""},
        {"#,###", 999.5, "1,000"},
        {"###", 1234567, "1234567"},
        {"###", 0, ""},
        {"#,###.##", 0.5, ".5"},
        {"#,###.##", 1234.567, "1,234.57"},
        {"#,##0.##", 0, "0"},
        {"#,##0.##", 209, "209"},
        {"#,##0.##", 8.125, "8.13"},
        {"#,###.00", 1234, "1,234.00"},
        {"##.##", 0, ""},
        {"##.00", 7.5, "7.50"},
        {"###.##", 33.333, "33.33"},
        {"#0.##", 0.33, "0.33"},
        {"#0.##", 8, "8"},
        {"#0.##", 7.5, "7.5"},
        {"#0.##", 0, "0"},
        {"#0.##", -0.001, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.pattern), c.value), QString::fromUtf8(c.text))
            << c.pattern << " " << c.value;
}

TEST(NumberFormat, ShortestDecimalText) {
    EXPECT_EQ(ShortestDecimalText(7.5), QStringLiteral("7.5"));
    EXPECT_EQ(ShortestDecimalText(8), QStringLiteral("8"));
    // 22/3 prints 15 significant digits with no trailing noise.
    EXPECT_EQ(ShortestDecimalText(22.0 / 3.0), QStringLiteral("7.33333333333333"));
    EXPECT_EQ(ShortestDecimalText(2090000), QStringLiteral("2090000"));
    // Negative zero prints as 0 without a sign.
    EXPECT_EQ(ShortestDecimalText(-0.0), QStringLiteral("0"));
}

TEST(NumberFormat, HugeValuesPrintWholeInsteadOfOverflowingTheRounding) {
    // Scaling 1e300 for rounding would overflow, so the value prints whole, with the double's
    // exact digits and no decimal point.
    const QString text = FormatFloat(QStringLiteral("#,##0.##"), 1e300);
    EXPECT_FALSE(text.contains(QStringLiteral("inf"))) << text.toStdString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("1,000,000,000,000,000,052"))) << text.toStdString();
    EXPECT_FALSE(text.contains(u'.'));
}
