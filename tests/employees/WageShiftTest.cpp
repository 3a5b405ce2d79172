/*
 * Table tests for shift workers (2교대제 and 3교대제). Each shift has its own schedule row and its own
 * day_time/ju_time pair (day_time, day_time2, day_time3). The overtime, rest-day, holiday and
 * night buckets are divided by the number of shifts, which shows as "/ 2" or "1/3" in each
 * formula. Two helpers build the plain two-shift and three-shift employees, and each case changes
 * them further through the WageCase setters. In the expected texts the two-shift formulas end with
 * "/ 2 / 12", while most three-shift ones end with "* 1/3 * 1/12".
 */
#include "tests/employees/WageFixture.h"

#include <gtest/gtest.h>

using namespace nemosa;
using namespace nemosa::test;

namespace {

// Two shifts of 12 net hours each: A 07:00-20:00, B 19:00-08:00 (past midnight), both with a 01:00
// break; 4 contracted days off a month; rates 1.5 / 1.5 / 1.5 / 0.5 / 0.5.
void twoShifts12(WageCase& w) {
    // td2b runs 19:00 to 08:00 across midnight. The 13-hour span less the 01:00 break is 12 hours,
    // the same as td2a.
    w.e("knro_type", U("2교대제")).times("td2a", "07:00", "20:00", "01:00").times("td2b", "19:00", "08:00", "01:00");
    // mon_hyu_ilsu 4 is counted over 12 months, so the rest days a year are 52 - 4*12 = 4, as in
    // the "(52 - (4 * 12))" terms.
    w.e("mon_hyu_ilsu", 4.0).e("hal_rate5", U("0.5"));
}

// Three shifts of 8 hours: 06-14, 14-22, 22-06 (past midnight), no break.
void threeShifts8(WageCase& w) {
    // The td3a and td3b rows are each 8 hours with no break.
    w.e("knro_type", U("3교대제")).times("td3a", "06:00", "14:00", "00:00").times("td3b", "14:00", "22:00", "00:00");
    // td3c runs 22:00 to 06:00 across midnight and still counts 8 hours.
    w.times("td3c", "22:00", "06:00", "00:00").e("hal_rate5", U("0.5"));
}

} // namespace

