/*
 * Checks the number-text helpers: zero padding, lenient reading of a leading number with a
 * default, strict reading of typed amounts that throws InputError, and reading grid cells by
 * column numbers counted from one.
 */
#include "common/Errors.h"
#include "common/GridCells.h"
#include "common/NumberText.h"

#include <gtest/gtest.h>

using namespace nemosa;

TEST(NumberText, ZeroPaddedNumbers) {
    struct Case {
        long long n;
        int width;
        const char* text;
    };
    // The width is the minimum total length including any minus sign, so -42 at width 5 gives
    // -0042; longer numbers stay whole.
    const Case cases[] = {
        {7, 3, "007"},
        {1234, 3, "1234"},
        {42, 5, "00042"},
        {0, 2, "00"},
        {5, 0, "5"},
        {-42, 5, "-0042"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IntToZeroText(c.n, c.width), QString::fromUtf8(c.text)) << c.n << "," << c.width;
    // FloatToZeroText takes the width first, so 2.5 at width 6 pads to 0002.5.
    EXPECT_EQ(FloatToZeroText(3, 42), QStringLiteral("042"));
    EXPECT_EQ(FloatToZeroText(6, 2.5), QStringLiteral("0002.5"));
    EXPECT_EQ(FloatToZeroText(2, 1234), QStringLiteral("1234"));
}

TEST(NumberText, LeadingDigitAndLenientValues) {
    // IsNumLead gives 0 for empty text, 1 when the text starts with a digit, and -1 when it starts
    // with anything else, even a space or a sign.
    EXPECT_EQ(IsNumLead(QString()), 0);
    EXPECT_EQ(IsNumLead(QStringLiteral("7시간")), 1);
    EXPECT_EQ(IsNumLead(QStringLiteral(" 7")), -1);
    EXPECT_EQ(IsNumLead(QStringLiteral("-7")), -1);

    struct Case {
        const char* text;
        double def;
        double value;
    };
    // Leading spaces are skipped and reading stops at the first character that does not fit, so
    // 300,000 gives 300. A result of zero, as with 0 or 0.0won, falls back to the default just
    // like unreadable text.
    const Case cases[] = {
        {"12.5kg", 0, 12.5},
        {"  300,000", 0, 300},
        {"abc", 9, 9},
        {"", 9, 9},
        {"0", 9, 9},
        {"0.0won", 4, 4},
        {"-2.5", 0, -2.5},
        {"1e3x", 0, 1000},
        {".5", 0, 0.5},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ValFloatDef(QString::fromUtf8(c.text), c.def), c.value) << c.text;
}

TEST(NumberText, TextToFloatReadsWhatAClerkTypes) {
    EXPECT_DOUBLE_EQ(TextToFloat(QStringLiteral(" 2,090,000 ")), 2090000);
    EXPECT_DOUBLE_EQ(TextToFloat(QStringLiteral("-12.5")), -12.5);
    EXPECT_DOUBLE_EQ(TextToFloat(QStringLiteral("999999999999999")), 999999999999999.0);
    // Grouping commas and surrounding spaces are accepted, but a misplaced comma, nan, inf and
    // magnitudes of 1e15 and above are refused in either sign. Each failure gives the same message
    // with the raw text quoted.
    for (const char* bad : {"", "abc", "12a", "1,23", "nan", "inf", "-", "1e308", "1e999", "-1e15", "1000000000000000"}) {
        try {
            TextToFloat(QString::fromUtf8(bad));
            ADD_FAILURE() << "no error for " << bad;
        } catch (const InputError& e) {
            EXPECT_EQ(e.text(), QStringLiteral("'%1'은(는) 올바른 숫자가 아닙니다.").arg(QString::fromUtf8(bad)));
        }
    }
}

TEST(GridCells, ColumnNumbersCountFromOne) {
    // The third argument of GridCellText counts from one, so column 1 reads the cell set at index
    // 0, and 0 reads nothing.
    StringGrid grid(3, 2);
    grid.setCell(0, 1, QStringLiteral("  홍길동 "));
    grid.setCell(1, 1, QStringLiteral(" 2,090,000"));
    grid.setCell(2, 1, QStringLiteral("없음"));
    EXPECT_EQ(GridCellText(1, grid, 1), QStringLiteral("홍길동"));
    EXPECT_DOUBLE_EQ(GridCellToFloat(1, grid, 2), 2090000);
    // Text with no number and a column outside the grid both read as 0.
    EXPECT_DOUBLE_EQ(GridCellToFloat(1, grid, 3), 0); // not a number: 0
    EXPECT_DOUBLE_EQ(GridCellToFloat(1, grid, 9), 0); // outside the grid
    EXPECT_EQ(GridCellText(1, grid, 0), QString());
    EXPECT_EQ(GridCellText(0, StringGrid(), 1), QString()); // a grid without columns

    grid.setCell(1, 0, QStringLiteral("12시간"));
    // A cell that starts with digits and goes on with other text throws InputError instead of
    // reading as 0.
    EXPECT_THROW(GridCellToFloat(0, grid, 2), InputError);
}
