/*
 * Drives the two employee-document windows end to end on each backend. TfmRpt_kb_List1 writes
 * contracts or pay-structure statements for the picked employee, and TfmRpt_kb_List2 writes the
 * roster card and the employee list and builds a print request. SetUp adds eight day workers (one
 * per contract type), two shift workers, and an employee of the other company. Each test picks an
 * employee in the window's list, which moves the employee slot's current record, clicks a button,
 * and reads the copy written to the output folder. The environment captures messages and launches,
 * so tests also check that a step stays silent, asks a question, or writes nothing.
 */
#include "common/Session.h"
#include "data/DataSetSlots.h"
#include "data/TQZTable.h"
#include "documents/empout/EmpDocCommands.h"
#include "documents/empout/TfmRpt_kb_List1.h"
#include "documents/empout/TfmRpt_kb_List2.h"
#include "documents/empout/UnitEmpOut.h"
#include "employees/register/EmpRegisterData.h"
#include "employees/register/EmpRegisterHooks.h"
#include "tests/documents/empout/EmpDocumentsFixture.h"
#include "data/SlotNumbers.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTableView>

using namespace nemosa;
using namespace nemosa::test;

namespace {

class EmpDocuments : public EmpDocumentsFixture {
protected:
    void SetUp() override {
        EmpDocumentsFixture::SetUp();
        // Rows are only added when the base SetUp neither skipped the backend nor failed seeding;
        // otherwise the test body sees the same state and stops.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Day workers of every contract type; breaks on weekdays and one on Saturdays.
        const QList<QPair<QString, QString>> day = {
            {QStringLiteral("상용"), QStringLiteral("김상용")},
            {QStringLiteral("연봉"), QStringLiteral("이연봉")},
            {QStringLiteral("수습"), QStringLiteral("박수습")},
            {QStringLiteral("시용"), QStringLiteral("최시용")},
            {QStringLiteral("촉탁"), QStringLiteral("정촉탁")},
            {QStringLiteral("경비"), QStringLiteral("강경비")},
            {QStringLiteral("연소자"), QStringLiteral("조연소")},
            {QStringLiteral("단시간"), QStringLiteral("윤단시")}};
        for (int i = 0; i < day.size(); ++i) {
            // Codes are the 1-based index padded to four digits, so the day workers are 0001 to
            // 0008.
            const QString code = QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0'));
            // Odd indices are hourly and even ones monthly. Indices 0, 3 and 6 (0001, 0004, 0007)
            // get two holiday-work days a month.
            addEmployee(code, day[i].second,
                        {{QStringLiteral("knro_type2"), day[i].first},
                         {QStringLiteral("knro_type1"), i % 2 ? QStringLiteral("시급제") : QStringLiteral("월급제")},
                         {QStringLiteral("mon_hyu_ilsu"), i % 3 == 0 ? 2 : 0}});
            // Serial 002 is inserted before 001, so a contract that prints 12:00 first must be
            // ordering by serial rather than by insertion.
            addPeriod(code, QStringLiteral("상근제"), QStringLiteral("평일"), QStringLiteral("002"),
                      QStringLiteral("15:00"), QStringLiteral("15:10"), QStringLiteral("00:10"));
            addPeriod(code, QStringLiteral("상근제"), QStringLiteral("평일"), QStringLiteral("001"),
                      QStringLiteral("12:00"), QStringLiteral("12:50"), QStringLiteral("00:50"));
            addPeriod(code, QStringLiteral("상근제"), QStringLiteral("토요일"), QStringLiteral("001"),
                      QStringLiteral("11:00"), QStringLiteral("11:30"), QStringLiteral("00:30"));
        }
        // Shift workers: two shifts (상용, like the first day worker) and three shifts.
        addEmployee(QStringLiteral("0009"), QStringLiteral("장주야"),
                    {{QStringLiteral("knro_type"), QStringLiteral("2교대제")}, {QStringLiteral("knro_type1"), QStringLiteral("시급제")}, {QStringLiteral("mon_hyu_ilsu"), 4}, {QStringLiteral("td1_begin"), QString()}, {QStringLiteral("td2a_begin"), QStringLiteral("08:00")}, {QStringLiteral("td2a_end"), QStringLiteral("20:00")}, {QStringLiteral("td2b_begin"), QStringLiteral("20:00")}, {QStringLiteral("td2b_end"), QStringLiteral("08:00")}});
        addPeriod(QStringLiteral("0009"), QStringLiteral("2교대제"), QStringLiteral("주간"), QStringLiteral("001"),
                  QStringLiteral("12:00"), QStringLiteral("13:00"), QStringLiteral("01:00"));
        addPeriod(QStringLiteral("0009"), QStringLiteral("2교대제"), QStringLiteral("야간"), QStringLiteral("001"),
                  QStringLiteral("00:00"), QStringLiteral("01:00"), QStringLiteral("01:00"));
        // The three-shift worker is 촉탁 and monthly, so it also appears under that contract type
        // and among monthly statements.
        addEmployee(QStringLiteral("0010"), QStringLiteral("임삼교"),
                    {{QStringLiteral("knro_type"), QStringLiteral("3교대제")}, {QStringLiteral("knro_type2"), QStringLiteral("촉탁")}, {QStringLiteral("knro_type1"), QStringLiteral("월급제")}, {QStringLiteral("td1_begin"), QString()}, {QStringLiteral("td3a_begin"), QStringLiteral("06:00")}, {QStringLiteral("td3a_end"), QStringLiteral("14:00")}, {QStringLiteral("td3a_hyu"), QStringLiteral("00:30")}, {QStringLiteral("td3b_begin"), QStringLiteral("14:00")}, {QStringLiteral("td3b_end"), QStringLiteral("22:00")}, {QStringLiteral("td3b_hyu"), QStringLiteral("00:30")}, {QStringLiteral("td3c_begin"), QStringLiteral("22:00")}, {QStringLiteral("td3c_end"), QStringLiteral("06:00")}, {QStringLiteral("td3c_hyu"), QStringLiteral("00:30")}});
        addPeriod(QStringLiteral("0010"), QStringLiteral("3교대제"), QStringLiteral("야간"), QStringLiteral("001"),
                  QStringLiteral("02:00"), QStringLiteral("02:30"), QStringLiteral("00:30"));
        // Another company's employee never shows.
        insert(QStringLiteral("hx_emp"), {{QStringLiteral("comp_cd"), QStringLiteral("C002")},
                                          {QStringLiteral("emp_cd"), QStringLiteral("0001")},
                                          {QStringLiteral("emp_nm"), QStringLiteral("남의회사")},
                                          {QStringLiteral("knro_type1"), QStringLiteral("월급제")}});
    }

