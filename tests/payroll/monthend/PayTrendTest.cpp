/*
 * Checks TwelveMonths, which lays stored monthly figures onto the twelve months ending at a given
 * month. Also checks ChangeText, which words the change in pay total and headcount from one month
 * to the next.
 */
#include "payroll/monthend/PayTrend.h"

#include <gtest/gtest.h>

using namespace nemosa::monthend;

// The stored list is out of order and holds 2023-04, one month too early. The result runs from
// 2023-05 to 2024-04 and crosses the year between index 7 and 8. Months without figures, such as
// 2024-01, are filled with zeros, and a month 13 gives an empty list.
TEST(PayTrendTest, TwelveMonthsEndWithTheMonthAndFillTheGaps) {
    const QList<MonthFigures> stored = {{QStringLiteral("2024-04"), 100, 10, 90, 3},
                                        {QStringLiteral("2023-05"), 50, 5, 45, 2},
                                        {QStringLiteral("2023-04"), 999, 0, 999, 9}}; // thirteen months back
    const QList<MonthFigures> months = TwelveMonths(stored, QStringLiteral("2024-04"));
    ASSERT_EQ(months.size(), 12);
    EXPECT_EQ(months.first().month, QStringLiteral("2023-05"));
    EXPECT_EQ(months.first().headcount, 2);
    EXPECT_EQ(months[7].month, QStringLiteral("2023-12"));
    EXPECT_EQ(months[8].month, QStringLiteral("2024-01"));
    EXPECT_EQ(months[8].kbhap, 0);
    EXPECT_EQ(months.last().month, QStringLiteral("2024-04"));
    EXPECT_EQ(months.last().silpay, 90);
    EXPECT_TRUE(TwelveMonths(stored, QStringLiteral("2024-13")).isEmpty());
}

TEST(PayTrendTest, ChangeAgainstTheMonthBefore) {
    struct Case {
        double before, now;
        int peopleBefore, peopleNow;
        const char* text;
    };
    // The percent is the change over the month before, to one decimal: 320,000 / 10,000,000 gives
    // +3.2 %. Headcount is a signed difference, and a zero month before gives 전월 없음 instead of a
    // percent.
    const Case cases[] = {
        {10000000, 10320000, 5, 7, "지급총액 +3.2 %, 인원 +2명"},
        {10000000, 9000000, 5, 4, "지급총액 -10.0 %, 인원 -1명"},
        {10000000, 10000400, 5, 5, "지급총액 0.0 %, 인원 0명"}, // +0.004 % rounds to nothing
        {10000000, 9999600, 5, 5, "지급총액 0.0 %, 인원 0명"},  // no "-0.0"
        {0, 5000000, 0, 5, "지급총액 전월 없음, 인원 +5명"},
        {3000000, 0, 1, 0, "지급총액 -100.0 %, 인원 -1명"},
    };
    for (const Case& c : cases) {
        const MonthFigures before{QStringLiteral("2024-03"), c.before, 0, 0, c.peopleBefore};
        const MonthFigures now{QStringLiteral("2024-04"), c.now, 0, 0, c.peopleNow};
        EXPECT_EQ(ChangeText(before, now), QString::fromUtf8(c.text)) << c.text;
    }
}
