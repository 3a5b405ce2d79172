/*
 * Drives the pay ledger window over fixture pay rows. It covers the row-total check that withholds
 * printing, the print marks turned into an exclusion list and the request sent to the report
 * program. It also covers requerying on a month or pay type change, and three Excel forms that are
 * filled and reopened to read cells. open sets the session's period before show, because showing
 * loads the rows. cell reopens one sheet of a written workbook.
 */
#include "common/Session.h"
#include "documents/TQZReadExcel.h"
#include "documents/payreports/ui/TfmRpt_Pay_List1.h"
#include "tests/documents/payreports/PayReportsFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

using namespace nemosa;
using namespace nemosa::test;

namespace {

class PayLedgerWindowTest : public ::testing::Test {
protected:
    // Opens the window on year/month and reads the rows.
    void open(TfmRpt_Pay_List1& w, const QString& year, const QString& month) {
        Session().WorkYear = year;
        Session().WorkMonth = month;
        w.show();
    }
    // Reopens the filled copy of an Excel form.
    QString cell(const QString& book, const QString& sheet, int row, int col) {
        TQZReadExcel r;
        // Returns a marker text instead of failing, so a comparison shows that the workbook could
        // not be opened.
        if (!r.Create(sheet, 1, book))
            return QStringLiteral("<not opened>");
        return r.Read_Single(row, col);
    }

    PayReportsFixture f;
};

} // namespace

TEST_F(PayLedgerWindowTest, WithholdsPrintingWhileARowsTotalsDoNotMatch) {
    QList<PayFixtureRow> rows = PayReportsFixture::Employees(3);
    rows[1].kbhapDelta = 1;      // one won off: reported
    rows[2].kbhapDelta = 0.0005; // rounding noise: passes
    // Num keeps two decimals, so E003's 0.0005 is already gone from the stored kbhap.
    f.addPayRows(rows, QStringLiteral("2024"), QStringLiteral("01"));
    TfmRpt_Pay_List1 w;
    open(w, QStringLiteral("2024"), QStringLiteral("01"));
    EXPECT_EQ(w.model().rowCount(), 3);
    // Only E002 is reported: its stored 2400003 against the computed 2000002 + 400000 = 2400002.
    ASSERT_EQ(f.env.messages().texts().size(), 1) << f.env.messages().texts().join(u'/').toStdString();
    EXPECT_EQ(f.env.messages().texts()[0],
              QStringLiteral("급여 데이터 불일치 감지: 사원2\r\n계산된 급여금액 차이: 2400002 <> 2400003\r\n"
                             "급여등록에서 데이터를 수정한 후 다시 출력바랍니다!"));
    EXPECT_TRUE(w.btnPrint()->isHidden());

    // Once the stored total matches, a new query adds no message and both buttons are shown again.
    f.db.exec(QStringLiteral("update hx_pay set kbhap = 2400002 where emp_cd = 'E002'"));
    w.btnActClick();
    EXPECT_EQ(f.env.messages().texts().size(), 1);
    EXPECT_FALSE(w.btnPrint()->isHidden());
    EXPECT_FALSE(w.btnExcel()->isHidden());
}