    /// Makes the row of an employee the list's current row.
    void pick(QTableView* grid, const QString& code) {
        // The row selected in the grid must become the slot's current record, and the ASSERT
        // checks that it did. ASSERT and FAIL in this void helper only leave the helper, so the
        // calling test continues.
        DataSet& ds = *AdoSets().at(slot::Emp);
        for (int r = 0; r < ds.RecordCount(); ++r)
            if (ds.TextAt(r, ds.FindField(QStringLiteral("emp_cd"))) == code) {
                grid->selectRow(r);
                ASSERT_EQ(ds.Text(QStringLiteral("emp_cd")), code);
                return;
            }
        FAIL() << "employee " << code.toStdString() << " is not listed";
    }

    // This lists the codes of every record in the employee slot, in dataset order, which reflects
    // the window's current selectors.
    QStringList listed() const {
        const DataSet& ds = *AdoSets().at(slot::Emp);
        QStringList codes;
        for (int r = 0; r < ds.RecordCount(); ++r)
            codes << ds.TextAt(r, ds.FindField(QStringLiteral("emp_cd")));
        return codes;
    }
};

} // namespace

TEST_P(EmpDocuments, DayContractsOfEveryContractType) {
    TfmRpt_kb_List1 win(QStringLiteral("근로계약서"));
    win.FormShow();
    EXPECT_EQ(win.windowTitle(), QStringLiteral("개인별근로계약서"));
    struct Case {
        const char16_t* type;
        const char* code;
        int row, start, rest, end; // schedule row and columns
        int payRow, payCol;        // pay-type cell
    };
    // A payRow of 0 marks a contract without a pay-type cell to check; every other column is the
    // 1-based cell position in that contract's sheet.
    const Case cases[] = {
        {u"상용", "0001", 18, 2, 5, 14, 29, 3},
        {u"연봉", "0002", 18, 2, 5, 14, 0, 0},
        {u"수습", "0003", 15, 3, 8, 23, 16, 11},
        {u"시용", "0004", 15, 3, 8, 23, 16, 11},
        {u"촉탁", "0005", 20, 3, 6, 15, 23, 10},
        {u"경비", "0006", 17, 3, 6, 15, 0, 0},
        {u"연소자", "0007", 14, 3, 6, 15, 19, 5},
        {u"단시간", "0008", 16, 3, 6, 15, 28, 8},
    };
    for (const Case& c : cases) {
        const QString type = QString::fromUtf16(c.type);
        SCOPED_TRACE(type.toStdString());
        win.contractTypeBox()->setCurrentText(type);
        // The employee is picked after setting the type because changing the type refilters the
        // list.
        pick(win.list(), QString::fromLatin1(c.code));
        win.btnExcelClick();
        // Each contract type has its own sheet and copy, named with the type and the suffix 0001.
        const QString file = QStringLiteral("근로계약서_%1_0001.xlsx").arg(type);
        ASSERT_TRUE(QFileInfo::exists(output(file))) << env.messages().lastText().toStdString();
        const auto sheet = read(file, QStringLiteral("근로계약서_") + type);
        // The cell map: company and employee.
        EXPECT_EQ(sheet->Read_Single(3, 1), QStringLiteral("가나상사"));
        EXPECT_EQ(sheet->Read_Single(6, 6), QStringLiteral("2026-01-02"));
        // The weekday breaks in the order of their serials; the Saturday break is not the contract's.
        EXPECT_EQ(sheet->Read_Single(c.row, c.start), QStringLiteral("09:00"));
        EXPECT_EQ(sheet->Read_Single(c.row, c.rest), QStringLiteral("12:00-12:50 15:00-15:10 "));
        EXPECT_EQ(sheet->Read_Single(c.row, c.end), QStringLiteral("18:00"));
        if (c.payRow) {
            // PayTypeText of the employee slot's current row gives the expected pay-type text.
            EXPECT_EQ(sheet->Read_Single(c.payRow, c.payCol), PayTypeText(SlotRow(slot::Emp)));
        }
    }
    // Holiday-work consent: "○" for 상용 with 2 days, "⑦" for 수습 (0 days here: none) and 시용.
    EXPECT_EQ(read(QStringLiteral("근로계약서_상용_0001.xlsx"), QStringLiteral("근로계약서_상용"))->Read_Single(26, 1),
              QStringLiteral("○ 월간 2 일 의 휴일근로를 제공함에 동의 한다"));
    EXPECT_EQ(read(QStringLiteral("근로계약서_시용_0001.xlsx"), QStringLiteral("근로계약서_시용"))->Read_Single(21, 1),
              QStringLiteral("⑦ 월간 2 일 의 휴일근로를 제공함에 동의 한다"));
    EXPECT_EQ(read(QStringLiteral("근로계약서_수습_0001.xlsx"), QStringLiteral("근로계약서_수습"))->Read_Single(21, 1),
              QString());
    // 연봉 without holiday days: neither the sentence nor the pay type.
    const auto annual = read(QStringLiteral("근로계약서_연봉_0001.xlsx"), QStringLiteral("근로계약서_연봉"));
    EXPECT_EQ(annual->Read_Single(26, 1), QString());
    EXPECT_EQ(annual->Read_Single(29, 3), QString());
    // The monthly pay of 2090000 is still written for 연봉, at K29.
    EXPECT_EQ(annual->Read_Single(29, 11), QStringLiteral("2090000"));
    EXPECT_TRUE(env.messages().texts().isEmpty()) << env.messages().lastText().toStdString();
}