// Each case starts from twoShifts12, so both shifts share X=12 unless a case changes one of them.
TEST(WageTwoShift, RestDayRegimes) {
    // With X=12 over six days, the 72 weekly hours split into hours above 44 and the 4 hours from
    // 40 to 44. Here both parts are at 1.5, so yeon_time1 = (28*1.5 + 6)*52/24 = 104.
    RunBucketTable({
        {"12-hour shifts, 무급휴무",
         twoShifts12,
         {{"day_time", 86.90476190476191, "40 / 7 * 365 * 1/2 * 1/12"}, // 6X=72>=40 -> 40/7*365/12/2
          {"day_time2", 86.90476190476191, "40 / 7 * 365 * 1/2 * 1/12"},
          {"ju_time", 17.38095238095238, "8 / 7 * 365 * 1/2 * 1/12"}, // cap 8
          {"ju_time2", 17.38095238095238, "8 / 7 * 365 * 1/2 * 1/12"},
          // ((72-40-4)*1.5 + 4*1.5)*52/12/2 = 48*52/24 = 104
          {"yeon_time1", 104, "(((((12 * 6) - 40) - 4) * 1.5) + (4 * 1.5)) * 52 / 2 / 12"},
          {"yeon_time2", 104, "(((((12 * 6) - 40) - 4) * 1.5) + (4 * 1.5)) * 52 / 2 / 12"},
          {"yeon_time3", 0, ""},
          // (52-4*12)*(12-8)*0.5/2/12 = 8/24
          {"yeon_time4", 0.3333333333333333, "(52 - (4 * 12)) * (12 - 8) * 0.5 / 2 / 12"},
          {"yeon_time5", 0.3333333333333333, "(52 - (4 * 12)) * (12 - 8) * 0.5 / 2 / 12"},
          // (52-48)*12*1.5/2/12 = 72/24
          {"yeon_time7", 3, "(52 - (4 * 12)) * (12) * 1.5 / 2 / 12"},
          {"yeon_time72", 3, "(52 - (4 * 12)) * (12) * 1.5 / 2 / 12"},
          {"day_time3", 0, ""},
          {"yeon_time8", 0, ""}}},
        {"night hours, not working rest days",
         [](WageCase& w) { twoShifts12(w); w.e("knro_ya", 2.0).e("ishyu", U("NO")); },
         {{"yeon_time8", 13, "(2 * 6 * 52) * 0.5 / 2 / 12"}}}, // 2*6*52*0.5/12/2 = 312/24
        {"night hours, also working rest days",
         [](WageCase& w) { twoShifts12(w); w.e("knro_ya", 2.0).e("ishyu", U("YES")); },
         // (2*(52-48) + 2*6*52)*0.5/12/2 = 316/24
         {{"yeon_time8", 13.166666666666666, "((2 * 6 * 52) + ((52 - (4 * 12)) * 2)) * 0.5 / 2 / 12"}}},
        {"유급휴무, a full shift and a 6-hour shift",
         [](WageCase& w) {
             // Only the second shift is changed, so the two shifts now get different day_time
             // values.
             twoShifts12(w);
             // td2b 09:00 to 16:00 less 01:00 is 6 hours, so 6*6 = 36 is under 40 and day_time2
             // uses (36 + 1). Unlike the day-work paid regime, these expected values are not
             // rounded.
             w.c("Is41", U("유급휴무")).times("td2b", "09:00", "16:00", "01:00");
         },
         {{"day_time", 89.07738095238095, "(40 + 1) / 7 * 365 * 1/2 * 1/12"},       // (1+40)/7*365/12/2
          {"day_time2", 80.38690476190476, "((6 * 6) + 1) / 7 * 365 * 1/2 * 1/12"}, // (36+1)/7*365/12/2
          {"ju_time2", 13.035714285714285, "6 / 7 * 365 * 1/2 * 1/12"},             // cap 6
          {"yeon_time2", 0, ""},                                                    // 36 < 40
          {"yeon_time5", 0, ""}}},
        {"7-hour shift: 2 overtime hours at the company rate; 7:20 shift in its exact form",
         [](WageCase& w) {
             // Both shifts are replaced by short ones so that the week falls between 40 and 44
             // hours.
             twoShifts12(w);
             // td2a gives 7 hours; td2b 09:00 to 17:20 less 01:00 gives 7h20m, printed as
             // 7.33333333333333. With Is44 2, the 42 - 40 = 2 hours of the 7-hour shift are all at
             // the company rate 2.
             w.times("td2a", "09:00", "17:00", "01:00").times("td2b", "09:00", "17:20", "01:00").c("Is44", U("2"));
         },
         {{"yeon_time1", 8.666666666666666, "((7 * 6) - 40) * 2 * 52 / 2 / 12"}, // 2*2*52/12/2
          {"ju_time2", 15.932539682539684, "7.33333333333333 / 7 * 365 * 1/2 * 1/12"},
          {"day_time2", 86.90476190476191, "40 / 7 * 365 * 1/2 * 1/12"}}}, // 6*7.33=44 >= 40
        {"more days off than rest days: no negative rest-day hours",
         [](WageCase& w) { twoShifts12(w); w.e("mon_hyu_ilsu", 5.0); },
         {{"yeon_time4", 0, ""}, {"yeon_time7", 0, ""}}}, // (52-60)*... < 0 -> 0
        {"company rate not a number: the rate used, 1.5, is what the formula shows",
         [](WageCase& w) { twoShifts12(w); w.c("Is44", QString()); },
         {{"yeon_time1", 104, "(((((12 * 6) - 40) - 4) * 1.5) + (4 * 1.5)) * 52 / 2 / 12"}}},
    });
}

