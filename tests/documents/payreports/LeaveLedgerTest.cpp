/*
 * Runs the annual-leave ledger window against SQLite and Postgres and checks three outputs: the
 * rows it builds, the print request it sends and the Excel form it fills. SetUp gives six
 * employees and one employee's leave days fixed values, so every expected figure can be worked out
 * by hand. The window leaves its result in the LeaveResult data-set slot, and the result helper
 * reads cells from it by field name. Each test builds its own window, so no window state carries
 * over between tests.
 */
#include "common/Session.h"
#include "data/DataSetSlots.h"
#include "documents/TQZReadExcel.h"
#include "documents/payreports/ui/TfmRpt_YearHyu.h"
#include "tests/documents/payreports/PayReportsFixture.h"
#include "data/SlotNumbers.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace nemosa;
using namespace nemosa::test;

namespace {

// Employees hired so that on 1 January 2024 they have 1, 3, 21, 30 and 0 completed years; one left
// before 2024. E001 took annual leave on 5 and 6 January and 4 March 2024 (and once in 2023).
class LeaveLedgerTest : public ::testing::TestWithParam<schema::Backend> {
protected:
    // GetParam is already usable in the constructor, so the fixture is built here for the current
    // backend.
    LeaveLedgerTest() : f(GetParam()) {}
    void SetUp() override {
        NEMOSA_REQUIRE_DB(f.db);
        // Marks kb09 as counted for the company. With this, E001's tong comes to kb01 2000000 +
        // kb08 400000 + kb09 100000 = 2500000, while kb10 50000 stays out.
        f.db.exec(QStringLiteral("update hx_payitem set iskb09 = 'YES' where comp_cd = 'C001'"));
        // Hire dates on 1 January give whole years at the reference date 2024-01-01: E001 has 1,
        // E002 3, E003 21, E004 30 and E005 0. E006 has a leaving date before the period and must
        // not appear among the five result rows.
        f.db.exec(QStringLiteral(
            "insert into hx_emp (comp_cd, emp_cd, emp_nm, dt_ipsa, tae_taejik_dt, state_chk) values "
            "('C001', 'E001', '김일년', '2023-01-01', '', 0), ('C001', 'E002', '이삼년', '2021-01-01', '', 0), "
            "('C001', 'E003', '박이십일', '2003-01-01', '', 0), ('C001', 'E004', '최삼십', '1994-01-01', '', 0), "
            "('C001', 'E005', '정신입', '2023-06-01', '', 0), ('C001', 'E006', '한퇴직', '2015-01-01', '2023-12-31', 0)"));
        // Only E001 and E002 get pay rows, so E005 is expected to show tong 0.
        f.db.exec(QStringLiteral("insert into hx_emppay (comp_cd, emp_cd, div, kb01, kb08, kb09, kb10, state_chk) values "
                                 "('C001', 'E001', '1', 2000000, 400000, 100000, 50000, 0), "
                                 "('C001', 'E002', '1', 1800000, 0, 0, 0, 0)"));
        // Each leave row takes dt_mon from the first seven characters of its date, e.g.
        // '2024-01-05' gives '2024-01'. The 2023-12-28 day lies before the period and must not be
        // counted.
        QStringList days;
        for (const char* d : {"2024-01-05", "2024-01-06", "2024-03-04", "2023-12-28"})
            days << QStringLiteral("('C001', '%1', '%2', 'E001', '김일년', '년차휴가', 0, 0)")
                        .arg(QString::fromLatin1(d).left(7), QString::fromLatin1(d));
        // This row has another div_knro value, so it does not add to March's count of one.
        days << QStringLiteral("('C001', '2024-03', '2024-03-05', 'E001', '김일년', '정상근무', 0, 0)");
        // All attendance rows go in one insert statement, joined by commas.
        f.db.exec(QStringLiteral("insert into hx_kntae (comp_cd, dt_mon, dt, emp_cd, emp_nm, div_knro, del_chk, state_chk) "
                                 "values ") +
                  days.join(u','));
    }
    // Returns one cell of the result data set as text, looked up by row and field name.
    QString result(int row, const QString& field) {
        const DataSet& ds = AdoSets()[slot::LeaveResult];
        return ds.TextAt(row, ds.FieldIndex(field));
    }