TEST_F(PayLedgerWindowTest, PrintSelectionAndRequestTextForJanuaryPaidInTheFollowingMonth) {
    f.addPayRows(PayReportsFixture::Employees(3), QStringLiteral("2024"), QStringLiteral("01"));
    TfmRpt_Pay_List1 w;
    open(w, QStringLiteral("2024"), QStringLiteral("01"));
    // The fixture marks every row 'Yes', so the exclusion list starts empty.
    EXPECT_EQ(w.Proc_FitData(), QString());

    // Clearing cPrint and handling the click sets every row's IsPrint to 'no', so all three codes
    // are excluded.
    w.cPrint()->setChecked(false);
    w.cPrintClick();
    EXPECT_EQ(w.Proc_FitData(), QStringLiteral("E001,E002,E003,"));
    EXPECT_EQ(w.model().dataSet()->Text(QStringLiteral("IsPrint")), QStringLiteral("no"));
    w.cPrint()->setChecked(true);
    w.cPrintClick();
    EXPECT_EQ(w.Proc_FitData(), QString());
    // One row unmarked by a click on its mark.
    w.grid()->clicked(w.model().index(1, 0));
    // Only the clicked row's mark is cleared.
    EXPECT_EQ(w.Proc_FitData(), QStringLiteral("E002,"));

    f.env.messages().answer(MsgButton::Yes); // EXCEL
    w.btnPrintClick();
    // The request has the form file^output^parameters^company name, and the launcher gets it as
    // its only argument. type3 '1' dates January pay 2023-12-25.
    const QString expected = QStringLiteral("RptPayList1.rpt^EXCEL^C001;2024;01;급여;전체;2023-12-25;E002,^가나상사");
    EXPECT_EQ(w.lastRequest(), expected);
    ASSERT_EQ(f.env.launcher().calls().size(), 1);
    EXPECT_EQ(f.env.launcher().calls()[0].arguments, QStringList{expected});

    // The output question closed without a choice starts nothing.
    f.env.messages().answer(MsgButton::None);
    w.btnPrintClick();
    EXPECT_EQ(f.env.launcher().calls().size(), 1);
}

TEST_F(PayLedgerWindowTest, PayTypeFilterAndMonthChangeRequery) {
    QList<PayFixtureRow> rows = PayReportsFixture::Employees(3);
    rows[0].payType = QStringLiteral("시급제");
    f.addPayRows(rows, QStringLiteral("2024"), QStringLiteral("02"));
    TfmRpt_Pay_List1 w;
    open(w, QStringLiteral("2024"), QStringLiteral("01"));
    // The rows are in February, so January shows none.
    EXPECT_EQ(w.model().rowCount(), 0);
    w.eMonth()->setCurrentText(QStringLiteral("02")); // the month change runs the query
    EXPECT_EQ(w.model().rowCount(), 3);
    // The pay type filter takes effect only after btnActClick requeries. Only E001 has that pay
    // type.
    w.eDiv2()->setCurrentText(QStringLiteral("시급제"));
    w.btnActClick();
    ASSERT_EQ(w.model().rowCount(), 1);
    EXPECT_EQ(w.model().dataSet()->Text(QStringLiteral("emp_cd")), QStringLiteral("E001"));
    // Closing the window writes the chosen month back to the session.
    w.close();
    EXPECT_EQ(Session().WorkMonth, QStringLiteral("02"));
}

