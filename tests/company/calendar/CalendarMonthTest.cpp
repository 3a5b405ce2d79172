/*
 * Tests GenerateMonthDays, which turns a year, a two-digit month and a weekly-hours text into one
 * CalendarDay per date. Each day holds the date, its Korean weekday, the month and a day kind.
 * Also tests the helpers that list the day kinds and say which kinds are days off. In the cases
 * checked, Saturdays are overtime days only for the 40시간 text and Sundays are weekly rest days. A
 * year and month that make no date raise an InputError naming the first-of-month text.
 */
#include "common/Errors.h"
#include "company/calendar/CalendarMonth.h"
#include "tests/company/comp/QtPrinters.h"

#include <gtest/gtest.h>

using namespace nemosa;

TEST(CalendarMonthTest, FebruaryOfALeapYearStartsOnThursday) {
    // 29 February shows the leap year; 2023 gives 28 days, and December ends on the 31st.
    const QList<CalendarDay> days = GenerateMonthDays(QStringLiteral("2024"), QStringLiteral("02"), QStringLiteral("40시간"));
    ASSERT_EQ(days.size(), 29);
    EXPECT_EQ(days.first().cal_cd, QStringLiteral("2024-02-01"));
    EXPECT_EQ(days.first().cal_week, QStringLiteral("목"));
    EXPECT_EQ(days.first().cal_mon, QStringLiteral("2024-02"));
    EXPECT_EQ(days.last().cal_cd, QStringLiteral("2024-02-29"));
    EXPECT_EQ(days.last().cal_week, QStringLiteral("목"));
    EXPECT_EQ(GenerateMonthDays(QStringLiteral("2023"), QStringLiteral("02"), QString()).size(), 28);
    EXPECT_EQ(GenerateMonthDays(QStringLiteral("2024"), QStringLiteral("12"), QString()).last().cal_cd,
              QStringLiteral("2024-12-31"));
}

TEST(CalendarMonthTest, SaturdaysAreOvertimeDaysOnlyInFortyHourWeeks) {
    // The same month is generated under both weekly-hours texts, and only the Saturday kind may
    // differ.
    for (const QString& is40 : {QStringLiteral("40시간"), QStringLiteral("44시간")}) {
        const QList<CalendarDay> days = GenerateMonthDays(QStringLiteral("2024"), QStringLiteral("06"), is40);
        ASSERT_EQ(days.size(), 30);
        int saturdays = 0, sundays = 0;
        for (const CalendarDay& d : days) {
            if (d.cal_week == QStringLiteral("토")) {
                ++saturdays;
                EXPECT_EQ(d.cal_div, is40 == QStringLiteral("40시간") ? QStringLiteral("초과근무")
                                                                      : QStringLiteral("정상근무"));
            } else if (d.cal_week == QStringLiteral("일")) {
                ++sundays;
                EXPECT_EQ(d.cal_div, QStringLiteral("주휴일"));
            } else {
                EXPECT_EQ(d.cal_div, QStringLiteral("정상근무")) << d.cal_cd.toStdString();
            }
        }
        EXPECT_EQ(saturdays, 5); // 1, 8, 15, 22, 29 June 2024
        EXPECT_EQ(sundays, 5);
    }
}

TEST(CalendarMonthTest, YearAndMonthThatMakeNoDateAreRefused) {
    // Years are paired with months by index: month 13, month 00, a non-numeric year, a two-digit
    // year, an empty year and a five-digit year each make no date.
    const QStringList years = {QStringLiteral("2024"), QStringLiteral("2024"), QStringLiteral("abcd"),
                               QStringLiteral("24"), QStringLiteral(""), QStringLiteral("20245")};
    const QStringList months = {QStringLiteral("13"), QStringLiteral("00"), QStringLiteral("01"),
                                QStringLiteral("02"), QStringLiteral("01"), QStringLiteral("01")};
    for (int i = 0; i < years.size(); ++i) {
        // The error names year-month-01, for example 2024-13-01.
        const QString text = years[i] + u'-' + months[i] + QStringLiteral("-01");
        try {
            GenerateMonthDays(years[i], months[i], QStringLiteral("40시간"));
            ADD_FAILURE() << "no error for " << text.toStdString();
        } catch (const InputError& e) {
            EXPECT_EQ(e.text(), QStringLiteral("'%1'은(는) 올바른 날짜가 아닙니다.").arg(text));
        }
    }
}

TEST(CalendarMonthTest, DaysOffAreTheRegularHolidayLeaveAndWeeklyRestDay) {
    QStringList off;
    for (const QString& kind : CalendarDayKinds())
        if (IsDayOffKind(kind))
            off << kind;
    // The off kinds must come in the order that CalendarDayKinds lists them, three out of its six
    // kinds.
    EXPECT_EQ(off, (QStringList{QStringLiteral("정휴일"), QStringLiteral("주휴일"), QStringLiteral("정휴가")}));
    EXPECT_EQ(CalendarDayKinds().size(), 6);
}