    PayReportsFixture f;
};

} // namespace

// Kind '1' is the common reference date. LoadLeaveLedger returns the number of rows, which is five
// because E006 is dropped. A01..A03 hold the leave days per month: two in January, none in
// February and one in March.
TEST_P(LeaveLedgerTest, CommonReferenceDateProcedureAgainstHandWorkedFigures) {
    TfmRpt_YearHyu w;
    w.show();
    ASSERT_EQ(w.LoadLeaveLedger(QStringLiteral("2024-01"), QStringLiteral("2024-12"), QStringLiteral("1")), 5);
    EXPECT_EQ(w.model().rowCount(), 5);
    EXPECT_EQ(result(0, QStringLiteral("emp_cd")), QStringLiteral("E001"));
    EXPECT_EQ(result(0, QStringLiteral("gisan")), QStringLiteral("2024-01-01"));
    EXPECT_EQ(result(0, QStringLiteral("ye")), QStringLiteral("1"));
    EXPECT_EQ(result(0, QStringLiteral("tong")), QStringLiteral("2500000")); // kb01 + kb08 + kb09 (kb10 not counted)
    EXPECT_EQ(result(0, QStringLiteral("A01")), QStringLiteral("2"));
    EXPECT_EQ(result(0, QStringLiteral("A02")), QStringLiteral("0"));
    EXPECT_EQ(result(0, QStringLiteral("A03")), QStringLiteral("1"));
    EXPECT_EQ(result(1, QStringLiteral("ye")), QStringLiteral("3"));
    EXPECT_EQ(result(1, QStringLiteral("tong")), QStringLiteral("1800000"));
    EXPECT_EQ(result(2, QStringLiteral("ye")), QStringLiteral("21"));
    EXPECT_EQ(result(3, QStringLiteral("ye")), QStringLiteral("30"));
    // E005 was hired in mid-2023, so at 2024-01-01 it has zero completed years, and it has no pay
    // row.
    EXPECT_EQ(result(4, QStringLiteral("emp_cd")), QStringLiteral("E005"));
    EXPECT_EQ(result(4, QStringLiteral("ye")), QStringLiteral("0"));
    EXPECT_EQ(result(4, QStringLiteral("tong")), QStringLiteral("0"));
}

// Index 1 of cGisan selects each employee's own reference date. E005's anniversary 2024-06-01 then
// gives one year. E002's anniversary falls on 1 January, so it matches the common date.
TEST_P(LeaveLedgerTest, EachEmployeesOwnDateUsesTheSecondProcedure) {
    TfmRpt_YearHyu w;
    w.show();
    w.eYear()->setText(QStringLiteral("2024"));
    w.cGisan()->setCurrentIndex(1);
    w.btnActClick();
    ASSERT_EQ(w.model().rowCount(), 5);
    EXPECT_EQ(result(4, QStringLiteral("gisan")), QStringLiteral("2024-06-01"));
    EXPECT_EQ(result(4, QStringLiteral("ye")), QStringLiteral("1"));
    EXPECT_EQ(result(1, QStringLiteral("gisan")), QStringLiteral("2024-01-01"));

    // Yes chooses EXCEL. The last parameter is 2 for cGisan index 1 and 1 for index 0.
    f.env.messages().answer(MsgButton::Yes);
    w.btnPrintClick();
    EXPECT_EQ(w.lastRequest(), QStringLiteral("RptHyuList1.rpt^EXCEL^C001;202401-01;202412-31;2^가나상사"));
    w.cGisan()->setCurrentIndex(0);
    f.env.messages().answer(MsgButton::Yes);
    w.btnPrintClick();
    EXPECT_EQ(w.lastRequest(), QStringLiteral("RptHyuList1.rpt^EXCEL^C001;202401-01;202412-31;1^가나상사"));
}

