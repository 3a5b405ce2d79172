/*
 * Checks the functions that turn an employee record and its pay structure into document cells,
 * each a row, a column and a text, for contract, roster-card, roster-list and pay-structure
 * sheets. Most tests start from DayEmp or DayStatement, override a few keys to reach a case, call
 * one builder and then inspect the result. At gives the text a cell ends up with. Writes tells
 * whether any entry targets the cell at all, so a test can tell an empty write from no write.
 * Malformed or out-of-range time strings are expected to raise InputError.
 */
#include "common/Errors.h"
#include "documents/empout/ContractCells.h"
#include "documents/empout/PayStructCells.h"

#include <gtest/gtest.h>

using namespace nemosa;

namespace {

// Reads through CellTextOf, so an empty result cannot by itself show whether the cell was written
// with empty text or not written; pair it with Writes when that matters.
QString At(const DocCells& cells, int row, int col) {
    return CellTextOf(cells, row, col);
}

// Linear scan that stops at the first entry with matching row and column, whatever its text;
// duplicate writes to a cell make no difference.
bool Writes(const DocCells& cells, int row, int col) {
    for (const DocCell& c : cells)
        if (c.row == row && c.col == col)
            return true;
    return false;
}

// Minimal day-work employee: monthly pay type, the contract type under test in knro_type2, the
// monthly holiday-day count in mon_hyu_ilsu and a 09:00-18:00 first schedule. Tests copy the map
// and override keys to get shift or roster cases.
QVariantMap DayEmp(const QString& contract, double holidays) {
    return {{QStringLiteral("emp_cd"), QStringLiteral("0001")},
            {QStringLiteral("emp_nm"), QStringLiteral("김철수")},
            {QStringLiteral("knro_type"), QStringLiteral("상근제")},
            {QStringLiteral("knro_type1"), QStringLiteral("월급제")},
            {QStringLiteral("knro_type2"), contract},
            {QStringLiteral("mon_hyu_ilsu"), holidays},
            {QStringLiteral("td1_begin"), QStringLiteral("09:00")},
            {QStringLiteral("td1_end"), QStringLiteral("18:00")}};
}

} // namespace

// Each expected string is the list from RestTextsOf joined by single spaces.
TEST(RestTexts, PeriodsBecomeTheContractsRestText) {
    struct Case {
        QList<RestPeriod> periods;
        QString joined;
    };
    // The list is padded to at least three entries with empty ones. So no period gives "-" plus
    // two trailing spaces, and one period gives its text plus two spaces. A 00:00 time is printed
    // as 24:00, both as an end (23:30-24:00) and as a start (24:00-00:30).
    const Case cases[] = {
        {{}, QStringLiteral("-  ")},
        {{{QStringLiteral("12:00"), QStringLiteral("13:00")}}, QStringLiteral("12:00-13:00  ")},
        {{{QStringLiteral("12:00"), QStringLiteral("13:00")}, {QStringLiteral("15:00"), QStringLiteral("15:30")}},
         QStringLiteral("12:00-13:00 15:00-15:30 ")},
        {{{QStringLiteral("10:00"), QStringLiteral("10:10")},
          {QStringLiteral("12:00"), QStringLiteral("13:00")},
          {QStringLiteral("23:30"), QStringLiteral("00:00")}},
         QStringLiteral("10:00-10:10 12:00-13:00 23:30-24:00")},
        // A fourth break is printed too rather than leaving the contract without any.
        {{{QStringLiteral("00:00"), QStringLiteral("00:30")},
          {QStringLiteral("03:00"), QStringLiteral("03:30")},
          {QStringLiteral("05:00"), QStringLiteral("05:10")},
          {QStringLiteral("07:00"), QStringLiteral("07:10")}},
         QStringLiteral("24:00-00:30 03:00-03:30 05:00-05:10 07:00-07:10")},
    };
    // Streaming the expected text names the failing case, since the loop shares one assertion.
    for (const Case& c : cases)
        EXPECT_EQ(RestTextsOf(c.periods).joined(), c.joined) << c.joined.toStdString();
}

