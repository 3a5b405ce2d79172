/*
 * Tests the attendance calculation engine without any database. calc_ya returns the hours of a
 * begin-end span inside the 22:00-06:00 night window, and spans cross midnight when the end comes
 * earlier. CalcDay fills a KntaeDay's tot_time, sil_time and ki(1..7) from its times, its day
 * type, the employee's rates and the company's rules. The CalcDay tests share one table-driven
 * runner that starts from a standard weekday and applies a per-case setup. A bad time text must
 * throw InputError and leave the day unchanged.
 */
#include "attendance/engine/KntaeDay.h"
#include "common/Errors.h"

#include <gtest/gtest.h>

#include <functional>

using namespace nemosa;

// Night hours: every shape of shift around the 22:00-06:00 window.
TEST(KntaeNight, HoursOfTheNightWindow) {
    // b and e are begin and end as "HH:MM" text, and hours is the expected night hours.
    struct Case {
        const char* b;
        const char* e;
        double hours;
    };
    // Equal begin and end counts as no time, not a full day, and empty texts give 0 rather than an
    // error.
    const Case cases[] = {
        {"22:00", "06:00", 8},   // the whole window
        {"18:00", "23:00", 1},   // evening into the window
        {"21:00", "07:00", 8},   // through the whole window
        {"23:00", "05:00", 6},   // starts after 22:00, ends before 06:00
        {"00:00", "06:00", 6},   // the morning part only
        {"05:00", "14:00", 1},   // morning shift catches the last hour
        {"13:00", "22:00", 0},   // ends exactly at 22:00
        {"06:00", "15:00", 0},   // starts exactly at 06:00
        {"06:00", "23:00", 1},   // starts at 06:00, ends in the evening window
        {"04:00", "23:30", 3.5}, // 04-06 and 22-23:30
        {"21:00", "02:00", 4},   // crosses midnight
        {"21:00", "00:00", 2},   // ends at midnight
        {"22:30", "08:00", 7.5}, // starts in the window, ends after it
        {"22:00", "23:00", 1},   // inside the evening window
        {"23:00", "22:30", 7.5}, // almost a day: 23-06 and 22-22:30
        {"05:00", "03:00", 6},   // almost a day: 05-06, 22-03
        {"00:00", "00:00", 0},   // a day without times
        {"09:00", "18:00", 0},
        {"", "", 0}, // empty special-work times
    };
    // The span is printed on failure so that the failing case can be told apart.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(calc_ya(QString::fromUtf8(c.b), QString::fromUtf8(c.e)), c.hours) << c.b << "-" << c.e;
}

namespace {

// One CalcDay case: setup changes the standard day, employee and company, and the expected figures
// follow.
struct DayCase {
    const char* name;
    std::function<void(KntaeDay&, KntaeEmp&, KntaeComp&)> setup;
    double tot, sil;
    // ki[0] to ki[6] are the expected ki(1) to ki(7).
    std::array<double, 7> ki;
};

QString U(const char* s) { return QString::fromUtf8(s); }

// Defaults to Wednesday 3 July 2024, "정상근무", with a 01:00 break; only the times vary.
KntaeDay Weekday(const char* b, const char* e, const char* brk = "01:00") {
    KntaeDay d;
    d.dt = QStringLiteral("2024-07-03");
    d.dt_week = QStringLiteral("수");
    d.div_knro = QStringLiteral("정상근무");
    d.kn_begin = U(b);
    d.kn_end = U(e);
    d.kn_hyu = U(brk);
    return d;
}

// Each case starts from fresh objects, so a setup cannot leak into the next case.
void RunDayCases(const std::vector<DayCase>& cases) {
    for (const DayCase& c : cases) {
        KntaeDay d = Weekday("09:00", "18:00");
        // Employee rates are 1.5, 1.5, 1.5 and 0.5 with no "isyahyu" value. The company has
        // "40시간", "무급휴무", "8" and an overtime rate of "1.5".
        KntaeEmp e{1.5, 1.5, 1.5, 0.5, QString()};
        KntaeComp comp{QStringLiteral("40시간"), QStringLiteral("무급휴무"), QStringLiteral("8"), QStringLiteral("1.5")};
        c.setup(d, e, comp);
        CalcDay(d, e, comp);
        EXPECT_DOUBLE_EQ(d.tot_time, c.tot) << c.name;
        EXPECT_DOUBLE_EQ(d.sil_time, c.sil) << c.name;
        for (int n = 1; n <= 7; ++n)
            EXPECT_DOUBLE_EQ(d.ki(n), c.ki[size_t(n - 1)]) << c.name << " ki_time" << n;
    }
}

} // namespace