// Form 1 filled for 300 employees (the template's whole data area) and reopened.
TEST_F(PayLedgerWindowTest, Form1ForThreeHundredEmployeesFillsTheWholeAreaAndTotalsBelow) {
    // Each employee takes a four-row block starting at row 10, so employee n starts at 10 + 4 × (n
    // - 1). The 300th starts at 1206 and the totals block at 1210.
    f.addPayRows(PayReportsFixture::Employees(300), QStringLiteral("2024"), QStringLiteral("12"));
    TfmRpt_Pay_List1 w;
    open(w, QStringLiteral("2024"), QStringLiteral("12"));
    w.MenuItem1Click();
    ASSERT_FALSE(w.lastWorkbook().isEmpty()) << f.env.messages().texts().join(u'/').toStdString();
    TQZReadExcel r;
    ASSERT_TRUE(r.Create(QStringLiteral("임금대장"), 1, w.lastWorkbook()));
    EXPECT_EQ(r.Read_Single(1, 1), QStringLiteral("2024년12월 분 임금대장"));
    EXPECT_EQ(r.Read_Single(3, 1), QStringLiteral("가나상사"));
    EXPECT_EQ(r.Read_Single(3, 13), QStringLiteral("급여지급일:2025년1월25일"));
    EXPECT_EQ(r.Read_Single(6, 9), QStringLiteral("기본급"));
    EXPECT_EQ(r.Read_Single(6, 10), QStringLiteral("주휴수당"));
    EXPECT_EQ(r.Read_Single(6, 14), QStringLiteral("소득세"));
    EXPECT_EQ(r.Read_Single(7, 15), QStringLiteral("고용보험"));
    // The first employee's block, rows 10..13.
    EXPECT_EQ(r.Read_Single(10, 1), QStringLiteral("1"));
    EXPECT_EQ(r.Read_Single(10, 2), QStringLiteral("사원1"));
    EXPECT_EQ(r.Read_Single(10, 3), QStringLiteral("월급제"));
    EXPECT_EQ(r.Read_Single(13, 5), QStringLiteral("900101-1234567"));
    EXPECT_EQ(r.Read_Single(10, 9), QStringLiteral("2000001"));
    EXPECT_EQ(r.Read_Single(10, 13), QStringLiteral("2400001")); // S
    EXPECT_EQ(r.Read_Single(10, 18), QStringLiteral("61200"));   // D = 30000 + 19200 + 5000 + 7000
    EXPECT_EQ(r.Read_Single(10, 19), QStringLiteral("2338801")); // S - D
    // The last employee fills the last block; the totals block follows it.
    EXPECT_EQ(r.Read_Single(1206, 1), QStringLiteral("300"));
    EXPECT_EQ(r.Read_Single(1206, 2), QStringLiteral("사원300"));
    EXPECT_TRUE(r.Read_Single(1210, 1).startsWith(QStringLiteral("합")));
    // kb01 sums 2000000 + i over i = 1..300. The second check ties the expected text to this
    // formula.
    const double kb01Total = 300 * 2000000.0 + 300 * 301 / 2;
    EXPECT_EQ(r.Read_Single(1210, 9), QStringLiteral("600045150"));
    EXPECT_EQ(kb01Total, 600045150.0);
    EXPECT_EQ(r.Read_Single(1210, 13), QStringLiteral("720045150")); // + 300 × 400000 weekly-holiday pay
    // Deductions total 300 × 61200 = 18360000, and the net is 720045150 - 18360000 = 701685150.
    EXPECT_EQ(r.Read_Single(1210, 18), QStringLiteral("18360000"));
    EXPECT_EQ(r.Read_Single(1210, 19), QStringLiteral("701685150"));
    // Nothing follows the totals block.
    EXPECT_EQ(r.Read_Single(1214, 1), QString());
}

TEST_F(PayLedgerWindowTest, Form1GrowsPastThreeHundredEmployeesWithoutOverwritingTheTotals) {
    f.addPayRows(PayReportsFixture::Employees(302), QStringLiteral("2024"), QStringLiteral("06"));
    TfmRpt_Pay_List1 w;
    open(w, QStringLiteral("2024"), QStringLiteral("06"));
    w.MenuItem1Click();
    ASSERT_FALSE(w.lastWorkbook().isEmpty());
    TQZReadExcel r;
    ASSERT_TRUE(r.Create(QStringLiteral("임금대장"), 1, w.lastWorkbook()));
    // Two more blocks are inserted, so employee 302 starts at 1214 and the totals move to 1218.
    // The check total is 302 × 2400000 + 302 × 303 / 2 = 724845753.
    EXPECT_EQ(r.Read_Single(1206, 1), QStringLiteral("300"));
    EXPECT_EQ(r.Read_Single(1214, 2), QStringLiteral("사원302"));
    EXPECT_TRUE(r.Read_Single(1218, 1).startsWith(QStringLiteral("합")));
    EXPECT_EQ(r.Read_Single(1218, 13), QStringLiteral("724845753")); // 302 × 2400000 + 302 × 303 / 2
}