// Durations are summed as hours: 01:00 plus 00:30 gives 1.5, and an empty string adds nothing. A
// non-numeric hour raises InputError instead of counting as zero.
TEST(RestTexts, HoursAddTheLengths) {
    EXPECT_DOUBLE_EQ(RestHoursOf({QStringLiteral("01:00"), QStringLiteral("00:30"), QString()}), 1.5);
    EXPECT_DOUBLE_EQ(RestHoursOf({}), 0);
    EXPECT_THROW(RestHoursOf({QStringLiteral("1a:00")}), InputError);
}

TEST(DayContract, EachContractTypeWritesItsOwnCells) {
    const QString rest = QStringLiteral("12:00-13:00  ");
    const QString plain = QStringLiteral("○ 월간 2 일 의 휴일근로를 제공함에 동의 한다");
    const QString numbered = QStringLiteral("⑦ 월간 2 일 의 휴일근로를 제공함에 동의 한다");
    // schedRow is the row of the day schedule; start, restCol and end are its columns for begin
    // time, rest text and end time. extra holds the cells expected ahead of those three.
    struct Case {
        const char16_t* type;
        int schedRow, start, restCol, end;
        QList<DocCell> extra; // with 2 holiday days a month
    };
    // Types with the same layout come in pairs ("상용"/"연봉", "수습"/"시용"). "수습" and "시용" prefix the
    // holiday sentence with "⑦" instead of "○". "촉탁", "연소자" and "단시간" write the pay type but no
    // sentence, and "경비" writes only the schedule.
    const Case cases[] = {
        {u"상용", 18, 2, 5, 14, {{26, 1, plain}, {29, 3, QStringLiteral("월급제")}}},
        {u"연봉", 18, 2, 5, 14, {{26, 1, plain}, {29, 3, QStringLiteral("월급제")}}},
        {u"수습", 15, 3, 8, 23, {{21, 1, numbered}, {16, 11, QStringLiteral("월급제")}}},
        {u"시용", 15, 3, 8, 23, {{21, 1, numbered}, {16, 11, QStringLiteral("월급제")}}},
        {u"촉탁", 20, 3, 6, 15, {{23, 10, QStringLiteral("월급제")}}},
        {u"연소자", 14, 3, 6, 15, {{19, 5, QStringLiteral("월급제")}}},
        {u"단시간", 16, 3, 6, 15, {{28, 8, QStringLiteral("월급제")}}},
        {u"경비", 17, 3, 6, 15, {}},
    };
    for (const Case& c : cases) {
        const QString type = QString::fromUtf16(c.type);
        SCOPED_TRACE(type.toStdString());
        // EXPECT_EQ compares whole lists in order, so the extra cells must come before the begin,
        // rest and end cells.
        DocCells expected = c.extra;
        expected.append({c.schedRow, c.start, QStringLiteral("09:00")});
        expected.append({c.schedRow, c.restCol, rest});
        expected.append({c.schedRow, c.end, QStringLiteral("18:00")});
        EXPECT_EQ(DayContractCells(DayEmp(type, 2), rest), expected);
    }
}

// With zero holiday days the sentence cell is not written at all. "연봉" also drops the pay-type
// cell at (29,3), while "상용" keeps it.
TEST(DayContract, NoHolidayDaysLeaveTheSentenceOutAndTheAnnualPayType) {
    const DocCells regular = DayContractCells(DayEmp(QStringLiteral("상용"), 0), QString());
    EXPECT_FALSE(Writes(regular, 26, 1));
    EXPECT_EQ(At(regular, 29, 3), QStringLiteral("월급제"));
    const DocCells annual = DayContractCells(DayEmp(QStringLiteral("연봉"), 0), QString());
    EXPECT_FALSE(Writes(annual, 26, 1));
    EXPECT_FALSE(Writes(annual, 29, 3));
    EXPECT_FALSE(Writes(DayContractCells(DayEmp(QStringLiteral("수습"), 0), QString()), 21, 1));

    // A shift worker on a day-work form gets no schedule row; an unknown type gets none either.
    QVariantMap shift = DayEmp(QStringLiteral("상용"), 0);
    // A two-shift work type on a day-work form suppresses the day schedule row.
    shift[QStringLiteral("knro_type")] = QStringLiteral("2교대제");
    EXPECT_FALSE(Writes(DayContractCells(shift, QString()), 18, 2));
    // An unrecognised contract type produces no cells even with holiday days set.
    EXPECT_TRUE(DayContractCells(DayEmp(QStringLiteral("파견"), 3), QString()).isEmpty());
}