TEST_P(EmpDocuments, ShiftContractsListEveryShiftWithItsBreaks) {
    TfmRpt_kb_List1 win(QStringLiteral("근로계약서"));
    win.FormShow();
    // Choosing 2교대제 narrows the list to 0009, the only two-shift worker.
    win.workTypeBox()->setCurrentText(QStringLiteral("2교대제"));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("0009")});
    pick(win.list(), QStringLiteral("0009"));
    win.btnExcelClick();
    {
        const auto s = read(QStringLiteral("근로계약서_교대_0001.xlsx"), QStringLiteral("근로계약서_교대"));
        // Row 18 is the first shift: the work type in column 2, then the shift name, start, breaks
        // and end in columns 4, 6, 9 and 14. Shift breaks end with two spaces.
        EXPECT_EQ(s->Read_Variant(18, 2, 14).value(0), QStringLiteral("2교대제"));
        EXPECT_EQ((QStringList{s->Read_Single(18, 4), s->Read_Single(18, 6), s->Read_Single(18, 9), s->Read_Single(18, 14)}),
                  (QStringList{QStringLiteral("주간"), QStringLiteral("08:00"), QStringLiteral("12:00-13:00  "),
                               QStringLiteral("20:00")}));
        // A break from midnight is printed from 24:00.
        EXPECT_EQ(s->Read_Single(19, 9), QStringLiteral("24:00-01:00  "));
        // Two shifts fill rows 18 and 19 only, so row 20 stays empty.
        EXPECT_EQ(s->Read_Single(20, 2), QString());
        // The sentence carries 0009's mon_hyu_ilsu of 4.
        EXPECT_EQ(s->Read_Single(28, 1), QStringLiteral("○ 월간 4회 휴무함에 동의 한다"));
        EXPECT_EQ(s->Read_Single(31, 3), QStringLiteral("시급제"));
        EXPECT_EQ(s->Read_Single(3, 13), QStringLiteral("장주야"));
    }
    // The three-shift contract goes to the same 교대 file, whose name does not depend on the
    // employee, so it replaces the two-shift copy.
    win.workTypeBox()->setCurrentText(QStringLiteral("3교대제"));
    pick(win.list(), QStringLiteral("0010"));
    win.btnExcelClick();
    const auto s = read(QStringLiteral("근로계약서_교대_0001.xlsx"), QStringLiteral("근로계약서_교대"));
    EXPECT_EQ((QStringList{s->Read_Single(18, 4), s->Read_Single(19, 4), s->Read_Single(20, 4)}),
              (QStringList{QStringLiteral("오전"), QStringLiteral("오후"), QStringLiteral("야간")}));
    // The morning shift has no break periods, so only the dash and the trailing spaces are
    // printed.
    EXPECT_EQ(s->Read_Single(18, 9), QStringLiteral("-  "));
    EXPECT_EQ(s->Read_Single(20, 9), QStringLiteral("02:00-02:30  "));
    // 0010 keeps the default of 0 holiday days, so the sentence cell is empty.
    EXPECT_EQ(s->Read_Single(28, 1), QString());
}

