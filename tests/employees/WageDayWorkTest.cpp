/*
 * Table tests of how GenerateWageStructure turns a day-work employee's weekday, Saturday and
 * holiday schedule into monthly hour buckets and their formula texts, under each rest-day and
 * holiday regime of the company row. Each case starts from the default WageCase: an 8-hour
 * weekday, Saturday "휴무", 무급휴무, and rates 1.5 / 1.5 / 1.5 / 0.5 / 1. Its setup lambda changes only
 * what the case is about, and RunBucketTable then runs the generation and compares just the
 * buckets the case lists. The last test runs an unrecognised regime without the table and checks
 * that no hours come out and the whole pay goes to base pay.
 */
#include "tests/employees/WageFixture.h"

#include <gtest/gtest.h>

using namespace nemosa;
using namespace nemosa::test;

// Day work (상근제) hour buckets and formula texts. D, S, H: net hours of weekday, Saturday, holiday;
// W = 5D + S. Every figure below is worked out by hand from the formulas beside it.

TEST(WageDayWork, UnpaidRestDayRegimeBySaturdayPattern) {
    // The first setup is empty, so this case checks the fixture default itself: D=8 and S=0 give
    // W=40, and both yeon buckets stay 0 with empty text.
    RunBucketTable({
        {"D=8, Saturday off: 40-hour week, no overtime",
         [](WageCase&) {},
         {{"day_time", 173.80952380952382, "40 / 7 * 365 * 1/12"}, // W=40 -> 40/7*365/12
          {"ju_time", 34.76190476190476, "8 / 7 * 365 * 1/12"},    // D/7*365/12
          {"yeon_time1", 0, ""},
          {"yeon_time2", 0, ""}}},
        {"D=8, every Saturday 4 hours: D exactly 8 gives the short text",
         [](WageCase& w) { w.e("Is42", U("매주")).times("ts1", "09:00", "13:00", "00:00"); },
         {{"day_time", 173.80952380952382, "40 / 7 * 365 * 1/12"}, // W=44>40 -> 40/7*365/12
          {"ju_time", 34.76190476190476, "8 / 7 * 365 * 1/12"},    // cap=8
          {"yeon_time1", 26, "(4) * 1.5 * 52 * 1/12"}}},           // ((8-8)*5+4)*1.5*52/12 = 26
        {"D=9, every Saturday 4 hours",
         [](WageCase& w) {
             // td1 08:00 to 18:00 less its 01:00 break gives D=9, and ts1 09:00 to 13:00 with no
             // break gives S=4, so W = 5*9 + 4 = 49.
             w.e("Is42", U("매주")).times("td1", "08:00", "18:00", "01:00").times("ts1", "09:00", "13:00", "00:00");
         },
         {{"ju_time", 34.76190476190476, "8 / 7 * 365 * 1/12"},      // cap=min(9,8)=8
          {"yeon_time1", 58.5, "((1 * 5) + 4) * 1.5 * 52 * 1/12"}}}, // (1*5+4)*1.5*52/12 = 702/12
        {"D=7.5 and a 4-hour Saturday: the week's hours above 40 at the company rate",
         [](WageCase& w) {
             // 09:00 to 17:30 less an hour is D=7.5. That is under the cap of 8, so ju_time uses
             // 7.5 itself and the text shows it unrounded.
             w.e("Is42", U("매주")).times("td1", "09:00", "17:30", "01:00").times("ts1", "09:00", "13:00", "00:00");
         },
         {{"day_time", 173.80952380952382, "40 / 7 * 365 * 1/12"},            // W=41.5>40
          {"ju_time", 7.5 / 7 * 365 / 12, "7.5 / 7 * 365 * 1/12"},            // cap=7.5
          {"yeon_time1", 9.75, "(((7.5 * 5) + 4) - 40) * 1.5 * 52 * 1/12"}}}, // (41.5-40)*1.5*52/12
        {"D=6 and a 4-hour Saturday: negative overtime is dropped with its text",
         [](WageCase& w) {
             // D = 7 - 1 = 6 and W = 5*6 + 4 = 34. In this regime the expected day_time is the
             // unrounded quotient, about 147.74, not a whole number.
             w.e("Is42", U("매주")).times("td1", "09:00", "16:00", "01:00").times("ts1", "09:00", "13:00", "00:00");
         },
         {{"day_time", 34.0 / 7 * 365 / 12, "34 / 7 * 365 * 1/12"}, // W=34<=40 -> W/7*365/12
          {"ju_time", 26.07142857142857, "6 / 7 * 365 * 1/12"},     // D/7*365/12
          {"yeon_time1", 0, ""}}},                                  // ((6-8)*5+4)*... = -26 -> 0
        {"every other Saturday, W=44",
         [](WageCase& w) { w.e("Is42", U("격주")).times("ts1", "09:00", "13:00", "00:00"); },
         {{"yeon_time1", 13, "((40 + 4) - 40) * 1.5 * 52 * 1/2 * 1/12"}, // 4*1.5*52/12/2 = 13
          {"yeon_time2", 0, "(40 - 40) * 1.5 * 52 * 1/2 * 1/12"}}},      // 0*... = 0, text kept
        {"every other Saturday, 40<W<44 goes to yeon_time2 at the company rate",
         [](WageCase& w) { w.e("Is42", U("격주")).times("ts1", "09:00", "11:00", "00:00"); },
         {{"yeon_time1", 0, ""},
          {"yeon_time2", 6.5, "(((8 * 5) + 2) - 40) * 1.5 * 52 * 1/2 * 1/12"}}}, // 2*1.5*52/12/2
        {"Saturday off, D=9: 5 hours a week, 4 at the company rate and 1 at 1.5",
         [](WageCase& w) { w.times("td1", "08:00", "18:00", "01:00").c("Is44", U("2")); },
         {{"yeon_time1", 6.5, "(45 - 44) * 1.5 * 52 * 1/12"},        // (45-44)*1.5*52/12
          {"yeon_time2", 34.666666666666664, "4 * 2 * 52 * 1/12"}}}, // 2*4*52/12
        {"Saturday off, 40<W<44",
         [](WageCase& w) { w.times("td1", "09:00", "18:30", "01:00"); },
         {{"ju_time", 34.76190476190476, "8 / 7 * 365 * 1/12"},
          {"yeon_time2", 16.25, "((8.5 * 5) - 40) * 1.5 * 52 * 1/12"}}}, // 2.5*1.5*52/12
        {"short week: W=30",
         [](WageCase& w) { w.times("td1", "09:00", "16:00", "01:00"); },
         {{"day_time", 130.35714285714286, "30 / 7 * 365 * 1/12"},
          {"ju_time", 26.07142857142857, "6 / 7 * 365 * 1/12"}}},
        {"month patterns give no overtime",
         [](WageCase& w) {
             // "월2회휴무" is neither "매주" nor "격주". The same D=9 and 4-hour Saturday that give 58.5
             // in yeon_time1 under "매주" give no overtime here.
             w.e("Is42", U("월2회휴무")).times("td1", "08:00", "18:00", "01:00").times("ts1", "09:00", "13:00", "00:00");
         },
         {{"yeon_time1", 0, ""}, {"yeon_time2", 0, ""}}},
    });
}