// Builds a two-shift worker from the day baseline, with an hourly pay type and 4 holiday days.
TEST(ShiftContract, OneRowPerShiftOfTheWorkType) {
    QVariantMap two = DayEmp(QStringLiteral("상용"), 4);
    two[QStringLiteral("knro_type")] = QStringLiteral("2교대제");
    two[QStringLiteral("knro_type1")] = QStringLiteral("시급제");
    two[QStringLiteral("td2a_begin")] = QStringLiteral("08:00");
    two[QStringLiteral("td2a_end")] = QStringLiteral("20:00");
    two[QStringLiteral("td2b_begin")] = QStringLiteral("20:00");
    two[QStringLiteral("td2b_end")] = QStringLiteral("08:00");
    // Rest texts are passed one per shift, in shift order; the pay type lands at (31,3).
    const DocCells cells = ShiftContractCells(two, {QStringLiteral("12:00-13:00  "), QStringLiteral("24:00-01:00  ")});
    EXPECT_EQ(At(cells, 31, 3), QStringLiteral("시급제"));
    // Row 18 is the first shift: the work type in column 2, the label "주간" in 4, then begin, rest
    // text and end in 6, 9 and 14. Row 19 holds the second shift with "야간".
    const QStringList row18 = {At(cells, 18, 2), At(cells, 18, 4), At(cells, 18, 6), At(cells, 18, 9), At(cells, 18, 14)};
    EXPECT_EQ(row18, (QStringList{QStringLiteral("2교대제"), QStringLiteral("주간"), QStringLiteral("08:00"),
                                  QStringLiteral("12:00-13:00  "), QStringLiteral("20:00")}));
    EXPECT_EQ(At(cells, 19, 4), QStringLiteral("야간"));
    EXPECT_EQ(At(cells, 19, 9), QStringLiteral("24:00-01:00  "));
    // A two-shift type leaves every column of row 20, the third shift's row, unwritten.
    for (int col : {2, 4, 6, 9, 14})
        EXPECT_FALSE(Writes(cells, 20, col)) << col;
    // The holiday count appears in the sentence as "4회" at (28,1).
    EXPECT_EQ(At(cells, 28, 1), QStringLiteral("○ 월간 4회 휴무함에 동의 한다"));

    // The three-shift case copies the two-shift map and adds only td3c times and the third rest
    // text. Row 20 then carries the third shift's begin time and rest.
    QVariantMap three = two;
    three[QStringLiteral("knro_type")] = QStringLiteral("3교대제");
    three[QStringLiteral("mon_hyu_ilsu")] = 0;
    three[QStringLiteral("td3c_begin")] = QStringLiteral("22:00");
    three[QStringLiteral("td3c_end")] = QStringLiteral("06:00");
    const DocCells c3 = ShiftContractCells(three, {QString(), QString(), QStringLiteral("02:00-02:30  ")});
    EXPECT_EQ((QStringList{At(c3, 18, 4), At(c3, 19, 4), At(c3, 20, 4)}),
              (QStringList{QStringLiteral("오전"), QStringLiteral("오후"), QStringLiteral("야간")}));
    EXPECT_EQ(At(c3, 20, 6), QStringLiteral("22:00"));
    EXPECT_EQ(At(c3, 20, 9), QStringLiteral("02:00-02:30  "));
    EXPECT_FALSE(Writes(c3, 28, 1));
}

