/*
 * Pins the amounts, hours and formula texts the wage-structure engine writes into an employee's
 * pay row, and how it refuses bad input. Each test starts from a default WageCase, changes a few
 * employee, company, pay-item or stored pay-row values, then reads the generated row through row()
 * or the whole WageStructureResult through run(). The table-driven test walks the hourly wages
 * sikb1/sikb2 and the amounts kb01 to kb08 through pay kinds, shift types and premiums. The
 * structure tests check which columns are written, kept or refused, and that a refused run hands
 * back the stored row unchanged.
 */
#include "tests/employees/WageFixture.h"

#include <gtest/gtest.h>

#include <limits>

using namespace nemosa;
using namespace nemosa::test;

namespace {

// One table row: a label for SCOPED_TRACE, a setup applied to a fresh default WageCase, and the
// expected values of ten output columns in the order the loop compares them.
struct MoneyCase {
    const char* name;
    std::function<void(WageCase&)> setup;
    // Every expected figure is a whole number compared exactly with EXPECT_EQ, so a rounding
    // change of even one won or one hour fails the case.
    double totTimeJ, sikb1, sikb2, kb01, kb08, kb02, kb03, kb04, kb06, kb07;
};

// Adds a four-hour Saturday every week (09:00 to 13:00, zero break); the labels count it as 26
// monthly hours, taking tot_timej from 209 to 235.
void everySaturday4(WageCase& w) {
    w.e("Is42", U("매주")).times("ts1", "09:00", "13:00", "00:00");
}

// Builds the optional pay-item row for company C001. Only iskb09 takes the given flag and iskb10
// is always NO, so a kb10 amount never joins the second hourly wage in these cases.
QVariantMap ordinaryWage(const char* flag09) {
    QVariantMap p;
    p.insert(QStringLiteral("comp_cd"), QStringLiteral("C001"));
    p.insert(QStringLiteral("iskb09"), U(flag09));
    p.insert(QStringLiteral("iskb10"), QStringLiteral("NO"));
    return p;
}

} // namespace

