/*
 * Unit tests of the employee rules, with no window or database. They cover the forced-hours split
 * of contracted pay into base, weekly-holiday and overtime pay, the minimum-wage warning, and the
 * hourly wage worked out from an annual salary. They also cover the reading of time, date and
 * number boxes, and the reading of an import worksheet into rows and messages. The import tests
 * build a StringGrid in the worksheet's layout and check which rows are taken and how each refused
 * row is named by sheet row and heading.
 */
#include "common/Errors.h"
#include "employees/register/EmpImportRows.h"
#include "employees/register/EmpRules.h"

#include <gtest/gtest.h>

using namespace nemosa;
using namespace nemosa::emp;

namespace {

// Only the payment and hour slot 1, the base hours, are set.
ForcedHoursInput Pay(double payment, double baseHours) {
    ForcedHoursInput in;
    in.payment = payment;
    in.hours[1] = baseHours;
    return in;
}

} // namespace

TEST(ForcedHours, BaseHoursGiveHourlyWageAndBasePay) {
    // 2,090,000 / 209 = 10,000 an hour, and with no other items base pay is the whole payment.
    const ForcedHoursResult r = ComputeForcedHours(Pay(2090000, 209));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.appliedHours, 209);
    EXPECT_EQ(r.hourly, 10000);
    EXPECT_EQ(r.kb01, 2090000);
}

TEST(ForcedHours, FlaggedAllowancesComeOutOfBasePay) {
    ForcedHoursInput in = Pay(2090000, 209);
    // Only flagged amounts in counted slots come off base pay: 2,090,000 − 100,000 = 1,990,000,
    // while slots 10 and 15 change nothing.
    in.amounts[9] = 100000;
    in.isCh[9] = true;
    in.amounts[10] = 50000; // not flagged: stays on top
    in.amounts[15] = 70000; // slot 15 has no flag at all
    in.isCh[15] = true;
    EXPECT_EQ(ComputeForcedHours(in).kb01, 1990000);
}

TEST(ForcedHours, HourItemsAtTheHourlyWageAndBasePayTakesTheRest) {
    ForcedHoursInput in = Pay(2500000, 174);
    in.hours[8] = 35;   // weekly holiday
    in.hours[2] = 10.5; // overtime
    in.hours[5] = 100;  // slot 5 and slots 9..16 do not count
    in.hours[9] = 100;
    const ForcedHoursResult r = ComputeForcedHours(in);
    ASSERT_TRUE(r.ok);
    // Applied hours are 174 + 35 + 10.5 = 219.5; the 100 hours in slots 5 and 9 are ignored.
    EXPECT_EQ(r.appliedHours, 219.5);
    EXPECT_EQ(r.hourly, 11390); // 2,500,000 / 219.5 = 11389.5 -> 11390 (half to even)
    // 35 × 11,390 = 398,650 of weekly-holiday pay.
    EXPECT_EQ(r.kb08, 35 * 11390);
    EXPECT_EQ(r.kb02, 119595); // 10.5 * 11390 = 119,595
    // Base pay takes what is left: 2,500,000 − 398,650 − 119,595 = 1,981,755.
    EXPECT_EQ(r.kb01 + r.kb02 + r.kb08, 2500000);
}

TEST(ForcedHours, OneHourOrLessIsNoInput) {
    // Base hours must be above 1: 1 and 0 are refused, and 1.5 is taken.
    EXPECT_FALSE(ComputeForcedHours(Pay(2090000, 1)).ok);
    EXPECT_FALSE(ComputeForcedHours(Pay(2090000, 0)).ok);
    EXPECT_TRUE(ComputeForcedHours(Pay(2090000, 1.5)).ok);
}