TEST_P(EmpDocuments, ContractListFiltersAndSelectors) {
    TfmRpt_kb_List1 win(QStringLiteral("근로계약서"));
    win.FormShow();
    // The contract window hides the pay-type selector and shows the contract-type selector.
    EXPECT_TRUE(win.payTypeBox()->isHidden());
    EXPECT_FALSE(win.contractTypeBox()->isHidden());
    // Day work filters by contract type alone, so the shift worker of that type is listed too.
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("0001"), QStringLiteral("0009")}));
    win.workTypeBox()->setCurrentText(QStringLiteral("2교대제"));
    // Shift work hides the contract-type selector, and going back to 상근제 shows it again.
    EXPECT_TRUE(win.contractTypeBox()->isHidden());
    win.workTypeBox()->setCurrentText(QStringLiteral("상근제"));
    EXPECT_FALSE(win.contractTypeBox()->isHidden());
    win.contractTypeBox()->setCurrentText(QStringLiteral("촉탁"));
    // 촉탁 lists the day worker 0005 and the three-shift worker 0010.
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("0005"), QStringLiteral("0010")}));

    TfmRpt_kb_List1 pay(QStringLiteral("급여체계"));
    pay.FormShow();
    EXPECT_EQ(pay.windowTitle(), QStringLiteral("개인별급여체계"));
    EXPECT_FALSE(pay.payTypeBox()->isHidden());
    EXPECT_TRUE(pay.contractTypeBox()->isHidden());
    EXPECT_TRUE(pay.workTypeBox()->isHidden());
    // The pay-structure window starts with the hourly workers: the odd-indexed day workers 0002,
    // 0004, 0006, 0008 and the shift worker 0009.
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("0002"), QStringLiteral("0004"), QStringLiteral("0006"),
                                     QStringLiteral("0008"), QStringLiteral("0009")}));
    pay.payTypeBox()->setCurrentText(QStringLiteral("월급제"));
    EXPECT_TRUE(pay.contractTypeBox()->isHidden());
    // Monthly gives the other five: 0001, 0003, 0005, 0007 and 0010.
    EXPECT_EQ(listed().size(), 5);
    EXPECT_TRUE(pay.findChild<QPushButton*>(QStringLiteral("btnPrint"))->isHidden());
}