// Hourly wages and amounts. Day work D=8 unless said otherwise: day_time 173.81 (group 174),
// ju_time 34.76 (group 35). Amounts round hours halves-to-even; tot_timej rounds each group half up.
TEST(WageAmounts, HourlyWagesAmountsAndBalancing) {
    // The labels trace each expected value. For example, in the second row 2,090,000 / 235 =
    // 8,893.6 rounds to 8,894. Then 174 × 8,894 = 1,547,556 goes to kb01 and 35 × 8,894 = 311,290
    // to kb08. The 26 Saturday hours give 231,244, cut by 90 to 231,154, so the three amounts
    // total exactly 2,090,000.
    const std::vector<MoneyCase> cases = {
        {"monthly pay, Saturday off: 2,090,000 / 209 = 10,000, nothing to balance",
         [](WageCase&) {}, 209, 10000, 10000, 1740000, 350000, 0, 0, 0, 0, 0},
        {"monthly pay, 4-hour Saturdays: 174+35+26 = 235, 2,090,000/235 = 8,893.6 -> 8,894; "
         "26*8,894 = 231,244 less the 90 won above the pay",
         everySaturday4, 235, 8894, 8894, 1547556, 311290, 231154, 0, 0, 0, 0},
        {"D=9: overtime group 6.5+26 = 32.5 counts 33 in tot_timej (242) but 32 for the amount: "
         "2,090,000/242 -> 8,636; 32*8,636 = 276,352 + 8,724 to reach the pay",
         [](WageCase& w) { w.times("td1", "08:00", "18:00", "01:00"); },
         242, 8636, 8636, 1502664, 302260, 285076, 0, 0, 0, 0},
        {"holiday, special and night work: 174+35+30+30+R(19.5+13=32.5 -> 33) = 302; "
         "2,090,746/302 = 6,923; special 19.5*6,923 = 134,998.5 -> 134,998 (half to even); "
         "kb02 = 207,690 + 3,462",
         [](WageCase& w) {
             everySaturday4(w);
             // Holiday work on tu1 runs 08:00 to 19:00 less an hour; knro_spec adds special hours.
             // The label's 19.5 special hours × 6,923 = 134,998.5, which becomes 134,998 in kb07
             // because amounts round halves to even.
             w.times("tu1", "08:00", "19:00", "01:00").e("mon_hyu_ilsu", 2.0).e("knro_spec", U("03:00"));
             // payment 2,090,746 replaces the default 2,090,000. kb04 is 13 night hours × 6,923 =
             // 89,999. All six amounts then sum to exactly 2,090,746, with kb02 taking the 3,462
             // balance.
             w.e("knro_ya", 1.0).e("payment", 2090746.0);
         },
         302, 6923, 6923, 1204602, 242305, 211152, 207690, 89999, 0, 134998},
        {"allowance hours mon_time2 10: 219, 2,090,000/219 -> 9,543; kb06 = 95,430; kb01 + 83",
         [](WageCase& w) { w.p("mon_time2", 10.0); },
         219, 9543, 9543, 1660565, 334005, 0, 0, 0, 95430, 0},
        {"ordinary-wage allowance 209,000 / 209 = 1,000 on top: premiums at 9,894, no balancing",
         [](WageCase& w) {
             everySaturday4(w);
             w.payitem = ordinaryWage("YES");
             // kb09 209,000 / 209 adds 1,000, so sikb2 = 9,894 and the 26 Saturday hours pay
             // 257,244. The amounts then exceed the pay and are left so; kb10 is not flagged and
             // changes nothing.
             w.p("kb09", 209000.0).p("kb10", 50000.0);
         },
         235, 8894, 9894, 1547556, 311290, 257244, 0, 0, 0, 0}, // 26*9,894
        {"allowance not flagged YES: ignored",
         [](WageCase& w) {
             everySaturday4(w);
             // With the flag NO the allowance is ignored: sikb2 equals sikb1 and every amount
             // matches the plain four-hour Saturday case.
             w.payitem = ordinaryWage("NO");
             w.p("kb09", 209000.0);
         },
         235, 8894, 8894, 1547556, 311290, 231154, 0, 0, 0, 0},
        {"no pay-item row: no flag reads YES",
         [](WageCase& w) { everySaturday4(w); w.p("kb09", 209000.0); },
         235, 8894, 8894, 1547556, 311290, 231154, 0, 0, 0, 0},
        {"paid regime: 226 standard hours; 178+35 = 213, 2,090,000/213 -> 9,812; 113,000/226 = 500",
         [](WageCase& w) {
             // Is41 set to 유급휴무 (the label's paid regime) raises the day hours to 178, so sikb1 =
             // 2,090,000 / 213 = 9,812.2, cut to 9,812, and kb01 = 178 × 9,812 = 1,746,536. The
             // 113,000 allowance is spread over 226 hours instead.
             w.c("Is41", U("유급휴무"));
             w.payitem = ordinaryWage("YES");
             w.p("kb09", 113000.0);
         },
         213, 9812, 10312, 1746536, 343420, 0, 0, 0, 0, 0},
        {"second hourly wage cut to whole won: 10,000 + 100,000/209 (478.47) -> 10,478",
         [](WageCase& w) {
             // 100,000 / 209 = 478.47 is cut, not rounded, so sikb2 is 10,478 rather than
             // 10,478.47.
             w.payitem = ordinaryWage("YES");
             w.p("kb09", 100000.0);
         },
         209, 10000, 10478, 1740000, 350000, 0, 0, 0, 0, 0},
        {"hourly pay: the rate itself, never balanced (26*9,860 overtime stays)",
         [](WageCase& w) { everySaturday4(w); w.e("knro_type1", U("시급제")).e("payment", 9860.0); },
         235, 9860, 9860, 1715640, 345100, 256360, 0, 0, 0, 0},
        {"annual 1/13 first run: 27,170,000/13/209 = 10,000",
         [](WageCase& w) { w.e("knro_type1", U("연봉제")).e("knro_type3", U("1/13")).e("payment", 27170000.0); },
         209, 10000, 10000, 1740000, 350000, 0, 0, 0, 0, 0},
        {"annual 1/13 with stored tot_time 250: 2,090,000/250 = 8,360; kb01 174*8,360 + 342,760",
         [](WageCase& w) {
             // A stored tot_time of 250 replaces the divisor, although tot_timej still reads 209.
             // 27,170,000 / 13 = 2,090,000 and / 250 = 8,360. kb01 = 174 × 8,360 + 342,760 =
             // 1,797,400, which with kb08 = 292,600 makes 2,090,000.
             w.e("knro_type1", U("연봉제")).e("knro_type3", U("1/13")).e("payment", 27170000.0).p("tot_time", 250.0);
         },
         209, 8360, 8360, 1797400, 292600, 0, 0, 0, 0, 0},
        {"annual 1/12 of 25,000,000: 2,083,333.33/209 -> 9,968; kb01 = Round(1,734,432 + 21.33)",
         [](WageCase& w) { w.e("knro_type1", U("연봉제")).e("knro_type3", U("1/12")).e("payment", 25000000.0); },
         209, 9968, 9968, 1734453, 348880, 0, 0, 0, 0, 0},
        {"two 12-hour shifts with 2 night hours: 174+35+R(208.67)=209+6+13 = 437; 3,000,000/437 -> 6,865; "
         "209*6,865 = 1,434,785 less 5",
         [](WageCase& w) {
             w.e("knro_type", U("2교대제")).times("td2a", "07:00", "20:00", "01:00").times("td2b", "19:00", "08:00", "01:00");
             // The amounts are kb01 = 174 × 6,865, kb08 = 35 × 6,865, kb02 = the 209 overtime
             // hours less 5 won, kb03 = 6 × 6,865 = 41,190 and kb04 = 13 × 6,865 = 89,245. They
             // sum to exactly 3,000,000.
             w.e("mon_hyu_ilsu", 4.0).e("hal_rate5", U("0.5")).e("knro_ya", 2.0).e("payment", 3000000.0);
         },
         437, 6865, 6865, 1194510, 240275, 1434780, 41190, 89245, 0, 0},
        {"three 8-hour shifts with 2 night hours: 174+35+52+4+R(8.67)=9 = 274; 2,740,000/274 = 10,000",
         [](WageCase& w) {
             // Three breakless eight-hour shifts cover the whole day. The label's 52 overtime, 4
             // holiday and 9 night hours at 10,000 give kb02, kb03 and kb04, which with kb01 and
             // kb08 total exactly the 2,740,000 pay.
             w.e("knro_type", U("3교대제")).times("td3a", "06:00", "14:00", "00:00").times("td3b", "14:00", "22:00", "00:00");
             w.times("td3c", "22:00", "06:00", "00:00").e("mon_hyu_ilsu", 4.0).e("knro_ya", 2.0).e("payment", 2740000.0);
         },
         274, 10000, 10000, 1740000, 350000, 520000, 40000, 90000, 0, 0},
    };
    for (const MoneyCase& c : cases) {
        // All cases share the EXPECT lines below, so the trace label is the only way to tell which
        // case failed.
        SCOPED_TRACE(c.name);
        // A fresh fixture per case keeps one setup from leaking into the next.
        WageCase w;
        c.setup(w);
        const QVariantMap row = w.row();
        EXPECT_EQ(Num(row, "tot_timej"), c.totTimeJ);
        EXPECT_EQ(Num(row, "sikb1"), c.sikb1);
        EXPECT_EQ(Num(row, "sikb2"), c.sikb2);
        EXPECT_EQ(Num(row, "kb01"), c.kb01);
        EXPECT_EQ(Num(row, "kb08"), c.kb08);
        EXPECT_EQ(Num(row, "kb02"), c.kb02);
        EXPECT_EQ(Num(row, "kb03"), c.kb03);
        EXPECT_EQ(Num(row, "kb04"), c.kb04);
        EXPECT_EQ(Num(row, "kb06"), c.kb06);
        EXPECT_EQ(Num(row, "kb07"), c.kb07);
    }
}