TEST_F(PayLedgerWindowTest, Forms2And3ShowSevenDeductionsAndANetThatAddsUp) {
    f.addPayRows(PayReportsFixture::Employees(2), QStringLiteral("2024"), QStringLiteral("01"));
    TfmRpt_Pay_List1 w;
    open(w, QStringLiteral("2024"), QStringLiteral("01"));
    // Form 2 puts each employee in three rows from row 7, and the totals follow at row 13. D2 =
    // 30000 + 19200 + 5000 = 54200, and 2400001 - 54200 = 2345801. The totals are 4800003, 108400
    // and their difference 4691603.
    w.MenuItem2Click();
    ASSERT_FALSE(w.lastWorkbook().isEmpty());
    {
        TQZReadExcel r;
        ASSERT_TRUE(r.Create(QStringLiteral("임금대장2"), 1, w.lastWorkbook()));
        EXPECT_EQ(r.Read_Single(2, 1), QStringLiteral("가나상사"));
        EXPECT_EQ(r.Read_Single(7, 2), QStringLiteral("사원1"));
        EXPECT_EQ(r.Read_Single(9, 2), QStringLiteral("2400000"));  // wolkb "#,###" as a number
        EXPECT_EQ(r.Read_Single(7, 13), QStringLiteral("2400001")); // S2
        EXPECT_EQ(r.Read_Single(8, 15), QStringLiteral("19200"));   // kong06
        EXPECT_EQ(r.Read_Single(8, 17), QStringLiteral("54200"));   // D2: kong01..kong07, not kong09
        EXPECT_EQ(r.Read_Single(9, 17), QStringLiteral("2345801")); // S2 - D2
        EXPECT_TRUE(r.Read_Single(13, 1).startsWith(QStringLiteral("합")));
        EXPECT_EQ(r.Read_Single(13, 13), QStringLiteral("4800003"));
        EXPECT_EQ(r.Read_Single(14, 17), QStringLiteral("108400"));
        EXPECT_EQ(r.Read_Single(15, 17), QStringLiteral("4691603"));
    }
    // Form 3 keeps D2 and the net in column 18, with the totals at rows 10 and 11.
    w.N32Line1Click();
    TQZReadExcel r;
    ASSERT_TRUE(r.Create(QStringLiteral("임금대장3"), 1, w.lastWorkbook()));
    EXPECT_EQ(r.Read_Single(6, 3), QStringLiteral("사원")); // jikcheck of the register
    EXPECT_EQ(r.Read_Single(7, 2), QStringLiteral("2020-03-02"));
    EXPECT_EQ(r.Read_Single(6, 18), QStringLiteral("54200"));
    EXPECT_EQ(r.Read_Single(7, 18), QStringLiteral("2345801"));
    EXPECT_EQ(r.Read_Single(10, 18), QStringLiteral("108400"));
    EXPECT_EQ(r.Read_Single(11, 18), QStringLiteral("4691603"));
}

TEST_F(PayLedgerWindowTest, EmptyLedgerGivesAnEmptyHeaderAndZeroTotals) {
    TfmRpt_Pay_List1 w;
    // With no rows the title keeps only its fixed words, and the totals block sits at row 10 with
    // zero figures. March pay with type3 '1' is dated 2024-02-25.
    open(w, QStringLiteral("2024"), QStringLiteral("03"));
    w.MenuItem1Click();
    ASSERT_FALSE(w.lastWorkbook().isEmpty());
    TQZReadExcel r;
    ASSERT_TRUE(r.Create(QStringLiteral("임금대장"), 1, w.lastWorkbook()));
    EXPECT_EQ(r.Read_Single(1, 1), QStringLiteral("년월 분 임금대장"));
    EXPECT_TRUE(r.Read_Single(10, 1).startsWith(QStringLiteral("합")));
    EXPECT_EQ(r.Read_Single(10, 13), QStringLiteral("0"));
    EXPECT_EQ(r.Read_Single(10, 19), QStringLiteral("0"));
    // The print request still goes out, with an empty exclusion list.
    f.env.messages().answer(MsgButton::Abort); // PRINT
    w.btnPrintClick();
    EXPECT_EQ(w.lastRequest(), QStringLiteral("RptPayList1.rpt^PRINT^C001;2024;03;급여;전체;2024-02-25;^가나상사"));
}