TEST(Roster, CardPeriodAndListRows) {
    QVariantMap emp = DayEmp(QStringLiteral("상용"), 0);
    emp[QStringLiteral("fdt_kye")] = QStringLiteral("2026-01-01");
    emp[QStringLiteral("sdt_kye")] = QStringLiteral("2026-12-31");
    // The card's period is the two contract dates joined by "-" in a single cell at (16,5).
    EXPECT_EQ(RosterCardCells(emp), (DocCells{{16, 5, QStringLiteral("2026-01-01-2026-12-31")}}));

    // Three employees that differ in name, payment and pay type, so each list column can be told
    // apart.
    QList<QVariantMap> emps;
    for (int i = 0; i < 3; ++i) {
        QVariantMap e = emp;
        e[QStringLiteral("emp_nm")] = QStringLiteral("사원%1").arg(i + 1);
        e[QStringLiteral("jumin")] = QStringLiteral("9001011234567");
        e[QStringLiteral("payment")] = 2090000.0 + i;
        e[QStringLiteral("knro_type1")] = i == 2 ? QStringLiteral("연봉제") : QStringLiteral("시급제");
        emps << e;
    }
    // List rows start at 5, one per employee, so three employees end with nextRow 8 and an empty
    // list leaves it at 5. Column 1 holds the running number and column 2 the name. Column 3 holds
    // the resident number, and both get a leading apostrophe so the sheet keeps them as text.
    // Column 9 holds the pay type and column 10 the payment. The company name goes to (2,1).
    const RosterList list = RosterListCells(emps, QStringLiteral("가나상사"));
    EXPECT_EQ(list.nextRow, 8);
    EXPECT_EQ(At(list.cells, 7, 1), QStringLiteral("3"));
    EXPECT_EQ(At(list.cells, 7, 2), QStringLiteral("'사원3"));
    EXPECT_EQ(At(list.cells, 5, 3), QStringLiteral("'9001011234567")); // stays a text
    EXPECT_EQ(At(list.cells, 7, 9), QStringLiteral("연봉제"));
    // 2090000.0 + 1 is printed as a whole number with no separators, "2090001".
    EXPECT_EQ(At(list.cells, 6, 10), QStringLiteral("2090001"));
    EXPECT_EQ(At(list.cells, 2, 1), QStringLiteral("가나상사"));
    EXPECT_TRUE(RosterListCells({}, QString()).nextRow == 5);
}

namespace {

// Baseline monthly-paid day worker: a 09:00-18:00 schedule with a 01:00 rest, and a second
// schedule ts1 of 09:00-13:00 with no rest. emppay carries formula strings with their hours, a
// separate 209-hour total, equal meal amounts sikb1 and sikb2, and amounts for kb01, kb08 and
// kb05. payitem names kb02 without giving it an amount.
PayStructInput DayStatement() {
    PayStructInput in;
    in.payKindText = QStringLiteral("월급제");
    in.emp = DayEmp(QStringLiteral("상용"), 0);
    in.emp[QStringLiteral("td1_hyu")] = QStringLiteral("01:00");
    in.emp[QStringLiteral("ts1_begin")] = QStringLiteral("09:00");
    in.emp[QStringLiteral("ts1_end")] = QStringLiteral("13:00");
    in.emp[QStringLiteral("ts1_hyu")] = QStringLiteral("00:00");
    in.emp[QStringLiteral("payment")] = 2090000.0;
    in.emppay = {{QStringLiteral("day_str"), QStringLiteral("(8 * 5) * 4.345")},
                 {QStringLiteral("day_time"), 173.8},
                 {QStringLiteral("ju_str"), QStringLiteral("8 * 4.345")},
                 {QStringLiteral("ju_time"), 34.76},
                 {QStringLiteral("tot_time"), 209},
                 {QStringLiteral("sikb1"), 10000},
                 {QStringLiteral("sikb2"), 10000},
                 {QStringLiteral("kb01"), 1738000},
                 {QStringLiteral("kb08"), 347600},
                 {QStringLiteral("kb05"), 4400}};
    in.payitem = {{QStringLiteral("kb01"), QStringLiteral("기본급")},
                  {QStringLiteral("kb08"), QStringLiteral("주휴수당")},
                  {QStringLiteral("kb02"), QStringLiteral("연장근로수당")},
                  {QStringLiteral("kb05"), QStringLiteral("기타수당")}};
    return in;
}

} // namespace