// Holiday hours come from the tu1 row and are multiplied by mon_hyu_ilsu rather than by 52/12.
// knro_spec "03:00" is read as 3 special hours a week, and knro_ya is night hours per working day.
TEST(WageDayWork, HolidaySpecialAndNightHours) {
    RunBucketTable({
        {"holiday of 10 hours twice a month, 3 special hours a week, 1 night hour a day",
         [](WageCase& w) {
             // tu1 08:00 to 19:00 less 01:00 gives H=10, which is 2 hours beyond 8.
             w.e("Is42", U("매주")).times("ts1", "09:00", "13:00", "00:00").times("tu1", "08:00", "19:00", "01:00");
             // With a weekly Saturday the night formula counts six working days (1 * 6 * 52); with
             // Saturday off, in the next case, it counts five.
             w.e("mon_hyu_ilsu", 2.0).e("knro_spec", U("03:00")).e("knro_ya", 1.0);
         },
         {{"yeon_time3", 4, "2 * 2 * 1"}, // m*(H-8)*r5 = 2*2*1
          {"yeon_time4", 0, ""},
          {"yeon_time7", 30, "10 * 2 * 1.5"},              // m*H*r2 = 2*10*1.5
          {"yeon_time74", 19.5, "(3 * 1.5 * 52) * 1/12"},  // 3*1.5*52/12
          {"yeon_time8", 13, "(1 * 6 * 52) * 0.5 / 12"}}}, // 1*6*52*0.5/12
        {"Saturday off: holiday hours beyond 8 in yeon_time4, night over five days",
         [](WageCase& w) {
             // This is the same holiday as the case above, but Is42 stays at the fixture's "휴무".
             // The 2 hours beyond 8 therefore move from yeon_time3 to yeon_time4.
             w.times("tu1", "08:00", "19:00", "01:00").e("mon_hyu_ilsu", 2.0).e("knro_ya", 1.0);
         },
         {{"yeon_time3", 0, ""},
          {"yeon_time4", 4, "2 * 2 * 1"},
          {"yeon_time8", 10.833333333333334, "(1 * 5 * 52) * 0.5 / 12"}}}, // S=0: 1*5*52*0.5/12
        {"no rate for hours beyond 8: half a rate, shown in the formula",
         [](WageCase& w) {
             // An empty hal_rate5 is not treated as zero: the expected factor is 0.5, and the
             // formula text prints it.
             w.times("tu1", "08:00", "19:00", "01:00").e("mon_hyu_ilsu", 2.0).e("hal_rate5", QString());
         },
         {{"yeon_time4", 2, "2 * 2 * 0.5"}}}, // 2*2*0.5
    });
}