TEST_P(LeaveLedgerTest, ExcelFormWorksOutTheEntitlement) {
    TfmRpt_YearHyu w;
    w.show();
    w.eYear()->setText(QStringLiteral("2024"));
    w.btnExcelClick();
    // If the workbook is missing, the shown messages are printed to explain why.
    ASSERT_FALSE(w.lastWorkbook().isEmpty()) << f.env.messages().texts().join(u'/').toStdString();
    TQZReadExcel r;
    ASSERT_TRUE(r.Create(QStringLiteral("년차대장"), 1, w.lastWorkbook()));
    EXPECT_EQ(r.Read_Single(1, 1), QStringLiteral("2024년도 유급휴가 사용대장"));
    EXPECT_EQ(r.Read_Single(2, 1), QStringLiteral("가나상사"));
    // Row 3, column 6 holds the year before the ledger year.
    EXPECT_EQ(r.Read_Single(3, 6), QStringLiteral("2023"));
    EXPECT_EQ(r.Read_Single(6, 1), QStringLiteral("1"));
    EXPECT_EQ(r.Read_Single(6, 2), QStringLiteral("김일년"));
    EXPECT_EQ(r.Read_Single(6, 3), QStringLiteral("2023-01-01"));
    EXPECT_EQ(r.Read_Single(6, 4), QStringLiteral("2024-01-01"));
    EXPECT_EQ(r.Read_Single(6, 9), QStringLiteral("2"));
    EXPECT_EQ(r.Read_Single(6, 11), QStringLiteral("1"));
    EXPECT_EQ(r.Read_Single(6, 23), QStringLiteral("2500000"));
    // Columns 5 to 8 of an employee's row hold completed years, base days, added days and total.
    struct Entitlement {
        int row;
        const char *years, *base, *added, *total;
    };
    // "###" leaves zero empty.
    const Entitlement cases[] = {{6, "1", "15", "", "15"},
                                 {7, "3", "15", "1", "16"},
                                 {8, "21", "15", "10", "25"},
                                 {9, "30", "15", "14", "25"},
                                 {10, "", "", "", ""}};
    // Traced values: 3 years give 15 + 1 = 16 and 21 years give 15 + 10 = 25. For 30 years the
    // added days are 14, but the total stays at 25. Row 10 is E005 with zero years, so all four
    // cells are empty.
    for (const Entitlement& c : cases) {
        EXPECT_EQ(r.Read_Single(c.row, 5), QString::fromLatin1(c.years)) << c.row;
        EXPECT_EQ(r.Read_Single(c.row, 6), QString::fromLatin1(c.base)) << c.row;
        EXPECT_EQ(r.Read_Single(c.row, 7), QString::fromLatin1(c.added)) << c.row;
        EXPECT_EQ(r.Read_Single(c.row, 8), QString::fromLatin1(c.total)) << c.row;
    }
    EXPECT_EQ(r.Read_Single(10, 2), QStringLiteral("정신입"));
    // The row after the last employee has no name, and its first cell starts with the note mark.
    EXPECT_EQ(r.Read_Single(11, 2), QString());
    EXPECT_TRUE(r.Read_Single(11, 1).startsWith(QStringLiteral("※")));
}

// An empty year is refused with a message that quotes the text, and no workbook is written.
TEST_P(LeaveLedgerTest, ExcelFormRefusesAYearThatIsNoNumber) {
    TfmRpt_YearHyu w;
    w.show();
    w.eYear()->setText(QString());
    w.btnExcelClick();
    EXPECT_TRUE(w.lastWorkbook().isEmpty());
    EXPECT_EQ(f.env.messages().lastText(), QStringLiteral("''은(는) 올바른 년도가 아닙니다."));
}

// Every test runs once per backend, and BackendName names the instances.
INSTANTIATE_TEST_SUITE_P(Backends, LeaveLedgerTest,
                         ::testing::Values(schema::Backend::Sqlite, schema::Backend::Postgres), BackendName);