TEST(PayStructure, DayWorkScheduleHoursAndAmounts) {
    const DocCells c = PayStructCells(PayStructKind::Monthly, DayStatement());
    EXPECT_EQ(At(c, 2, 1), QStringLiteral("월급제"));
    EXPECT_EQ(At(c, 2, 14), QStringLiteral("0001"));
    EXPECT_EQ(At(c, 2, 19), QStringLiteral("김철수"));
    // Column 5 holds the day label, begin, end, rest and hours: 09:00 to 18:00 is 9 hours, less a
    // 01:00 rest, giving "8".
    EXPECT_EQ((QStringList{At(c, 4, 5), At(c, 5, 5), At(c, 6, 5), At(c, 7, 5), At(c, 8, 5)}),
              (QStringList{QStringLiteral("평일"), QStringLiteral("09:00"), QStringLiteral("18:00"), QStringLiteral("01:00"),
                           QStringLiteral("8")}));
    // The ts1 schedule, 09:00-13:00 with a 00:00 rest, yields "4" in column 9.
    EXPECT_EQ(At(c, 8, 9), QStringLiteral("4"));
    // No holiday days: the holiday column is emptied, last writes win.
    for (int row = 4; row <= 8; ++row)
        EXPECT_EQ(At(c, row, 13), QString()) << row;
    EXPECT_EQ(At(c, 12, 7), QStringLiteral("(8 * 5) * 4.345"));
    EXPECT_EQ(At(c, 12, 17), QStringLiteral("173.8"));
    EXPECT_EQ(At(c, 15, 17), QStringLiteral("34.76"));
    // Without any overtime or holiday work no line is written in rows 17 to 25.
    for (int row = 17; row <= 25; ++row)
        EXPECT_FALSE(Writes(c, row, 3)) << row;
    // With no overtime lines, rows 26 and 27 still get an empty write in column 2, which Writes
    // distinguishes from no write.
    EXPECT_EQ(At(c, 26, 2), QString());
    EXPECT_TRUE(Writes(c, 26, 2));
    EXPECT_TRUE(Writes(c, 27, 2));
    EXPECT_EQ(At(c, 28, 17), QStringLiteral("209"));
    // The payment is printed as a whole number here. The hourly-rate sentence beside it uses
    // thousands separators and the total hours: 2,090,000원 over 209 시간.
    EXPECT_EQ(At(c, 30, 5), QStringLiteral("2090000"));
    EXPECT_EQ(At(c, 30, 12), QStringLiteral("(2,090,000원  /  209 시간) "));
    EXPECT_EQ(At(c, 30, 10), QStringLiteral("10000"));
    // sikb2 is written only when it differs from sikb1.
    EXPECT_FALSE(Writes(c, 30, 19)); // sikb2 equal to sikb1
    // Amounts in the statement's slot order: kb01, kb08, kb02, kb03, kb04, kb05, ...
    EXPECT_EQ((QStringList{At(c, 32, 2), At(c, 32, 5), At(c, 33, 2), At(c, 33, 5), At(c, 34, 2), At(c, 34, 5)}),
              (QStringList{QStringLiteral("기본급"), QStringLiteral("1,738,000"), QStringLiteral("주휴수당"),
                           QStringLiteral("347,600"), QString(), QString()}));
    // Slot i goes to row 32 + i. kb05 is the sixth slot (kb01, kb08, kb02, kb03, kb04, kb05), so
    // it lands on row 37 even though the slots before it print nothing.
    EXPECT_EQ(At(c, 37, 2), QStringLiteral("기타수당"));
    EXPECT_EQ(At(c, 37, 5), QStringLiteral("4,400"));
    EXPECT_FALSE(Writes(c, 34, 2)); // a slot without an amount keeps its name cell as it is
    EXPECT_EQ(At(c, 47, 5), QString());
    EXPECT_FALSE(Writes(c, 6, 17)); // no special work
}