TEST(MinimumWage, WarnsBelowTheWageInForceWithBasePay) {
    // The arguments are name, hourly wage, base pay and wage in force. 10,319 an hour is below
    // 10,320 and warns; the base pays are the hourly wage × 209 (10,319 × 209 = 2,156,671).
    EXPECT_EQ(MinimumWageWarning(QStringLiteral("홍길동"), 10319, 2156671, 10320).value_or(QString()),
              QStringLiteral("홍길동님은 산정시급이 최저임금 이하입니다."));
    // An equal wage, a zero base pay or a zero wage in force gives no warning.
    EXPECT_FALSE(MinimumWageWarning(QStringLiteral("홍길동"), 10320, 2156880, 10320).has_value());
    EXPECT_FALSE(MinimumWageWarning(QStringLiteral("홍길동"), 5000, 0, 10320).has_value());
    EXPECT_FALSE(MinimumWageWarning(QStringLiteral("홍길동"), 5000, 1045000, 0).has_value()); // none stored
}

TEST(ComputedWage, AnnualSalaryUsesStoredHours) {
    // 31,200,000 / 12 = 2,600,000; / Round(208.6) = 209 -> 12,440.19 -> 12,440
    EXPECT_EQ(ComputedHourlyWage(QStringLiteral("연봉제"), QStringLiteral("1/12"), 31200000, 9999, 208.6), 12440);
    // With stored hours of 0, or for 월급제, the hourly wage passed in (9999) comes back unchanged.
    EXPECT_EQ(ComputedHourlyWage(QStringLiteral("연봉제"), QStringLiteral("1/12"), 31200000, 9999, 0), 9999);
    EXPECT_EQ(ComputedHourlyWage(QStringLiteral("월급제"), QStringLiteral("1/12"), 31200000, 9999, 209), 9999);
}

TEST(Boxes, TimeTexts) {
    struct Case {
        const char* typed;
        const char* kept;
        bool warned;
    };
    // Empty reads as 00:00 without a warning, and one or two digits are an hour (7 → 07:00). 24,
    // three digits, 25:99, letters and a one-digit minute are reset to 00:00 with the warning.
    const Case cases[] = {{"", "00:00", false}, {"7", "07:00", false}, {"18", "18:00", false}, {"09:30", "09:30", false}, {"24", "00:00", true}, {"930", "00:00", true}, {"25:99", "00:00", true}, {"ab", "00:00", true}, {"9:3", "00:00", true}};
    for (const Case& c : cases) {
        QString message;
        EXPECT_EQ(TimeBoxText(QString::fromUtf8(c.typed), &message), QString::fromUtf8(c.kept)) << c.typed;
        EXPECT_EQ(message.isEmpty(), !c.warned) << c.typed;
        if (c.warned) {
            EXPECT_EQ(message, QStringLiteral(" 형태를 08:00  방식으로 입력바랍니다."));
        }
    }
}

TEST(Boxes, DatesAndNumbersNameTheirField) {
    // Empty passes; 2024-02-29 exists in a leap year but 2023-02-29 does not, and slashes fail the
    // format check. Each message starts with the field's name.
    EXPECT_TRUE(DateBoxError(QString(), QStringLiteral("입사일")).isEmpty());
    EXPECT_TRUE(DateBoxError(QStringLiteral("2024-02-29"), QStringLiteral("입사일")).isEmpty());
    EXPECT_EQ(DateBoxError(QStringLiteral("2023-02-29"), QStringLiteral("입사일")),
              QStringLiteral("입사일: '2023-02-29'은(는) 없는 날짜입니다."));
    EXPECT_EQ(DateBoxError(QStringLiteral("2023/02/01"), QStringLiteral("입사일")),
              QStringLiteral("입사일: 2010-01-01 형식으로입력바랍니다. "));
    // A 퇴직일 before the 입사일 is named with both dates, and the same day passes.
    EXPECT_EQ(DateOrderError(QStringLiteral("2024-03-01"), QStringLiteral("2024-02-28"), QStringLiteral("퇴직일")),
              QStringLiteral("퇴직일(2024-02-28)이 입사일(2024-03-01)보다 앞섭니다."));
    EXPECT_TRUE(DateOrderError(QStringLiteral("2024-03-01"), QStringLiteral("2024-03-01"), QStringLiteral("퇴직일")).isEmpty());
    // Separators are dropped and a blank box counts as 0. Anything else that is not a number
    // throws InputError naming the field and the text.
    EXPECT_EQ(NumberFromBox(QStringLiteral("2,090,000"), QStringLiteral("책정급여")), 2090000);
    EXPECT_EQ(NumberFromBox(QStringLiteral(" "), QStringLiteral("책정급여")), 0);
    try {
        NumberFromBox(QStringLiteral("2시간"), QStringLiteral("적용야간근로시간수"));
        FAIL() << "no error";
    } catch (const InputError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("적용야간근로시간수: '2시간'은(는) 올바른 숫자가 아닙니다."));
    }
}