TEST(WageAmounts, TotalsMonthlyShareAndFixedColumns) {
    WageCase w;
    // mon_str1, mon_str2 and kb12 carry stored values. The run writes "0" and an empty string over
    // the first two but leaves kb12 untouched.
    w.p("mon_time2", 10.0).p("mon_str1", U("x")).p("mon_str2", U("old")).p("kb12", 7000.0);
    QVariantMap row = w.row();
    // 10 + 173.8095... + 34.7619...
    EXPECT_NEAR(Num(row, "tot_time"), 218.57142857142858, 1e-9);
    EXPECT_EQ(Text(row, "mon_str1"), QStringLiteral("0"));
    EXPECT_EQ(Text(row, "mon_str2"), QString());
    EXPECT_EQ(Num(row, "kb12"), 7000);                      // slots 09..16 are the register's
    EXPECT_EQ(Text(row, "emp_cd"), QStringLiteral("0001")); // keys kept

    WageCase annual;
    annual.e("knro_type1", U("연봉제")).e("knro_type3", U("1/12")).e("payment", 25000000.0);
    EXPECT_NEAR(Num(annual.row(), "monkb"), 2083333.3333333333, 1e-6); // 25,000,000 / 12, not rounded
}

TEST(WageAmounts, HandEnteredFreeAllowanceIsKeptAndBalanced) {
    WageCase w;
    // kb05 is hand-entered in the stored row; the run keeps it and takes the excess off kb01 while
    // kb08 stays at 35 × 10,000.
    w.p("kb05", 50000.0);
    const QVariantMap row = w.row();
    EXPECT_EQ(Num(row, "kb05"), 50000);
    EXPECT_EQ(Num(row, "kb01"), 1690000); // 1,740,000 + 350,000 + 50,000 is 50,000 above the pay
    EXPECT_EQ(Num(row, "kb08"), 350000);
}