TEST_P(EmpDocuments, StatementsOfEachPayKind) {
    // Hour formulas are stored as texts beside their totals, for example (8 * 5) * 4.345 = 173.8
    // and 8 * 4.345 = 34.76. The pay items kb01, kb08 and kb07 carry amounts.
    addPayStructure(QStringLiteral("0001"),
                    {{QStringLiteral("day_str"), QStringLiteral("(8 * 5) * 4.345")}, {QStringLiteral("day_time"), 173.8}, {QStringLiteral("ju_str"), QStringLiteral("8 * 4.345")}, {QStringLiteral("ju_time"), 34.76}, {QStringLiteral("yeon_time3"), 4}, {QStringLiteral("yeon_str3"), QStringLiteral("2 * 2")}, {QStringLiteral("yeon_time74"), 13.04}, {QStringLiteral("yeon_str74"), QStringLiteral("3 * 4.345")}, {QStringLiteral("tot_time"), 225.6}, {QStringLiteral("sikb1"), 9264.18}, {QStringLiteral("sikb2"), 10030}, {QStringLiteral("kb01"), 1610000}, {QStringLiteral("kb08"), 322000}, {QStringLiteral("kb07"), 158000}});
    // Contracted special work on Monday (two periods) and Wednesday.
    addPeriod(QStringLiteral("0001"), QStringLiteral("특근"), QStringLiteral("월"), QStringLiteral("001"),
              QStringLiteral("18:00"), QStringLiteral("19:00"), QStringLiteral("01:00"));
    addPeriod(QStringLiteral("0001"), QStringLiteral("특근"), QStringLiteral("월"), QStringLiteral("002"),
              QStringLiteral("19:00"), QStringLiteral("19:30"), QStringLiteral("00:30"));
    addPeriod(QStringLiteral("0001"), QStringLiteral("특근"), QStringLiteral("수"), QStringLiteral("001"),
              QStringLiteral("18:00"), QStringLiteral("19:30"), QStringLiteral("01:30"));
    addPayStructure(QStringLiteral("0002"), {{QStringLiteral("monkb"), 2500000}, {QStringLiteral("sikb1"), 11962}, {QStringLiteral("kb01"), 2500000}});
    addPayStructure(QStringLiteral("0004"), {{QStringLiteral("sikb1"), 10030}, {QStringLiteral("kb01"), 1743214}});
    addPayStructure(QStringLiteral("0008"), {{QStringLiteral("sikb1"), 10030}, {QStringLiteral("kb01"), 900000}});
    // 0002 becomes 연봉제 and 0006 becomes 일급제, for the last two parts of this test.
    db->exec(QStringLiteral("update hx_emp set knro_type1 = '연봉제' where emp_cd = '0002'"));
    db->exec(QStringLiteral("update hx_emp set knro_type1 = '일급제' where emp_cd = '0006'"));

    TfmRpt_kb_List1 win(QStringLiteral("급여체계"));
    win.FormShow();
    win.payTypeBox()->setCurrentText(QStringLiteral("월급제"));
    pick(win.list(), QStringLiteral("0001"));
    win.btnExcelClick();
    {
        const auto s = read(QStringLiteral("월급제급여체계_0001.xlsx"), QStringLiteral("월급제급여체계"));
        EXPECT_EQ((QStringList{s->Read_Single(2, 1), s->Read_Single(2, 14), s->Read_Single(2, 19)}),
                  (QStringList{QStringLiteral("월급제"), QStringLiteral("0001"), QStringLiteral("김상용")}));
        EXPECT_EQ(s->Read_Single(8, 5), QStringLiteral("8"));
        EXPECT_EQ(s->Read_Single(7, 20), QStringLiteral("2"));
        EXPECT_EQ(s->Read_Variant(6, 17, 21),
                  (QVariantList{QStringLiteral("1.5"), QString(), QStringLiteral("1.5"), QString(), QString()}));
        EXPECT_EQ(s->Read_Single(17, 3), QStringLiteral("연장근로3"));
        EXPECT_EQ(s->Read_Single(17, 17), QStringLiteral("4"));
        EXPECT_EQ(s->Read_Single(18, 3), QString());
        EXPECT_EQ(s->Read_Single(27, 7), QStringLiteral("3 * 4.345"));
        EXPECT_EQ(s->Read_Single(26, 2), QString()); // no night work: the label is emptied
        EXPECT_EQ(s->Read_Single(30, 10), QStringLiteral("9264.18"));
        EXPECT_EQ(s->Read_Single(30, 19), QStringLiteral("10030"));
        // The text divides the monthly payment by tot_time: 2090000 / 225.6 ≈ 9264.18, the value
        // shown in J30.
        EXPECT_EQ(s->Read_Single(30, 12), QStringLiteral("(2,090,000원  /  225.6 시간) "));
        EXPECT_EQ((QStringList{s->Read_Single(32, 2), s->Read_Single(32, 5), s->Read_Single(39, 2), s->Read_Single(39, 5)}),
                  (QStringList{QStringLiteral("기본급"), QStringLiteral("1610000"), QStringLiteral("특근수당"),
                               QStringLiteral("158000")}));
        EXPECT_EQ(s->Read_Single(34, 5), QString());
        // The statement's cell map places the company.
        EXPECT_EQ(s->Read_Single(49, 5), QStringLiteral("가나상사"));
        EXPECT_EQ(s->Read_Single(49, 16), QStringLiteral("홍길동"));
    }

    // Hourly statements carry the employee's name, so two employees keep their own copies.
    win.payTypeBox()->setCurrentText(QStringLiteral("시급제"));
    pick(win.list(), QStringLiteral("0004"));
    win.btnExcelClick();
    pick(win.list(), QStringLiteral("0008"));
    win.btnExcelClick();
    // Hourly copies are named after the employee, so both files exist side by side.
    EXPECT_EQ(read(QStringLiteral("시급제급여체계_최시용.xlsx"), QStringLiteral("시급제급여체계"))->Read_Single(32, 5),
              QStringLiteral("1743214"));
    EXPECT_EQ(read(QStringLiteral("시급제급여체계_윤단시.xlsx"), QStringLiteral("시급제급여체계"))->Read_Single(2, 1),
              QStringLiteral("시급제"));

    win.payTypeBox()->setCurrentText(QStringLiteral("연봉제"));
    pick(win.list(), QStringLiteral("0002"));
    win.btnExcelClick();
    {
        const auto s = read(QStringLiteral("연봉제급여체계_0001.xlsx"), QStringLiteral("연봉제급여체계"));
        // The annual statement shows monkb 2500000 and sikb1 11962 in row 30.
        EXPECT_EQ(s->Read_Single(30, 10), QStringLiteral("2500000"));
        EXPECT_EQ(s->Read_Single(30, 20), QStringLiteral("11962"));
    }

    // 일급제: no document and no message.
    win.payTypeBox()->setCurrentText(QStringLiteral("일급제"));
    pick(win.list(), QStringLiteral("0006"));
    // Counting files before and after the click shows that the click wrote nothing.
    const int files = QDir(outputFolder).entryList(QDir::Files).size();
    win.btnExcelClick();
    EXPECT_EQ(QDir(outputFolder).entryList(QDir::Files).size(), files);
    EXPECT_TRUE(env.messages().texts().isEmpty()) << env.messages().lastText().toStdString();
}