// Adds 2 holiday days, overtime buckets 1 and 3 but not 2, holiday buckets 7, 8 and 74, a higher
// sikb2 and some special hours.
TEST(PayStructure, OvertimeLinesSkipEmptyBucketsAndLabelsFollowTheKind) {
    PayStructInput in = DayStatement();
    in.emp[QStringLiteral("mon_hyu_ilsu")] = 2;
    in.emppay[QStringLiteral("yeon_time1")] = 21.73;
    in.emppay[QStringLiteral("yeon_str1")] = QStringLiteral("1 * 5 * 4.345 * 1.5");
    in.emppay[QStringLiteral("yeon_time3")] = 3;
    in.emppay[QStringLiteral("yeon_str3")] = QStringLiteral("2 * 1.5");
    in.emppay[QStringLiteral("yeon_time7")] = 16;
    in.emppay[QStringLiteral("yeon_time8")] = 4.5;
    in.emppay[QStringLiteral("yeon_str8")] = QStringLiteral("1 * 4.5");
    in.emppay[QStringLiteral("yeon_time74")] = 8.69;
    in.emppay[QStringLiteral("yeon_str74")] = QStringLiteral("2 * 4.345");
    in.emppay[QStringLiteral("sikb2")] = 10500;
    // The five special-hour values go to row 6 from column 17 on. A 1 prints as "1", a 0 leaves
    // the cell empty, and 0.5 prints as ".5" with no leading zero.
    in.specialHours = {1, 0, 0.5, 0, 0};
    const DocCells m = PayStructCells(PayStructKind::Monthly, in);
    // Under Monthly the first bucket is labelled "연장근로시간". Bucket 3 moves up to row 18 with hours
    // to two decimals, "3.00", because the empty bucket 2 is skipped and row 19 stays unwritten.
    EXPECT_EQ(At(m, 17, 3), QStringLiteral("연장근로시간"));
    EXPECT_EQ(At(m, 17, 7), QStringLiteral("1 * 5 * 4.345 * 1.5"));
    EXPECT_EQ(At(m, 17, 17), QStringLiteral("21.73"));
    EXPECT_EQ(At(m, 18, 3), QStringLiteral("연장근로3"));
    EXPECT_EQ(At(m, 18, 17), QStringLiteral("3.00"));
    EXPECT_FALSE(Writes(m, 19, 3));
    // Holiday-work lines begin at row 23. Bucket 8 lands on row 26 and bucket 74 on row 27, and
    // once lines fill row 26 its column 2 is no longer written.
    EXPECT_EQ(At(m, 23, 3), QStringLiteral("휴일근로"));
    EXPECT_EQ(At(m, 26, 7), QStringLiteral("1 * 4.5"));
    EXPECT_EQ(At(m, 26, 17), QStringLiteral("4.50"));
    EXPECT_FALSE(Writes(m, 26, 2));
    EXPECT_EQ(At(m, 27, 17), QStringLiteral("8.69"));
    EXPECT_EQ((QStringList{At(m, 6, 17), At(m, 6, 18), At(m, 6, 19)}),
              (QStringList{QStringLiteral("1"), QString(), QStringLiteral(".5")}));
    EXPECT_EQ(At(m, 30, 19), QStringLiteral("10500"));
    // With holiday days the holiday column keeps "일요일", and the day count goes to (7,20).
    EXPECT_EQ(At(m, 4, 13), QStringLiteral("일요일")); // holiday days keep the holiday column
    EXPECT_EQ(At(m, 7, 20), QStringLiteral("2"));

    // Hourly and Annual kinds label the first bucket "연장근로1" instead.
    EXPECT_EQ(At(PayStructCells(PayStructKind::Hourly, in), 17, 3), QStringLiteral("연장근로1"));
    in.emp[QStringLiteral("knro_type1")] = QStringLiteral("연봉제");
    in.emppay[QStringLiteral("monkb")] = 2500000;
    // Annual prints monkb at (30,10) and moves sikb1's 10000 to (30,20).
    const DocCells a = PayStructCells(PayStructKind::Annual, in);
    EXPECT_EQ(At(a, 17, 3), QStringLiteral("연장근로1"));
    EXPECT_EQ(At(a, 30, 10), QStringLiteral("2500000"));
    EXPECT_EQ(At(a, 30, 20), QStringLiteral("10000"));
}

