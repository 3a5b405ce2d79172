/*
 * Unit tests of the report rules behind the pay and leave windows. They cover the pay-row total
 * check, the print exclusion list and the pay-date texts. They also cover the parameter strings
 * for the report program and the annual-leave ledger computations. None of them touches a
 * database: each calls a free function with literal input and compares the text or figures it
 * returns. Row supplies PayRowFigures whose slot sums are fixed, so the stored totals can be made
 * exact or off by a chosen amount.
 */
#include "documents/payreports/AnnualLeaveLedger.h"
#include "documents/payreports/PayReportRules.h"

#include <gtest/gtest.h>

using namespace nemosa;

namespace {

// The allowance slots sum to 2400000 and the deduction slots to 49200. The stored kbhap and
// konghap are those sums plus the given deltas.
PayRowFigures Row(double kbhapDelta, double konghapDelta) {
    PayRowFigures f;
    f.name = QStringLiteral("김철수");
    f.kb[0] = 2000000;
    f.kb[7] = 400000;
    f.kong[0] = 30000;
    f.kong[5] = 19200;
    f.kbhap = 2400000 + kbhapDelta;
    f.konghap = 49200 + konghapDelta;
    return f;
}

} // namespace

TEST(PayRowCheck, ToleratesRoundingNoiseButReportsOneWon) {
    // A difference of 0.0005 gives an empty text. A one-won gap in allowances is reported with the
    // computed total first and the stored total second.
    EXPECT_EQ(PayRowMismatch(Row(0.0005, -0.0005)), QString());
    EXPECT_EQ(PayRowMismatch(Row(1, 0)),
              QStringLiteral("급여 데이터 불일치 감지: 김철수\r\n계산된 급여금액 차이: 2400000 <> 2400001\r\n"
                             "급여등록에서 데이터를 수정한 후 다시 출력바랍니다!"));
    // With both totals off, the allowance line comes before the deduction line. The stored 49200.5
    // is shown with its fraction.
    EXPECT_EQ(PayRowMismatch(Row(-1, 0.5)),
              QStringLiteral("급여 데이터 불일치 감지: 김철수\r\n계산된 급여금액 차이: 2400000 <> 2399999\r\n"
                             "계산된 공제합 차이: 49200 <> 49200.5\r\n"
                             "급여등록에서 데이터를 수정한 후 다시 출력바랍니다!"));
}

// Each code whose mark is not exactly 'Yes' is listed, each followed by a comma. Lower-case 'yes'
// and an empty mark both exclude.
TEST(PrintSelection, EveryMarkButExactYesExcludes) {
    const QStringList codes{QStringLiteral("E001"), QStringLiteral("E002"), QStringLiteral("E003")};
    EXPECT_EQ(ExclusionList(codes, {QStringLiteral("Yes"), QStringLiteral("Yes"), QStringLiteral("Yes")}), QString());
    EXPECT_EQ(ExclusionList(codes, {QStringLiteral("no"), QStringLiteral("no"), QStringLiteral("no")}),
              QStringLiteral("E001,E002,E003,"));
    EXPECT_EQ(ExclusionList(codes, {QStringLiteral("Yes"), QStringLiteral("yes"), QString()}),
              QStringLiteral("E002,E003,"));
}

TEST(PayDate, MovesBackAMonthOnlyWhenPaidInTheFollowingMonth) {
    struct Case {
        const char *year, *month, *type3, *expected;
    };
    // type3 '1' moves the date back a month, crossing into the previous year for January. '0',
    // empty and '2' keep the month. A year with a leading space still comes out as 2024, while
    // 'abcd' becomes 0000.
    const Case cases[] = {
        {"2024", "01", "1", "2023-12-25"},
        {"2024", "03", "1", "2024-02-25"},
        {"2024", "01", "0", "2024-01-25"},
        {"2024", "01", "", "2024-01-25"},
        {" 2024", "12", "2", "2024-12-25"},
        {"abcd", "05", "", "0000-05-25"},
    };
    // A failure output names the case by year, month and type3.
    for (const Case& c : cases)
        EXPECT_EQ(PayDateText(QString::fromUtf8(c.year), QString::fromUtf8(c.month), QString::fromUtf8(c.type3),
                              QStringLiteral("25")),
                  QString::fromUtf8(c.expected))
            << c.year << '-' << c.month << " type3=" << c.type3;
}