TEST_P(EmpDocuments, MonthlyStatementRefusesHandEnteredHoursButNotShiftWorkers) {
    // 0010's hours are given per shift: day_str/day_time for the first line and day_str3/day_time3
    // for the night line.
    addPayStructure(QStringLiteral("0010"), {{QStringLiteral("day_str"), QStringLiteral("오전식")},
                                             {QStringLiteral("day_time"), 60},
                                             {QStringLiteral("day_str3"), QStringLiteral("야간식")},
                                             {QStringLiteral("day_time3"), 58}});
    // isauto NO on 0005 is the hand-entered-hours case; its statement is refused with exactly one
    // message and no file.
    db->exec(QStringLiteral("update hx_emp set isauto = 'NO' where emp_cd = '0005'"));
    TfmRpt_kb_List1 win(QStringLiteral("급여체계"));
    win.FormShow();
    win.payTypeBox()->setCurrentText(QStringLiteral("월급제"));
    pick(win.list(), QStringLiteral("0005"));
    win.btnExcelClick();
    EXPECT_EQ(env.messages().texts(), QStringList{QStringLiteral("근로시간을 강제입력한경우에는 출력되지 않습니다.")});
    EXPECT_FALSE(QFileInfo::exists(output(QStringLiteral("월급제급여체계_0001.xlsx"))));

    // A monthly three-shift worker has no day-work start time and still gets the statement.
    env.messages().clear();
    pick(win.list(), QStringLiteral("0010"));
    win.btnExcelClick();
    EXPECT_TRUE(env.messages().texts().isEmpty()) << env.messages().lastText().toStdString();
    const auto s = read(QStringLiteral("월급제급여체계_0001.xlsx"), QStringLiteral("월급제급여체계"));
    // Shift headings replace the day-work ones, and 7.5 is the 06:00-14:00 shift minus its
    // 30-minute break.
    EXPECT_EQ((QStringList{s->Read_Single(4, 5), s->Read_Single(4, 9), s->Read_Single(4, 13), s->Read_Single(8, 13)}),
              (QStringList{QStringLiteral("오전"), QStringLiteral("오후"), QStringLiteral("야간"), QStringLiteral("7.5")}));
    EXPECT_EQ(s->Read_Single(13, 7), QStringLiteral("야간식"));
    EXPECT_EQ(s->Read_Single(13, 17), QStringLiteral("58"));
}