// In the holiday regimes the working week is five days (12 * 5 = 60). The sixth day goes into the
// holiday buckets 52 times a year, for example yeon_time7 = 12*52*1.5/24 = 39.
TEST(WageTwoShift, HolidayRegimes) {
    // With ishyu "NO" the rest-day term (52 - 48) is left out of the holiday and night formulas;
    // the next case adds it.
    RunBucketTable({
        {"무급휴일, not working rest days",
         [](WageCase& w) { twoShifts12(w); w.c("Is41", U("무급휴일")).e("ishyu", U("NO")).e("knro_ya", 2.0); },
         {{"day_time", 86.90476190476191, "40 / 7 * 365 * 1/2 * 1/12"},
          {"ju_time2", 17.38095238095238, "8 / 7 * 365 * 1/2 * 1/12"},
          // ((60-40-4)*1.5 + 4*1.5)*52/12/2 = 30*52/24 = 65
          {"yeon_time1", 65, "(((((12 * 5) - 40) - 4) * 1.5) + (4 * 1.5)) * 52 / 2 / 12"},
          {"yeon_time2", 65, "(((((12 * 5) - 40) - 4) * 1.5) + (4 * 1.5)) * 52 / 2 / 12"},
          {"yeon_time4", 4.333333333333333, "((12 - 8) * 52) * 0.5 / 2 / 12"}, // 4*52*0.5/2/12
          {"yeon_time5", 4.333333333333333, "((12 - 8) * 52) * 0.5 / 2 / 12"},
          {"yeon_time7", 39, "(12 * 52) * 1.5 / 2 / 12"}, // 12*52*1.5/24
          {"yeon_time72", 39, "(12 * 52) * 1.5 / 2 / 12"},
          {"yeon_time8", 13, "(2 * 6 * 52) * 0.5 / 2 / 12"}}},
        {"무급휴일, also working rest days",
         [](WageCase& w) { twoShifts12(w); w.c("Is41", U("무급휴일")).e("ishyu", U("YES")); },
         // ((52-48)*4 + 4*52)*0.5/2/12 = 224*0.5/24
         {{"yeon_time4", 4.666666666666667, "(((52 - (4 * 12)) * (12 - 8)) + ((12 - 8) * 52)) * 0.5 / 2 / 12"},
          // ((52-48)*12 + 12*52)*1.5/2/12 = 672*1.5/24
          {"yeon_time7", 42, "(((52 - (4 * 12)) * (12)) + ((12) * 52)) * 1.5 / 2 / 12"}}},
        {"유급휴일: a full shift and a 7-hour shift with the fixed 4",
         [](WageCase& w) {
             // Only the second shift is shortened, which gives 유급휴일 a full week and a short week
             // to compare.
             twoShifts12(w);
             // td2b becomes 7 hours. The short shift gets 6*7 + 4, while the full shift, whose
             // 5*12 = 60 reaches 40, gets 40 + 1.
             w.c("Is41", U("유급휴일")).times("td2b", "09:00", "17:00", "01:00");
         },
         {{"day_time", 89.07738095238095, "(40 + 1) / 7 * 365 * 1/2 * 1/12"},         // 5X=60>=40
          {"day_time2", 99.94047619047619, "((7 * 6) + 4) / 7 * 365 * 1/2 * 1/12"}}}, // (42+4)/7*365/12/2
        {"8.5-hour shift: the small-overtime rule is applied last and kept",
         [](WageCase& w) {
             // Here the small-overtime rule replaces the first result rather than being added to
             // it.
             twoShifts12(w);
             // td2a 09:00 to 18:30 less 01:00 is 8.5 hours, so five days give 42.5, between 40 and
             // 44. hal_rate1 2 enters only the discarded first rule.
             w.c("Is41", U("무급휴일")).e("hal_rate1", U("2")).times("td2a", "09:00", "18:30", "01:00");
         },
         // first rule ((42.5-44)*2 + 6)*52/24 = 6.5 is replaced by (42.5-40)*1.5*52/12/2 = 8.125
         {{"yeon_time1", 8.125, "((8.5 * 5) - 40) * 1.5 * 52 / 2 / 12"}}},
    });
}