// The cell shows the month after the pay month, with December rolling into January of the next
// year. Month and day are printed without leading zeros.
TEST(PayDate, LedgerFormCellIsTheFollowingMonthWithoutLeadingZeros) {
    EXPECT_EQ(LedgerPayDayCell(QStringLiteral("2024"), QStringLiteral("12"), QStringLiteral("25")),
              QStringLiteral("급여지급일:2025년1월25일"));
    EXPECT_EQ(LedgerPayDayCell(QStringLiteral("2024"), QStringLiteral("06"), QStringLiteral("10")),
              QStringLiteral("급여지급일:2024년7월10일"));
}

// All parameter strings are joined with semicolons. The pay slip repeats the kind and ends in ';;'
// when the exclusion list is empty. The transfer list builds its date from year, month and pay day
// without moving it back. The leave ledger spans 202401-01 to 202412-31 and maps index 0 to 1 and
// index 1 to 2.
TEST(ReportParameters, TextsAsTheReportProgramReadsThem) {
    EXPECT_EQ(LedgerParameters(QStringLiteral("C001"), QStringLiteral("2024"), QStringLiteral("01"), QStringLiteral("급여"),
                               QStringLiteral("전체"), QStringLiteral("2023-12-25"), QStringLiteral("E002,")),
              QStringLiteral("C001;2024;01;급여;전체;2023-12-25;E002,"));
    EXPECT_EQ(PaySlipParameters(QStringLiteral("C001"), QStringLiteral("2024"), QStringLiteral("05"), QStringLiteral("상여"),
                                QStringLiteral("2024-05-25"), QString()),
              QStringLiteral("C001;2024;05;상여;상여;2024-05-25;;"));
    EXPECT_EQ(TransferParameters(QStringLiteral("C001"), QStringLiteral("2024"), QStringLiteral("01"), QStringLiteral("급여"),
                                 QStringLiteral("25")),
              QStringLiteral("C001;2024;01;급여;급여;2024-01-25"));
    EXPECT_EQ(LeaveLedgerParameters(QStringLiteral("C001"), QStringLiteral("2024"), 0),
              QStringLiteral("C001;202401-01;202412-31;1"));
    EXPECT_EQ(LeaveLedgerParameters(QStringLiteral("C001"), QStringLiteral("2024"), 1),
              QStringLiteral("C001;202401-01;202412-31;2"));
    // Known slip layouts map to report files, and any other layout gives an empty file name.
    EXPECT_EQ(PaySlipReportFile(QStringLiteral("급여명세표2인")), QStringLiteral("RptKBList2.rpt"));
    EXPECT_EQ(PaySlipReportFile(QStringLiteral("급여명세표1인")), QStringLiteral("RptKBList1.rpt"));
    EXPECT_EQ(PaySlipReportFile(QStringLiteral("명세표")), QString());
}

TEST(LeaveEntitlement, FifteenDaysPlusOneEveryTwoYearsCappedAtTwentyFive) {
    struct Case {
        double years;
        int base, added, total;
    };
    // Below one completed year nothing is due. From one year there are 15 base days plus one day
    // for every two years past the first, e.g. 5 years give (5 - 1) / 2 = 2 added and 17 in total.
    // The total is capped at 25 while added keeps growing: 30 years give 14 added.
    const Case cases[] = {{0, 0, 0, 0}, {0.9, 0, 0, 0}, {1, 15, 0, 15}, {2, 15, 0, 15}, {3, 15, 1, 16}, {5, 15, 2, 17}, {21, 15, 10, 25}, {30, 15, 14, 25}};
    for (const Case& c : cases) {
        const LeaveEntitlement e = AnnualLeaveEntitlement(c.years);
        EXPECT_EQ(e.base, c.base) << c.years;
        EXPECT_EQ(e.added, c.added) << c.years;
        EXPECT_EQ(e.total, c.total) << c.years;
    }
    // Zero is printed as an empty text, matching the empty cells on the Excel form.
    EXPECT_EQ(WholeOrEmpty(0), QString());
    EXPECT_EQ(WholeOrEmpty(16), QStringLiteral("16"));
}