// Ending at 21:00 gives 3 hours over 8, x 1.5 = 4.5 in ki_time3. Ending at 23:00 gives 5 over, x
// 1.5 = 7.5, plus one night hour x 0.5 = 0.5 in ki_time5.
TEST(KntaeCalcDay, WorkingDays) {
    RunDayCases({
        {"regular day", [](KntaeDay&, KntaeEmp&, KntaeComp&) {}, 9, 8, {8, 0, 0, 0, 0, 0, 0}},
        {"ending 21:00: 3 hours at the employee's rate",
         [](KntaeDay& d, KntaeEmp&, KntaeComp&) { d.kn_end = U("21:00"); },
         12,
         11,
         {8, 0, 4.5, 0, 0, 0, 0}},
        {"ending 23:00: one night hour at the night rate",
         [](KntaeDay& d, KntaeEmp&, KntaeComp&) { d.kn_end = U("23:00"); },
         14,
         13,
         {8, 0, 7.5, 0, 0.5, 0, 0}},
        {"night shift, unpaid break inside the night",
         [](KntaeDay& d, KntaeEmp& e, KntaeComp&) {
             // The setup replaces the whole day. An unpaid break inside the night leaves 7 night
             // hours, 7 x 0.5 = 3.5; a paid break keeps all 8, 8 x 0.5 = 4.
             d = Weekday("22:00", "06:00");
             e.isyahyu = U("무급");
         },
         8,
         7,
         {7, 0, 0, 0, 3.5, 0, 0}},
        {"night shift, paid break",
         [](KntaeDay& d, KntaeEmp&, KntaeComp&) { d = Weekday("22:00", "06:00"); },
         8,
         7,
         {7, 0, 0, 0, 4, 0, 0}},
        {"shift from 21:00 to 07:00 crossing midnight",
         [](KntaeDay& d, KntaeEmp&, KntaeComp&) { d = Weekday("21:00", "07:00"); },
         10,
         9,
         {8, 0, 1.5, 0, 4, 0, 0}},
        {"late arrival: the deducted hours leave the total",
         [](KntaeDay& d, KntaeEmp&, KntaeComp&) {
             // The 2 deducted hours leave tot_time, sil_time and ki_time1 alike: 9 - 2 = 7 and 8 -
             // 2 = 6.
             d.div_kong = U("지각");
             d.kongs_time = 2;
         },
         7,
         6,
         {6, 0, 0, 0, 0, 0, 0}},
        {"deducted hours above the span give no negative time",
         [](KntaeDay& d, KntaeEmp&, KntaeComp&) {
             // 12 deducted hours against a 9-hour span stop at 0 for every figure.
             d.div_kong = U("결근");
             d.kongs_time = 12;
         },
         0,
         0,
         {0, 0, 0, 0, 0, 0, 0}},
        {"special work 19:00-23:00 at 1.5, one night hour",
         [](KntaeDay& d, KntaeEmp&, KntaeComp&) {
             // Special work is paid apart and does not change tot_time or sil_time: 4 hours x 1.5
             // = 6 in ki_time6, and its one night hour x 0.5 = 0.5 in ki_time5.
             d.sp_begin = U("19:00");
             d.sp_end = U("23:00");
         },
         9,
         8,
         {8, 0, 0, 0, 0.5, 6, 0}},
        {"a company without 40-hour weeks leaves the figures alone",
         [](KntaeDay& d, KntaeEmp&, KntaeComp& c) {
             // The figures are set beforehand and must come back unchanged, because CalcDay
             // computes nothing for a company that is not "40시간".
             c.is40 = U("44시간");
             d.tot_time = 3;
             d.sil_time = 2;
             d.ki(1) = 1;
         },
         3,
         2,
         {1, 0, 0, 0, 0, 0, 0}},
    });
}