// Under 유급휴무, day_time adds the company's is411 paid hours to the weekly hours, and both day_time
// and ju_time are rounded to whole hours; ju_time 8/7*365/12 = 34.76 becomes 35.
TEST(WageDayWork, PaidRestDayRegime) {
    // The second case expects 182.5 to become 182, so the rounding goes half to even rather than
    // half up.
    RunBucketTable({
        {"D=8: contractual hours rounded, weekly holiday 35",
         [](WageCase& w) { w.c("Is41", U("유급휴무")); },
         {{"day_time", 178, "(40 + 1) / 7 * 365 * 1/12"}, // Round(41/7*365/12 = 178.27) = 178
          {"ju_time", 35, "8 / 7 * 365 * 1/12"}}},
        {"paid rest hours 2: 182.5 rounds to the even 182",
         [](WageCase& w) { w.c("Is41", U("유급휴무")).c("is411", U("2")); },
         {{"day_time", 182, "(40 + 2) / 7 * 365 * 1/12"}}}, // 42/7*365/12 = 182.5 -> 182
        {"D=6: six days of D",
         [](WageCase& w) { w.c("Is41", U("유급휴무")).times("td1", "09:00", "16:00", "01:00"); },
         {{"day_time", 156.42857142857144, "(6 * 6) / 7 * 365 * 1/12"},
          {"ju_time", 26.07142857142857, "6 / 7 * 365 * 1/12"}}},
    });
}