// With three shifts the buckets are divided by 3, and hours beyond 8 go to the third shift's own
// buckets (yeon_time6, yeon_time73).
TEST(WageThreeShift, AllRegimes) {
    // Every shift is exactly 8 hours here, so there are no hours beyond 8 and yeon_time6 stays
    // zero.
    RunBucketTable({
        {"8-hour shifts, 무급휴무, 4 days off, 2 night hours",
         [](WageCase& w) { threeShifts8(w); w.e("mon_hyu_ilsu", 4.0).e("knro_ya", 2.0); },
         {{"day_time", 57.936507936507944, "40 / 7 * 365 * 1/3 * 1/12"}, // 6X=48>=40
          {"day_time2", 57.936507936507944, "40 / 7 * 365 * 1/3 * 1/12"},
          {"day_time3", 57.936507936507944, "40 / 7 * 365 * 1/3 * 1/12"},
          {"ju_time3", 11.587301587301587, "8 / 7 * 365 * 1/3 * 1/12"},
          // ((48-44)*1.5 + 4*1.5)*52/12/3 = 12*52/36
          {"yeon_time3", 17.333333333333332, "(((((8 * 6) - 40) - 4) * 1.5) + (4 * 1.5)) * 52 * 1/3 * 1/12"},
          {"yeon_time6", 0, ""},                                                           // X not above 8
          {"yeon_time73", 1.3333333333333333, "(52 - (4 * 12)) * (8) * 1.5 * 1/3 * 1/12"}, // 4*8*1.5/36
          {"yeon_time8", 8.666666666666666, "(2 * 6 * 52) * 0.5 / 3 / 12"}}},              // 624*0.5/12/3
        {"7-hour shifts, 유급휴무: five days",
         [](WageCase& w) {
             // Only the first shift changes; td3b is set again to the same 14:00 to 22:00 as the
             // helper.
             threeShifts8(w);
             // td3a 06:00 to 13:00 is 7 hours. day_time uses five days, (35 + 1), but yeon_time1
             // counts six days: 7*6 - 40 = 2 hours of overtime.
             w.c("Is41", U("유급휴무")).times("td3a", "06:00", "13:00", "00:00").times("td3b", "14:00", "22:00", "00:00");
         },
         {{"day_time", 52.142857142857146, "((7 * 5) + 1) / 7 * 365 * 1/3 * 1/12"}, // (35+1)/7*365/12/3
          {"ju_time", 10.13888888888889, "7 / 7 * 365 * 1/3 * 1/12"},
          {"day_time2", 59.38492063492063, "(40 + 1) / 7 * 365 * 1/3 * 1/12"}, // 5*8=40>=40
          {"ju_time2", 11.587301587301587, "8 / 7 * 365 * 1/3 * 1/12"},
          {"yeon_time1", 2 * 1.5 * 52 / 12.0 / 3, "((7 * 6) - 40) * 1.5 * 52 * 1/3 * 1/12"}}}, // 2*1.5*52/36
        {"7-hour shift, 무급휴일: five days",
         [](WageCase& w) { threeShifts8(w); w.c("Is41", U("무급휴일")).times("td3a", "06:00", "13:00", "00:00"); },
         {{"day_time", 50.69444444444445, "(7 * 5) / 7 * 365 * 1/3 * 1/12"},
          {"ju_time", 10.13888888888889, "7 / 7 * 365 * 1/3 * 1/12"},
          {"yeon_time1", 0, ""}}}, // 35-40 < 0
        {"9-hour shift, 무급휴일, not working rest days, no night hours",
         [](WageCase& w) {
             // In this case the first shift is the only one above 8 hours; the others stay at 8.
             threeShifts8(w);
             // td3a 06:00 to 15:00 with no break is 9 hours: 1 hour beyond 8 goes to yeon_time4,
             // and 9*5 = 45 is 1 hour above 44.
             w.c("Is41", U("무급휴일")).e("mon_hyu_ilsu", 4.0).times("td3a", "06:00", "15:00", "00:00");
         },
         // ((45-44)*1.5 + 4*1.5)*52/12/3 = 7.5*52/36
         {{"yeon_time1", 10.833333333333334, "(((((9 * 5) - 40) - 4) * 1.5) + (4 * 1.5)) * 52 * 1/3 * 1/12"},
          {"yeon_time4", 0.7222222222222222, "((9 - 8) * 52) * 0.5 * 1/3 * 1/12"}, // 1*52*0.5/36
          {"yeon_time5", 0, ""},
          {"yeon_time7", 19.5, "((9) * 52) * 1.5 * 1/3 * 1/12"},                // 9*52*1.5/36
          {"yeon_time72", 17.333333333333332, "((8) * 52) * 1.5 * 1/3 * 1/12"}, // 8*52*1.5/36 = 624/36
          {"yeon_time8", 0, "(0 * 6 * 52) * 0.5 * 1/3 * 1/12"}}},               // written even with 0 hours
        {"무급휴일, working rest days: the night formula multiplies the whole sum",
         [](WageCase& w) {
             // With ishyu "YES" the (52 - 48) = 4 yearly rest days, times the shift hours, are
             // added inside the same bracket before the rate and the divisors apply.
             threeShifts8(w);
             // mon_hyu_ilsu 4 gives 4 rest days a year, and knro_ya 2 gives 2 night hours on each
             // of them.
             w.c("Is41", U("무급휴일")).e("mon_hyu_ilsu", 4.0).e("ishyu", U("YES")).e("knro_ya", 2.0);
         },
         // (2*(52-48) + 2*6*52)*0.5/12/3 = 632*0.5/36
         {{"yeon_time8", 8.777777777777777, "(((52 - (4 * 12)) * 2) + (2 * 6 * 52)) * 0.5 * 1/3 * 1/12"},
          // ((52-48)*8 + 8*52)*1.5/3/12 = 448*1.5/36
          {"yeon_time7", 18.666666666666668, "(((52 - (4 * 12)) * (8)) + ((8) * 52)) * 1.5 * 1/3 * 1/12"}}},
    });
}