TEST(KntaeCalcDay, HolidaysAndLeave) {
    RunDayCases({
        {"정휴일 with 10 hours worked",
         [](KntaeDay& d, KntaeEmp&, KntaeComp&) {
             // 08:00-19:00 less the break gives 10 hours. ki_time4 holds 10 x 1.5 = 15 for the
             // holiday work, next to 8 in ki_time1 and 1 in ki_time3 and ki_time7.
             d = Weekday("08:00", "19:00");
             d.div_knro = U("정휴일");
         },
         11,
         10,
         {8, 0, 1, 15, 0, 0, 1}},
        {"주휴일 worked 4 hours: holiday work only",
         [](KntaeDay& d, KntaeEmp&, KntaeComp&) {
             // A Sunday "주휴일" with no break counts only as holiday work: 4 x 1.5 = 6 in ki_time4.
             d = Weekday("09:00", "13:00", "00:00");
             d.dt_week = U("일");
             d.div_knro = U("주휴일");
         },
         4,
         4,
         {0, 0, 0, 6, 0, 0, 0}},
        {"년차휴가 whatever its times",
         [](KntaeDay& d, KntaeEmp&, KntaeComp&) {
             // Paid leave ignores the work and special-work times: the totals are 0 and ki_time1
             // holds 8.
             d.div_knro = U("년차휴가");
             d.kn_end = U("23:00");
             d.sp_begin = U("19:00");
             d.sp_end = U("21:00");
         },
         0,
         0,
         {8, 0, 0, 0, 0, 0, 0}},
        {"월차휴가 is paid leave too",
         [](KntaeDay& d, KntaeEmp&, KntaeComp&) { d.div_knro = U("월차휴가"); },
         0,
         0,
         {8, 0, 0, 0, 0, 0, 0}},
        {"무급휴가: every figure 0",
         [](KntaeDay& d, KntaeEmp&, KntaeComp&) {
             // A figure set before the call is cleared too, so "무급휴가" overwrites the day's figures
             // rather than adding to them.
             d.div_knro = U("무급휴가");
             d.ki(2) = 8;
         },
         0,
         0,
         {0, 0, 0, 0, 0, 0, 0}},
        {"정휴일 worked 10 hours under a holiday regime: ki_time7 written 0",
         [](KntaeDay& d, KntaeEmp&, KntaeComp& c) {
             // Under "유급휴일" the stale 9 in ki_time7 is written as 0, while the other figures match
             // the "무급휴무" case above.
             d = Weekday("08:00", "19:00");
             d.div_knro = U("정휴일");
             d.ki(7) = 9; // a figure left by an earlier regime
             c.is41 = U("유급휴일");
         },
         11,
         10,
         {8, 0, 1, 15, 0, 0, 0}},
    });
}