namespace {

// A grid as the reader fills it from worksheet row 3: headings in grid row 2 (columns B..U).
StringGrid SheetGrid(const QList<QStringList>& employees) {
    // Headings go in grid row 2 from column 1 in ImportHeadings order, with "순번" in column 0, and
    // employees start at grid row 3. A grid row is reported as the sheet row one higher (grid row
    // 3 → sheet row 4).
    StringGrid g;
    const QStringList heads = ImportHeadings();
    for (int c = 0; c < heads.size(); ++c)
        g.setCell(c + 1, 2, heads[c]);
    g.setCell(0, 2, QStringLiteral("순번"));
    for (int r = 0; r < employees.size(); ++r)
        for (int c = 0; c < employees[r].size(); ++c)
            g.setCell(c + 1, r + 3, employees[r][c]);
    return g;
}

// Twenty values in heading order; the tests change index 5 (근로형태), 9 (책정급여), 11 (입사일) and 15
// (부양가족).
QStringList Person(const QString& name, const QString& jumin, const QString& pay, const QString& entry) {
    return {name, jumin, QStringLiteral("서울"), QStringLiteral("사원"), QStringLiteral("010-1"),
            QStringLiteral("상근제"), QStringLiteral("yes"), QStringLiteral("상용"), QStringLiteral("월급제"), pay,
            QStringLiteral("12분의1"), entry, QString(), QString(), QString(), QStringLiteral("2"),
            QStringLiteral("국민"), QStringLiteral("123-45"), QStringLiteral("생산"), QStringLiteral("조립")};
}

} // namespace

TEST(ImportSheet, GoodRowsTakenBadRowsNamedWithRowAndHeading) {
    const StringGrid g = SheetGrid({Person(QStringLiteral("김철수"), QStringLiteral("900101-1234567"),
                                           QStringLiteral("2,090,000"), QStringLiteral("2024-01-02")),
                                    Person(QStringLiteral("이영희"), QStringLiteral("920202-2345678"), QStringLiteral("abc"),
                                           QStringLiteral("2024-01-02")),
                                    {},
                                    Person(QStringLiteral("박민수"), QStringLiteral("880303-1"), QStringLiteral("2000000"),
                                           QStringLiteral("2024-02-30")),
                                    Person(QStringLiteral("최지은"), QStringLiteral("950505-2456789"),
                                           QStringLiteral("1800000"), QString())});
    // Sheet rows 5 and 7 are refused because "abc" is no number and 2024-02-30 is no date. The
    // empty sheet row 6 is skipped without a message, and an empty 입사일 is accepted.
    const ImportSheet s = ReadImportSheet(g);
    EXPECT_TRUE(s.fatal.isEmpty());
    ASSERT_EQ(s.rows.size(), 2);
    EXPECT_EQ(s.rows[0].sheetRow, 4);
    EXPECT_EQ(s.rows[0].values.value(QStringLiteral("emp_nm")).toString(), QStringLiteral("김철수"));
    EXPECT_EQ(s.rows[0].values.value(QStringLiteral("payment")).toDouble(), 2090000);
    EXPECT_EQ(s.rows[0].values.value(QStringLiteral("knro_type3")).toString(), QStringLiteral("1/12"));
    // "yes" becomes "YES" and "12분의1" becomes "1/12". Of the two rows taken, the one whose seventh
    // digit is 1 gets 남 and the one whose seventh digit is 2 gets 여.
    EXPECT_EQ(s.rows[0].values.value(QStringLiteral("IsJa")).toString(), QStringLiteral("YES"));
    EXPECT_EQ(s.rows[0].values.value(QStringLiteral("issex")).toString(), QStringLiteral("남"));
    EXPECT_EQ(s.rows[1].values.value(QStringLiteral("emp_nm")).toString(), QStringLiteral("최지은"));
    EXPECT_EQ(s.rows[1].values.value(QStringLiteral("issex")).toString(), QStringLiteral("여"));
    EXPECT_EQ(s.errors, (QStringList{QStringLiteral("5행 책정급여: 'abc'은(는) 올바른 숫자가 아닙니다."),
                                     QStringLiteral("7행 입사일: '2024-02-30'은(는) 없는 날짜입니다.")}));
}