TEST_P(EmpDocuments, MissingOutputFolderIsOfferedTwiceForAStatement) {
    // This is checked first so that removeRecursively can only delete the test's own folder.
    ASSERT_TRUE(outputFolder.endsWith(QStringLiteral("/가나상사/출력자료/")));
    QDir(outputFolder).removeRecursively();
    TfmRpt_kb_List1 win(QStringLiteral("급여체계"));
    win.FormShow();
    win.payTypeBox()->setCurrentText(QStringLiteral("월급제"));
    pick(win.list(), QStringLiteral("0001"));
    // Answers are consumed in order: the first question gets No and the repeated one Yes, after
    // which the folder is created and the statement saved.
    env.messages().answer(MsgButton::No);
    env.messages().answer(MsgButton::Yes);
    win.btnExcelClick();
    const QString question = QStringLiteral("excel을 생성할 디렉토리가 없습니다.생성할까요?");
    EXPECT_EQ(env.messages().texts(), (QStringList{question, question}));
    EXPECT_TRUE(QFileInfo::exists(output(QStringLiteral("월급제급여체계_0001.xlsx"))));
}

TEST_P(EmpDocuments, RosterCardListAndPrintRequest) {
    // Employees 0011 to 0045 bring the list to 45, so the last one lands at row 49 (row 5 plus
    // 44).
    for (int i = 11; i <= 45; ++i)
        addEmployee(QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("사원%1").arg(i),
                    {{QStringLiteral("payment"), 2000000 + i}, {QStringLiteral("jumin"), QStringLiteral("0101013000000")}});
    // 0003 gets the extra columns the card prints: dependants, a qualification and a leave date.
    db->exec(QStringLiteral("update hx_emp set buyang = '3', his_ja = '지게차 운전기능사', tae_taejik_dt = '2026-06-30' "
                            "where comp_cd = 'C001' and emp_cd = '0003'"));
    TfmRpt_kb_List2 win;
    win.FormShow();
    EXPECT_EQ(win.windowTitle(), QStringLiteral("근로자명부"));
    EXPECT_FALSE(win.findChild<QPushButton*>(QStringLiteral("btnExcel"))->isHidden());
    EXPECT_FALSE(win.findChild<QPushButton*>(QStringLiteral("SpeedButton1"))->isHidden());
    EXPECT_EQ(listed().size(), 45);

    pick(win.list(), QStringLiteral("0003"));
    win.btnExcelClick();
    {
        const auto card = read(QStringLiteral("근로자명부_0001.xlsx"), QStringLiteral("근로자명부"));
        EXPECT_EQ(card->Read_Single(3, 3), QStringLiteral("박수습"));
        EXPECT_EQ(card->Read_Single(5, 3), QStringLiteral("3"));
        EXPECT_EQ(card->Read_Single(9, 3), QStringLiteral("지게차 운전기능사"));
        // The contract period prints as start and end dates joined by a dash.
        EXPECT_EQ(card->Read_Single(16, 5), QStringLiteral("2026-01-02-2026-12-31"));
        EXPECT_EQ(card->Read_Single(19, 8), QStringLiteral("2026-06-30"));
    }

    win.SpeedButton1Click();
    {
        const auto list = read(QStringLiteral("사원명부_0001.xlsx"), QStringLiteral("사원명부"));
        EXPECT_EQ(list->Read_Single(2, 1), QStringLiteral("가나상사"));
        // Row 5 is the first employee: number, name, jumin, address and hire date.
        EXPECT_EQ(list->Read_Variant(5, 1, 5),
                  (QVariantList{QStringLiteral("1"), QStringLiteral("김상용"), QStringLiteral("900101-1234567"),
                                QStringLiteral("서울시 종로구 1"), QStringLiteral("2026-01-02")}));
        // 0003, the third employee, is on row 7 and shows its leave date; 0004 on row 8 is hourly.
        EXPECT_EQ(list->Read_Single(7, 6), QStringLiteral("2026-06-30"));
        EXPECT_EQ(list->Read_Single(8, 9), QStringLiteral("시급제"));
        EXPECT_EQ(list->Read_Single(49, 1), QStringLiteral("45"));
        EXPECT_EQ(list->Read_Single(49, 2), QStringLiteral("사원45"));
        EXPECT_EQ(list->Read_Single(49, 3), QStringLiteral("0101013000000"));
        EXPECT_EQ(list->Read_Single(49, 10), QStringLiteral("2000045"));
        EXPECT_EQ(list->Read_Single(49, 13), QStringLiteral("생산"));
        EXPECT_EQ(list->Read_Single(50, 1), QString());
    }
    // The empty rows below the list are gone: the sheet ends with the last employee.
    xlsx::Workbook book;
    ASSERT_TRUE(book.open(output(QStringLiteral("사원명부_0001.xlsx"))));
    EXPECT_LT(book.sheet(QStringLiteral("사원명부"))->rows().rbegin()->first, 60);

    // The queued No answers the question the print step asks. The request joins the report, the
    // format, the company code and the company name with ^, and is passed as the launch's only
    // argument.
    env.messages().answer(MsgButton::No);
    win.btnPrintClick();
    EXPECT_EQ(win.lastRequest(), QStringLiteral("RptEMPList1.rpt^PDF^C001^가나상사"));
    ASSERT_FALSE(env.launcher().calls().isEmpty());
    EXPECT_EQ(env.launcher().calls().last().arguments, QStringList{win.lastRequest()});
}