TEST(WageAmounts, ColumnNamesMatchWhateverTheirCase) {
    WageCase w;
    // The fixture's Is41 is swapped for IS41 and a stray KB01 is added. The engine matches names
    // whatever their case and writes its output under the lower-case spelling only.
    w.comp.remove(QStringLiteral("Is41"));
    w.comp.insert(QStringLiteral("IS41"), U("유급휴무"));
    w.emppay.insert(QStringLiteral("KB01"), 1.0);
    const QVariantMap row = w.row();
    EXPECT_EQ(Num(row, "day_time"), 178); // the paid regime was read
    EXPECT_FALSE(row.contains(QStringLiteral("KB01")));
    EXPECT_TRUE(row.contains(QStringLiteral("kb01")));
}

TEST(WageAmounts, TheLowerCaseNameWinsOverItsOtherSpellings) {
    WageCase w;
    w.c("IS41", U("유급휴무")).c("is41", U("무급휴일")); // beside the fixture's "Is41" 무급휴무
    // 무급휴일: the five 8-hour weekdays are overtime beyond 40 hours (none here), with its formula
    EXPECT_EQ(Text(w.row(), "yeon_str1"), U("(8 * 5 - 40) * 1.5 * 52 * 1/12"));
    // With is41 gone, the paid regime read from IS41 counts 41 weekly hours: 41 / 7 × 365 / 12 =
    // 178.15, the 178 day hours seen in the other tests.
    w.comp.remove(QStringLiteral("is41"));
    EXPECT_EQ(Text(w.row(), "day_str"), U("(40 + 1) / 7 * 365 * 1/12")); // "IS41" sorts first: 유급휴무
}

TEST(WageStructure, LongAndShortRowsGiveTheSameColumnsOfTheSameTypes) {
    // A row as the database gives it (every column present) and the same row with only a few
    // columns: the run writes the same columns into both and keeps every other column as it was.
    WageCase shortRow;
    shortRow.p("kb01", 7.0).p("day_str", U("old"));
    // longRow is shortRow plus forty pay_colNN columns, all null except pay_col07, which holds
    // text.
    WageCase longRow = shortRow;
    for (int i = 0; i < 40; ++i)
        longRow.p(QStringLiteral("pay_col%1").arg(i, 2, 10, QLatin1Char('0')).toUtf8().constData(), i == 7 ? QVariant(U("x")) : QVariant());
    const QVariantMap fromShort = shortRow.row();
    QVariantMap fromLong = longRow.row();
    EXPECT_EQ(fromLong.value(QStringLiteral("pay_col07")), QVariant(U("x")));
    EXPECT_TRUE(fromLong.contains(QStringLiteral("pay_col39")));
    // Once the extra columns are stripped the rows must be equal, so row width changes nothing the
    // run writes or keeps.
    for (int i = 0; i < 40; ++i)
        fromLong.remove(QStringLiteral("pay_col%1").arg(i, 2, 10, QLatin1Char('0')));
    EXPECT_EQ(fromLong, fromShort);
    for (const QVariantMap& row : {fromShort, fromLong}) {
        EXPECT_EQ(row.value(QStringLiteral("kb01")).typeId(), QMetaType::Double);
        EXPECT_EQ(row.value(QStringLiteral("day_time")).typeId(), QMetaType::Double);
        EXPECT_EQ(row.value(QStringLiteral("day_str")).typeId(), QMetaType::QString);
        EXPECT_EQ(row.value(QStringLiteral("mon_str1")), QVariant(U("0")));
        EXPECT_EQ(row.value(QStringLiteral("mon_str2")).typeId(), QMetaType::QString);
        EXPECT_EQ(row.value(QStringLiteral("comp_cd")), QVariant(U("C001")));
        EXPECT_FALSE(row.contains(QStringLiteral("monkb"))); // only an annual salary writes it
    }
}

