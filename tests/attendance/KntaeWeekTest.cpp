#include "attendance/engine/KntaeMonth.h"
#include "attendance/engine/KntaeWeek.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace nemosa;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Days from `first` for `count` days with the weekday letters of the calendar; absences by date.
QList<KntaeMark> Marks(const QString& first, int count, const QMap<QString, QString>& absences = {}) {
    static const char* letters[] = {"월", "화", "수", "목", "금", "토", "일"};
    QList<KntaeMark> rows;
    QDate d = QDate::fromString(first, QStringLiteral("yyyy-MM-dd"));
    for (int i = 0; i < count; ++i, d = d.addDays(1)) {
        const QString dt = d.toString(QStringLiteral("yyyy-MM-dd"));
        rows.append({dt, U(letters[d.dayOfWeek() - 1]), absences.value(dt)});
    }
    return rows;
}

} // namespace

TEST(KntaeWeeklyHoliday, AbsenceVoidsOnlyItsOwnWeek) {
    // July 2024: Monday the 1st, Sundays 7, 14, 21, 28.
    const auto rows = Marks(U("2024-07-01"), 31,
                            {{U("2024-07-03"), U("결근")}, {U("2024-07-09"), U("지각")}, {U("2024-07-10"), U("조퇴")}, {U("2024-07-11"), U("외출")}, {U("2024-07-14"), U("결근")}});
    EXPECT_EQ(return_juhyu(rows, U("2024-07-07")), 1);
    EXPECT_DOUBLE_EQ(WeeklyHolidayHours(rows, U("2024-07-07")), 0);
    EXPECT_DOUBLE_EQ(WeeklyHolidayHours(rows, U("2024-07-14")), 8); // late, early leave, going out
    // The previous Sunday's own absence is seen before the search stops there.
    EXPECT_DOUBLE_EQ(WeeklyHolidayHours(rows, U("2024-07-21")), 0);
    EXPECT_DOUBLE_EQ(WeeklyHolidayHours(rows, U("2024-07-28")), 8);
}

TEST(KntaeWeeklyHoliday, FirstSundayLooksIntoThePreviousMonth) {
    // September 2024 starts on a Sunday; the absence is on Friday 30 August.
    const auto rows = Marks(U("2024-08-26"), 14, {{U("2024-08-30"), U("결근")}});
    EXPECT_DOUBLE_EQ(WeeklyHolidayHours(rows, U("2024-09-01")), 0);
    EXPECT_DOUBLE_EQ(WeeklyHolidayHours(rows, U("2024-09-08")), 8);
    // No earlier rows at all.
    EXPECT_DOUBLE_EQ(WeeklyHolidayHours(Marks(U("2024-09-01"), 7), U("2024-09-01")), 8);
    // Seven rows at most: an absence eight rows back (gap in the rows, no Sunday between) is not seen.
    QList<KntaeMark> sparse = Marks(U("2024-08-19"), 1, {{U("2024-08-19"), U("결근")}});
    sparse += Marks(U("2024-08-26"), 6);
    sparse.insert(1, {U("2024-08-20"), U("화"), {}});
    EXPECT_DOUBLE_EQ(WeeklyHolidayHours(sparse, U("2024-09-01")), 8);
}

TEST(KntaeWeeklyHours, WeeksAboveFiftyTwoHours) {
    QList<KntaeDay> days;
    QDate d(2024, 7, 1);
    for (int i = 0; i < 14; ++i, d = d.addDays(1)) {
        KntaeDay k;
        k.dt = d.toString(QStringLiteral("yyyy-MM-dd"));
        // First week: 5 days of 11 hours (55). Second week: 5 days of 10 and a 2-hour special work (52).
        k.sil_time = d.dayOfWeek() <= 5 ? (i < 7 ? 11 : 10) : 0;
        if (i == 9) {
            k.sp_begin = U("19:00");
            k.sp_end = U("21:00");
        }
        days.append(k);
    }
    const QList<LongWeek> weeks = OverlongWeeks(days);
    ASSERT_EQ(weeks.size(), 1);
    EXPECT_EQ(weeks[0].monday, U("2024-07-01"));
    EXPECT_EQ(weeks[0].sunday, U("2024-07-07"));
    EXPECT_DOUBLE_EQ(weeks[0].hours, 55);
    EXPECT_EQ(LongWeekText(weeks[0]), U("2024-07-01~2024-07-07 55시간"));
    days[8].sil_time += 0.5; // the second week goes over
    EXPECT_EQ(OverlongWeeks(days).size(), 2);
}

TEST(KntaeMonthGeneration, EntryExitAndWorkTypes) {
    QList<KntaeCalendarDay> cal;
    QDate d(2024, 7, 1);
    static const char* letters[] = {"월", "화", "수", "목", "금", "토", "일"};
    for (; d.month() == 7; d = d.addDays(1)) {
        const QString letter = U(letters[d.dayOfWeek() - 1]);
        cal.append({d.toString(QStringLiteral("yyyy-MM-dd")), letter,
                    d.dayOfWeek() == 7 ? U("주휴일") : d.dayOfWeek() == 6 ? U("초과근무")
                                                                          : U("정상근무")});
    }
    cal[16].cal_div = U("정휴일"); // 17 July
    KntaeSchedule s;
    s.knro_type = U("상근제");
    s.td1_begin = U("09:00"), s.td1_end = U("18:00"), s.td1_hyu = U("01:00");
    s.ts1_begin = U("09:00"), s.ts1_end = U("13:00"), s.ts1_hyu = U("00:00");
    s.td2a_begin = U("08:00"), s.td2a_end = U("20:00"), s.td2a_hyu = U("01:00");
    s.dt_ipsa = U("2024-07-15");
    s.tae_taejik_dt = U("2024-07-20");

    QList<KntaeDay> rows = GenerateKntaeMonth(cal, s);
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows.first().dt, U("2024-07-15"));
    EXPECT_EQ(rows.last().dt, U("2024-07-19"));
    EXPECT_EQ(rows[2].div_knro, U("정휴일"));
    EXPECT_EQ(rows[2].kn_begin + rows[2].kn_end + rows[2].kn_hyu, U("00:0000:0001:00")); // break stays

    s.dt_ipsa = U("2020-01-01");
    s.tae_taejik_dt.clear();
    rows = GenerateKntaeMonth(cal, s);
    ASSERT_EQ(rows.size(), 31);
    EXPECT_EQ(rows[5].kn_end, U("13:00")); // Saturday schedule
    EXPECT_EQ(rows[6].kn_end, U("00:00")); // Sunday is a rest day
    EXPECT_EQ(rows[7].kn_end, U("18:00"));

    s.knro_type = U("2교대제");
    EXPECT_EQ(GenerateKntaeMonth(cal, s)[5].kn_end, U("20:00"));
    s.knro_type = U("시간제");
    EXPECT_EQ(GenerateKntaeMonth(cal, s)[0].kn_begin, QString());

    // Entry in a later month, or an exit before the entry: no day at all.
    s.dt_ipsa = U("2024-08-05");
    EXPECT_TRUE(GenerateKntaeMonth(cal, s).isEmpty());
    s.dt_ipsa = U("2024-07-15");
    s.tae_taejik_dt = U("2024-07-10");
    EXPECT_TRUE(GenerateKntaeMonth(cal, s).isEmpty());
}