TEST_P(EmpDocuments, RegisterPrintsTheStatementThroughItsHook) {
    addPayStructure(QStringLiteral("0004"), {{QStringLiteral("sikb1"), 10030}, {QStringLiteral("kb01"), 1743214}});
    // The pay-item slot is opened first, and slot 75 then holds 0004's print query; the hook
    // writes the hourly statement named after that employee.
    GlobalTable().IsOpen_Data(slot::PayItem, QStringLiteral("select * from hx_payitem where comp_cd = 'C001'"));
    GlobalTable().IsOpen_Data(75, emp::PayStructurePrintSql(QStringLiteral("C001"), QStringLiteral("0004")));
    RegisterHooks().printPayStructure(*AdoSets().at(75), QStringLiteral("시급제"));
    const auto s = read(QStringLiteral("시급제급여체계_최시용.xlsx"), QStringLiteral("시급제급여체계"));
    EXPECT_EQ(s->Read_Single(2, 1), QStringLiteral("시급제"));
    EXPECT_EQ(s->Read_Single(2, 19), QStringLiteral("최시용"));
    EXPECT_EQ(s->Read_Single(32, 2), QStringLiteral("기본급"));
    EXPECT_EQ(s->Read_Single(32, 5), QStringLiteral("1743214"));
    EXPECT_EQ(s->Read_Single(49, 5), QStringLiteral("가나상사"));
}

// Every test runs once per backend, with BackendName naming the instances; a backend that is not
// available is skipped by the fixture.
INSTANTIATE_TEST_SUITE_P(Backends, EmpDocuments, ::testing::Values(schema::Backend::Sqlite, schema::Backend::Postgres),
                         BackendName);