TEST(WageStructure, ANumberNoFigureInTheRowStopsTheRunUnlessTheRunReplacesIt) {
    const double inf = std::numeric_limits<double>::infinity();
    for (const bool longRow : {false, true}) {
        WageCase w;
        // In the long variant, forty zero columns sit beside the infinite values; the check must
        // find them in either width.
        for (int i = 0; longRow && i < 40; ++i)
            w.p(QStringLiteral("pay_col%1").arg(i, 2, 10, QLatin1Char('0')).toUtf8().constData(), 0.0);
        w.p("kb01", inf); // replaced by the run
        EXPECT_TRUE(w.run().ok) << longRow;
        w.p("kong01", inf).p("kong02", -inf); // kept by the run: the first is named
        const WageStructureResult r = w.run();
        EXPECT_FALSE(r.ok) << longRow;
        EXPECT_EQ(r.error, U("kong01 'inf'은(는) 올바른 숫자가 아닙니다."));
        // A refused run returns the stored pay row exactly as it was passed in.
        EXPECT_EQ(r.row, w.emppay);
    }
}

TEST(WageStructure, OnlyKnownWorkTypesOfFortyHourCompaniesRun) {
    WageCase w;
    w.p("kb01", 123.0);
    // With Is40 at anything but 40시간 the run succeeds without generating and returns the stored
    // row untouched.
    w.c("Is40", U("44시간"));
    WageStructureResult r = w.run();
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.generated);
    EXPECT_EQ(r.row, w.emppay);

    // With 40시간 restored, the work type 격일제 is likewise passed over.
    w.c("Is40", U("40시간")).e("knro_type", U("격일제"));
    r = w.run();
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.generated);
    EXPECT_EQ(r.row, w.emppay);
}

TEST(WageStructure, BadInputStopsTheRunAndLeavesTheRowUnchanged) {
    struct Bad {
        std::function<void(WageCase&)> setup;
        const char* message;
    };
    const std::vector<Bad> cases = {
        {[](WageCase& w) { w.e("hal_rate1", U("abc")); }, "연장근로 할증율 'abc'은(는) 올바른 숫자가 아닙니다."},
        {[](WageCase& w) { w.e("hal_rate2", QString()); }, "휴일근로 할증율 ''은(는) 올바른 숫자가 아닙니다."},
        {[](WageCase& w) { w.e("hal_rate4", U("1,5")); }, "야간근로 할증율 '1,5'은(는) 올바른 숫자가 아닙니다."},
        {[](WageCase& w) { w.e("hal_rate5", U("x")); }, "휴일 8시간초과 할증율 'x'은(는) 올바른 숫자가 아닙니다."},
        {[](WageCase& w) { w.c("Is44", U("1.5배")); }, "회사의 연장근로 할증율 '1.5배'은(는) 올바른 숫자가 아닙니다."},
        // a bad rate stops the run even where no hours would be computed
        {[](WageCase& w) { w.c("Is41", U("기타")).e("knro_type", U("3교대제")).e("hal_rate3", U("?")); },
         "특근 할증율 '?'은(는) 올바른 숫자가 아닙니다."},
        {[](WageCase& w) { w.times("td1", "09:00", "25:00", "01:00"); }, "시간 값이 올바르지 않습니다: 25:00"},
        {[](WageCase& w) { w.e("knro_type1", U("연봉제")).e("knro_type3", U("1/xx")); },
         "연봉지급방법 '1/xx'은(는) 올바른 형식이 아닙니다."},
        // figures no wage can have: they would overflow into amounts the database stores as NULL
        {[](WageCase& w) { w.e("payment", 1e308); }, "책정급여 '1e+308'은(는) 올바른 숫자가 아닙니다."},
        {[](WageCase& w) { w.e("payment", U("inf")); }, "책정급여 'inf'은(는) 올바른 숫자가 아닙니다."},
        {[](WageCase& w) { w.e("payment", U("2e15")); }, "책정급여 '2e15'은(는) 올바른 숫자가 아닙니다."},
        {[](WageCase& w) { w.e("hal_rate1", std::numeric_limits<double>::quiet_NaN()); },
         "연장근로 할증율 'nan'은(는) 올바른 숫자가 아닙니다."},
    };
    for (const Bad& b : cases) {
        WageCase w;
        // Stored values in kb01, day_time and day_str make any write before the refusal show up in
        // the row comparison below.
        w.p("kb01", 123.0).p("day_time", 5.0).p("day_str", U("old"));
        b.setup(w);
        const WageStructureResult r = w.run();
        EXPECT_FALSE(r.ok) << b.message;
        EXPECT_EQ(r.error.toStdString(), std::string(b.message));
        EXPECT_EQ(r.row, w.emppay) << b.message;
    }
}