// Turns the baseline into a two-shift worker with per-shift rests, a second day formula and
// holiday bucket 72.
TEST(PayStructure, ShiftBlocks) {
    PayStructInput in = DayStatement();
    in.emp[QStringLiteral("knro_type")] = QStringLiteral("2교대제");
    in.emp[QStringLiteral("mon_hyu_ilsu")] = 4;
    in.emp[QStringLiteral("td2a_begin")] = QStringLiteral("08:00");
    in.emp[QStringLiteral("td2a_end")] = QStringLiteral("20:00");
    in.emp[QStringLiteral("td2a_hyu")] = QStringLiteral("01:00");
    in.emp[QStringLiteral("td2b_begin")] = QStringLiteral("20:00");
    in.emp[QStringLiteral("td2b_end")] = QStringLiteral("08:00");
    in.emp[QStringLiteral("td2b_hyu")] = QStringLiteral("01:30");
    in.emppay[QStringLiteral("day_str2")] = QStringLiteral("야간식");
    in.emppay[QStringLiteral("day_time2")] = 80;
    in.emppay[QStringLiteral("yeon_time72")] = 5;
    const DocCells two = PayStructCells(PayStructKind::Hourly, in);
    // Shift blocks sit in columns 5 and 9. 08:00-20:00 is 12 hours, less 01:00, giving 11.
    // 20:00-08:00 crosses midnight: 12 hours less 01:30 gives 10.5.
    EXPECT_EQ((QStringList{At(two, 4, 5), At(two, 4, 9), At(two, 8, 5), At(two, 8, 9)}),
              (QStringList{QStringLiteral("주간"), QStringLiteral("야간"), QStringLiteral("11"), QStringLiteral("10.5")}));
    // With two shifts, column 13 stays empty even though there are 4 holiday days.
    for (int row = 4; row <= 8; ++row)
        EXPECT_EQ(At(two, row, 13), QString());
    // For shift workers the holiday count moves from (7,20) to (8,20).
    EXPECT_EQ(At(two, 8, 20), QStringLiteral("4"));
    EXPECT_FALSE(Writes(two, 7, 20));
    // day_str2 and day_time2 fill the day-hours line for shifts.
    EXPECT_EQ(At(two, 12, 7), QStringLiteral("야간식"));
    EXPECT_EQ(At(two, 12, 17), QStringLiteral("80"));
    // Holiday buckets take the shift names as labels, so bucket 72 here reads "휴일근로(야간)".
    EXPECT_EQ(At(two, 23, 3), QStringLiteral("휴일근로(야간)"));

    // Switches to three shifts with zero holiday days. The third shift runs 22:00-06:00 with no
    // rest, giving 8 hours in column 13.
    in.emp[QStringLiteral("knro_type")] = QStringLiteral("3교대제");
    in.emp[QStringLiteral("mon_hyu_ilsu")] = 0;
    in.emp[QStringLiteral("td3c_begin")] = QStringLiteral("22:00");
    in.emp[QStringLiteral("td3c_end")] = QStringLiteral("06:00");
    in.emp[QStringLiteral("td3c_hyu")] = QStringLiteral("00:00");
    in.emppay[QStringLiteral("yeon_time7")] = 3;
    const DocCells three = PayStructCells(PayStructKind::Hourly, in);
    EXPECT_EQ(At(three, 4, 13), QStringLiteral("야간")); // kept with no holiday days
    EXPECT_EQ(At(three, 8, 13), QStringLiteral("8"));
    // With three shifts, bucket 7 is labelled "오전" and bucket 72 "오후", on rows 23 and 24.
    EXPECT_EQ(At(three, 23, 3), QStringLiteral("휴일근로(오전)"));
    EXPECT_EQ(At(three, 24, 3), QStringLiteral("휴일근로(오후)"));
}

TEST(PayStructure, MissingPayStructurePrintsEmptyCellsAndBadTimesAreRefused) {
    PayStructInput in = DayStatement();
    // Without a pay structure, amount and hour cells are written empty rather than failing. The
    // hourly-rate sentence keeps the payment and leaves the hours blank.
    in.emppay.clear();
    const DocCells c = PayStructCells(PayStructKind::Monthly, in);
    EXPECT_EQ(At(c, 12, 17), QString());
    EXPECT_EQ(At(c, 28, 17), QString());
    EXPECT_EQ(At(c, 32, 5), QString());
    EXPECT_EQ(At(c, 30, 12), QStringLiteral("(2,090,000원  /   시간) "));
    // An end hour of 25 is outside a day, and PayStructCells refuses it with InputError.
    in.emp[QStringLiteral("td1_end")] = QStringLiteral("25:00");
    EXPECT_THROW(PayStructCells(PayStructKind::Monthly, in), InputError);
}