TEST(ImportSheet, WrongChoicesAndMissingNames) {
    // Sheet rows 4, 5 and 6 each fail one check: no name, a work type not among the three, and
    // dependents outside 1 to 6.
    QStringList noName = Person(QString(), QString(), QStringLiteral("1"), QString());
    QStringList badType = Person(QStringLiteral("가"), QString(), QStringLiteral("1"), QString());
    badType[5] = QStringLiteral("4교대제");
    QStringList badKids = Person(QStringLiteral("나"), QString(), QStringLiteral("1"), QString());
    badKids[15] = QStringLiteral("9");
    const ImportSheet s = ReadImportSheet(SheetGrid({noName, badType, badKids}));
    EXPECT_TRUE(s.rows.isEmpty());
    EXPECT_EQ(s.errors, (QStringList{QStringLiteral("4행 성명: 비어 있습니다."),
                                     QStringLiteral("5행 근로형태: '4교대제'은(는) 상근제/2교대제/3교대제 중 하나가 아닙니다."),
                                     QStringLiteral("6행 부양가족: '9'은(는) 1에서 6 사이가 아닙니다.")}));
}

TEST(ImportSheet, FiguresOutOfRangeAreRefusedAndControlCharactersDropped) {
    // The bell, escape and U+FFFE characters are dropped from the name, while 1e308, inf and 10^18
    // are all refused as numbers.
    const QStringList ring = Person(QStringLiteral("홍\a길\x1b동\uFFFE"), QString(), QStringLiteral("2090000"), QString());
    const ImportSheet s = ReadImportSheet(SheetGrid({
        ring,
        Person(QStringLiteral("가"), QString(), QStringLiteral("1e308"), QString()),
        Person(QStringLiteral("나"), QString(), QStringLiteral("inf"), QString()),
        Person(QStringLiteral("다"), QString(), QStringLiteral("1,000,000,000,000,000"), QString()),
    }));
    ASSERT_EQ(s.rows.size(), 1);
    EXPECT_EQ(s.rows[0].values.value(QStringLiteral("emp_nm")).toString(), QStringLiteral("홍길동"));
    EXPECT_EQ(s.errors, (QStringList{QStringLiteral("5행 책정급여: '1e308'은(는) 올바른 숫자가 아닙니다."),
                                     QStringLiteral("6행 책정급여: 'inf'은(는) 올바른 숫자가 아닙니다."),
                                     QStringLiteral("7행 책정급여: '1,000,000,000,000,000'은(는) 올바른 숫자가 아닙니다.")}));
}

TEST(ImportSheet, MissingColumnsStopEverything) {
    StringGrid g = SheetGrid({Person(QStringLiteral("김철수"), QString(), QStringLiteral("1"), QString())});
    // Heading column 10 (책정급여) is blanked and column 12 is renamed, so 입사일 is missing. Both are
    // listed in the one fatal message and no row is read.
    g.setCell(10, 2, QString()); // 책정급여 heading gone
    g.setCell(12, 2, QStringLiteral("입사"));
    const ImportSheet s = ReadImportSheet(g);
    EXPECT_TRUE(s.rows.isEmpty());
    EXPECT_EQ(s.fatal, QStringLiteral("입력자료의 3행에 다음 열 제목이 없습니다: 책정급여, 입사일\n"
                                      "입력자료2010 양식의 \"자료입력\" 시트를 사용하세요."));
}