// In the holiday regimes a Saturday counts as a sixth day of D when day_time is compared with 40,
// and the text of a zero bucket may be written or left empty, case by case.
TEST(WageDayWork, HolidayRegimes) {
    RunBucketTable({
        {"무급휴일, D=8, 4-hour Saturday, no holiday: no holiday work at all",
         [](WageCase& w) {
             // knro_ya is 1 here, yet the expected yeon_time8 is 0 with empty text, as are the
             // holiday buckets when there is no holiday row.
             w.c("Is41", U("무급휴일")).e("Is42", U("매주")).times("ts1", "09:00", "13:00", "00:00").e("knro_ya", 1.0);
         },
         {{"day_time", 173.80952380952382, "40 / 7 * 365 * 1/12"}, // 6D=48>40
          {"ju_time", 34.76190476190476, "8 / 7 * 365 * 1/12"},
          {"yeon_time1", 0, "(8 * 5 - 40) * 1.5 * 52 * 1/12"}, // (40-40)*... = 0
          {"yeon_time2", 0, ""},
          {"yeon_time4", 0, ""},
          {"yeon_time7", 0, ""},
          {"yeon_time8", 0, ""}}}, // no night hours
        {"유급휴일, D=8, 4-hour Saturday, no holiday",
         [](WageCase& w) {
             // Like 유급휴무, 유급휴일 adds is411 (1 by default) and rounds: 41/7*365/12 = 178.27 gives
             // 178.
             w.c("Is41", U("유급휴일")).e("Is42", U("매주")).times("ts1", "09:00", "13:00", "00:00");
         },
         {{"day_time", 178, "(40 + 1) / 7 * 365 * 1/12"},
          {"ju_time", 35, "8 / 7 * 365 * 1/12"},
          {"yeon_time4", 0, ""},
          {"yeon_time7", 0, ""}}},
        {"유급휴일, D=7: forty hours and one day",
         [](WageCase& w) { w.c("Is41", U("유급휴일")).times("td1", "09:00", "17:00", "01:00"); },
         {{"day_time", 204.22619047619048, "(40 + 7) / 7 * 365 * 1/12"}, // 6D=42>40 -> (40+7)/7*365/12
          {"ju_time", 30.416666666666668, "7 / 7 * 365 * 1/12"}}},
        {"무급휴일, D=10: 10 overtime hours a week, 4 at the company rate",
         [](WageCase& w) { w.c("Is41", U("무급휴일")).times("td1", "08:00", "19:00", "01:00"); },
         {{"yeon_time1", 39, "((10 * 5 - 40) - 4) * 1.5 * 52 * 1/12"}, // (50-40-4)*1.5*52/12
          {"yeon_time2", 26, "(4 * 1.5 * 52 * 1/12)"}}},               // 4*1.5*52/12
        {"무급휴일, 10-hour Saturday and holiday every week",
         [](WageCase& w) {
             // Here one holiday a month, a weekly 10-hour Saturday, a 10-hour holiday and
             // hal_rate5 1.5 all feed yeon_time3, yeon_time4 and yeon_time7 at once.
             w.c("Is41", U("무급휴일")).e("Is42", U("매주")).e("mon_hyu_ilsu", 1.0).e("hal_rate5", U("1.5"));
             // ts1 and tu1 both run 08:00 to 19:00 less 01:00, so S = H = 10: 2 hours beyond 8 on
             // each.
             w.times("ts1", "08:00", "19:00", "01:00").times("tu1", "08:00", "19:00", "01:00");
         },
         {{"yeon_time3", 3, "2 * 1 * 1.5"},                              // m*(H-8)*r5 = 1*2*1.5
          {"yeon_time4", 13, "2 * 52 * 1.5 / 12"},                       // (S-8)*52*r5/12
          {"yeon_time7", 80, "(10 * 1.5 * 52 / 12) + (10 * 1 * 1.5)"}}}, // 1*10*1.5 + 10*1.5*52/12 = 15+65
        {"무급휴일, 10-hour Saturday every other week",
         [](WageCase& w) {
             // Under "격주" the Saturday bucket is halved: 2*52*1.5/12 = 13 becomes 6.5, and "1/2"
             // appears in the text.
             w.c("Is41", U("무급휴일")).e("Is42", U("격주")).e("mon_hyu_ilsu", 1.0).e("hal_rate5", U("1.5"));
             w.times("ts1", "08:00", "19:00", "01:00").times("tu1", "08:00", "19:00", "01:00");
         },
         {{"yeon_time4", 6.5, "2 * 52 * 1.5 * 1/2 * 1/12"}}}, // 2*52*1.5/12/2
    });
}

// With an Is41 value that none of the regimes above match, every hour bucket comes out 0, but the
// run still succeeds and generates a row.
TEST(WageDayWork, UnknownRegimeComputesNoHours) {
    WageCase w;
    // A 4-hour weekly Saturday and 2 night hours are set, so any nonzero bucket would show that
    // some regime branch ran.
    w.c("Is41", U("주5일")).e("Is42", U("매주")).times("ts1", "09:00", "13:00", "00:00").e("knro_ya", 2.0);
    // row() also expects ok and generated, so the test fails if the unknown regime is reported as
    // an error.
    const QVariantMap row = w.row();
    // tot_time and tot_timej are checked along with the buckets, so the totals must also be 0.
    for (const char* col : {"day_time", "ju_time", "yeon_time1", "yeon_time7", "yeon_time8", "tot_time", "tot_timej"})
        EXPECT_EQ(Num(row, col), 0) << col;
    // Monthly pay with no hours: hourly wage 0, the balancing puts the whole pay into base pay.
    EXPECT_EQ(Num(row, "sikb1"), 0);
    // All of the fixture's 2,090,000 payment lands in kb01 because the hourly wage sikb1 is 0.
    EXPECT_EQ(Num(row, "kb01"), 2090000);
}