TEST(LeaveLedger, ReferenceDateAndYearsOfService) {
    // Without the own-date flag, the reference date is 1 January of the year. With it, the
    // reference date is the hire month and day in that year. A 29 February hire falls back to 28
    // February in a non-leap year, and a missing hire date falls back to 1 January.
    EXPECT_EQ(LeaveReferenceDate(2024, QStringLiteral("2019-07-15"), false), QStringLiteral("2024-01-01"));
    EXPECT_EQ(LeaveReferenceDate(2024, QStringLiteral("2019-07-15"), true), QStringLiteral("2024-07-15"));
    EXPECT_EQ(LeaveReferenceDate(2023, QStringLiteral("2020-02-29"), true), QStringLiteral("2023-02-28"));
    EXPECT_EQ(LeaveReferenceDate(2024, QString(), true), QStringLiteral("2024-01-01"));
    // Counts whole years up to the reference date, e.g. 4 up to 2024-01-01 and 5 up to the
    // anniversary. A hire after the reference date gives 0, and so does an unreadable date.
    EXPECT_EQ(CompletedYears(QStringLiteral("2019-07-15"), QStringLiteral("2024-01-01")), 4);
    EXPECT_EQ(CompletedYears(QStringLiteral("2019-07-15"), QStringLiteral("2024-07-15")), 5);
    EXPECT_EQ(CompletedYears(QStringLiteral("2024-03-01"), QStringLiteral("2024-01-01")), 0);
    EXPECT_EQ(CompletedYears(QStringLiteral("미상"), QStringLiteral("2024-01-01")), 0);
}

TEST(LeaveLedger, CountsLeaveDaysOfThePeriodPerMonthAndLeavesOutThoseNotEmployed) {
    // E002 is hired after the period and E003 left before it, so both are dropped. E004 left
    // within the period and stays.
    const QList<LeaveEmployee> employees{
        {QStringLiteral("E001"), QStringLiteral("김철수"), QStringLiteral("2019-07-15"), QString(), 2500000},
        {QStringLiteral("E002"), QStringLiteral("이영희"), QStringLiteral("2025-02-01"), QString(), 0},                    // hired later
        {QStringLiteral("E003"), QStringLiteral("박민수"), QStringLiteral("2015-01-01"), QStringLiteral("2023-12-31"), 0}, // gone
        {QStringLiteral("E004"), QStringLiteral("최지우"), QStringLiteral("2023-06-01"), QStringLiteral("2024-03-31"), 0},
    };
    // The 2023-12-29 day lies before the period. The 2024-12-31 day counts in December.
    const QList<LeaveDay> days{{QStringLiteral("E001"), QStringLiteral("2024-01-05")},
                               {QStringLiteral("E001"), QStringLiteral("2024-01-06")},
                               {QStringLiteral("E001"), QStringLiteral("2024-12-31")},
                               {QStringLiteral("E001"), QStringLiteral("2023-12-29")}, // before the year
                               {QStringLiteral("E004"), QStringLiteral("2024-03-04")}};
    // With the common date, E001 has 4 years at 2024-01-01. taken[0] is January and taken[11] is
    // December.
    const QList<LeaveLedgerRow> common =
        BuildLeaveLedger(QStringLiteral("2024-01"), QStringLiteral("2024-12"), false, employees, days);
    ASSERT_EQ(common.size(), 2);
    EXPECT_EQ(common[0].code, QStringLiteral("E001"));
    EXPECT_EQ(common[0].gisan, QStringLiteral("2024-01-01"));
    EXPECT_EQ(common[0].years, 4);
    EXPECT_EQ(common[0].tong, 2500000);
    EXPECT_EQ(common[0].taken[0], 2);
    EXPECT_EQ(common[0].taken[11], 1);
    EXPECT_EQ(common[1].code, QStringLiteral("E004"));
    EXPECT_EQ(common[1].years, 0);
    EXPECT_EQ(common[1].taken[2], 1);

    // With own dates, E001's anniversary 2024-07-15 gives 5 years and E004's 2024-06-01 gives 1.
    const QList<LeaveLedgerRow> own =
        BuildLeaveLedger(QStringLiteral("2024-01"), QStringLiteral("2024-12"), true, employees, days);
    ASSERT_EQ(own.size(), 2);
    EXPECT_EQ(own[0].gisan, QStringLiteral("2024-07-15"));
    EXPECT_EQ(own[0].years, 5);
    EXPECT_EQ(own[1].gisan, QStringLiteral("2024-06-01"));
    EXPECT_EQ(own[1].years, 1);
}
