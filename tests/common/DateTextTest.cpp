/*
 * Checks the date-text helpers: month-end dates from year and month text, conversion between QDate
 * and yyyy-MM-dd text, whole-day gaps between dates, and the layout check for typed dates.
 */
#include "common/DateText.h"
#include "common/Errors.h"

#include <gtest/gtest.h>

using namespace nemosa;

TEST(DateText, MonthLastDate) {
    struct Case {
        const char* year;
        const char* month;
        const char* last;
    };
    // 2024 is a leap year and 1900 is not, being divisible by 100 but not by 400; an unpadded
    // month such as 1 still gives a zero-padded result.
    const Case cases[] = {
        {"2023", "02", "2023-02-28"},
        {"2024", "02", "2024-02-29"},
        {"2024", "12", "2024-12-31"},
        {"2024", "1", "2024-01-31"},
        {"2023", "04", "2023-04-30"},
        {"1900", "02", "1900-02-28"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetMonthLastDate(QString::fromUtf8(c.year), QString::fromUtf8(c.month)), QString::fromUtf8(c.last))
            << c.year << "/" << c.month;
    // Months outside 1 to 12, non-digits and empty text all throw InputError.
    for (const char* month : {"13", "0", "aa", ""})
        EXPECT_THROW(GetMonthLastDate(QStringLiteral("2024"), QString::fromUtf8(month)), InputError) << month;
}

TEST(DateText, ShortDateTextAndGaps) {
    EXPECT_EQ(ShortDateText(QDate(2024, 7, 5)), QStringLiteral("2024-07-05"));
    // An invalid QDate gives empty text rather than throwing.
    EXPECT_EQ(ShortDateText(QDate()), QString());
    EXPECT_EQ(ShortDateFromText(QStringLiteral("2024-07-05")), QDate(2024, 7, 5));
    EXPECT_FALSE(ShortDateFromText(QStringLiteral("2024-13-05")).isValid());

    // February 2024 has 29 days, so 1 February to 1 March is 29; swapping the dates gives -29.
    EXPECT_EQ(DateGapDays(QDate(2024, 2, 1), QDate(2024, 3, 1)), 29);
    EXPECT_EQ(DateGapDays(QDate(2024, 3, 1), QDate(2024, 2, 1)), -29);
    // the time of day does not count: 23:59 to 00:01 of the next day is one day
    EXPECT_EQ(DateGapDays(QDateTime(QDate(2024, 1, 1), QTime(23, 59)), QDateTime(QDate(2024, 1, 2), QTime(0, 1))), 1);
    EXPECT_EQ(DateGapDays(QDateTime(QDate(2024, 1, 1), QTime(0, 1)), QDateTime(QDate(2024, 1, 1), QTime(23, 59))), 0);
}

TEST(DateText, CheckDateText) {
    // Only the layout is checked, so letters in digit places and spaces around the parts pass. A
    // lone space, wrong part lengths, extra parts or slashes fail, all with the same message.
    for (const char* good : {"", "2023-01-05", " 2023 - 01 - 05 ", "abcd-ef-gh"})
        EXPECT_NO_THROW(CheckDateText(QString::fromUtf8(good))) << good;
    for (const char* bad : {"2023-1-05", "20230105", "2023-01-05-01", "23-01-05", " ", "2023/01/05"}) {
        try {
            CheckDateText(QString::fromUtf8(bad));
            ADD_FAILURE() << "no error for " << bad;
        } catch (const InputError& e) {
            EXPECT_EQ(e.text(), QStringLiteral(" 2010-01-01 형식으로입력바랍니다. ")) << bad;
        }
    }
}