TEST(KntaeCalcDay, SaturdayRegimes) {
    // Builds a setup for a Saturday from 09:00 to the given end with no break, with the given day
    // type and company regime; [=] copies the three pointers into the lambda it returns.
    auto saturday = [](const char* div, const char* end, const char* regime) {
        return [=](KntaeDay& d, KntaeEmp&, KntaeComp& c) {
            d = Weekday("09:00", end, "00:00");
            d.dt_week = U("토");
            d.div_knro = U(div);
            c.is41 = U(regime);
        };
    };
    // The 7.2-hour case shows six days of 7.2 hours counted against 40: 6 x 7.2 - 40 = 3.2 hours,
    // x 1.5 = 4.8 in ki_time3. A 10-hour "정상근무" Saturday splits into 8 in ki_time1 and 2 x 1.5 = 3
    // in ki_time3.
    RunDayCases({
        {"무급휴무, 초과근무 Saturday of 8 hours", saturday("초과근무", "17:00", "무급휴무"), 8, 8, {0, 0, 12, 0, 0, 0, 0}},
        {"무급휴무, Saturday without a type, 6 hours", saturday("", "15:00", "무급휴무"), 6, 6, {6, 0, 0, 0, 0, 0, 0}},
        {"무급휴무, Saturday without a type, 8 hours", saturday("", "17:00", "무급휴무"), 8, 8, {0, 0, 12, 0, 0, 0, 0}},
        {"무급휴무, Saturday without a type, 7.2 hours", saturday("", "16:12", "무급휴무"), 7.2, 7.2, {0, 0, (6 * 7.2 - 40) * 1.5, 0, 0, 0, 0}},
        {"무급휴무, 정상근무 Saturday of 10 hours", saturday("정상근무", "19:00", "무급휴무"), 10, 10, {8, 0, 3, 0, 0, 0, 0}},
        {"유급휴무, 초과근무 Saturday of 8 hours", saturday("초과근무", "17:00", "유급휴무"), 8, 8, {0, 0, 12, 0, 0, 0, 0}},
        {"유급휴무, Saturday without a type, 6 hours: the paid hours become the hours worked",
         saturday("", "15:00", "유급휴무"),
         6,
         6,
         {6, 0, 0, 0, 0, 0, 0}},
        {"유급휴일, 정상근무 Saturday of 10 hours: paid hours, holiday work, supplement in ki_time3",
         saturday("정상근무", "19:00", "유급휴일"),
         10,
         10,
         {8, 0, 3 + 1, 15, 0, 0, 0}},
        {"무급휴일, Saturday of 4 hours: holiday work", saturday("", "13:00", "무급휴일"), 4, 4, {0, 0, 0, 6, 0, 0, 0}},
        {"무급휴일, 정상근무 Saturday of 4 hours", saturday("정상근무", "13:00", "무급휴일"), 4, 4, {4, 0, 0, 6, 0, 0, 0}},
        {"유급휴일, Saturday: the company's paid Saturday hours", saturday("", "13:00", "유급휴일"), 4, 4, {8, 0, 0, 6, 0, 0, 0}},
    });
}

TEST(KntaeCalcDay, NormalisesAbsenceAndSpecialWork) {
    KntaeDay d = Weekday("09:00", "18:00");
    d.div_kong = U("정상");
    d.kongs_time = 3;
    d.sp_begin = U("00:00");
    d.sp_end = U("00:00");
    // The company's third value is empty here, and the outcome (8 hours worked) does not depend on
    // it.
    CalcDay(d, KntaeEmp{1.5, 1.5, 1.5, 0.5, {}}, KntaeComp{U("40시간"), U("무급휴무"), {}, U("1.5")});
    EXPECT_EQ(d.div_kong, QString());
    EXPECT_DOUBLE_EQ(d.kongs_time, 0);
    EXPECT_DOUBLE_EQ(d.sil_time, 8);
    EXPECT_EQ(d.sp_begin, QString());
    EXPECT_EQ(d.sp_end, QString());
}

TEST(KntaeCalcDay, BadTimeTextsAreRefusedAndLeaveTheDayAlone) {
    const KntaeComp comp{U("40시간"), U("무급휴무"), {}, U("1.5")};
    // Each text breaks the "HH:MM" rule in a different way: a missing zero, an hour or minute out
    // of range, letters, no colon, another separator, a bare hour, or seconds added.
    for (const char* bad : {"9:00", "25:00", "09:75", "ab:cd", "0900", "09.00", "9", "09:00:00"}) {
        KntaeDay d = Weekday("09:00", "18:00");
        d.sil_time = 5;
        d.kn_end = U(bad);
        try {
            CalcDay(d, KntaeEmp{}, comp);
            ADD_FAILURE() << bad << " was accepted";
        } catch (const InputError& e) {
            // The message names the field ("종업시각" for kn_end) and asks for the 08:00 form.
            EXPECT_TRUE(e.text().contains(U("종업시각"))) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(U("형태를 08:00  방식으로 입력바랍니다."))) << e.text().toStdString();
        }
        // sil_time was set to 5 before the call and is still 5, so the check comes before any
        // figure is written.
        EXPECT_DOUBLE_EQ(d.sil_time, 5) << bad;
    }
}
