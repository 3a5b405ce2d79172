/*
 * Tests the pay entry window by driving it the way a user would: list clicks, typed edits and
 * button slots. The checks cover the scripted message texts, the figures the window shows and the
 * rows stored in hx_pay. The PayDb fixture supplies two employees: E001 on a monthly wage and E002
 * on an hourly wage with one eight-hour attendance day, both with the standard wage structure.
 * Each answer a question will get is queued with messages().answer before the action that asks it.
 */
#include "tests/payroll/slots/PayDbFixture.h"

#include "tests/support/StrictMessages.h"
#include "payroll/pay/TfmIns_Pay.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace nemosa;
using namespace nemosa::test;

namespace {

// Fixture holding the database and the window, with helpers that imitate user input.
class PayWindowTest : public ::testing::Test {
protected:
    // Messages are cleared after show(), so anything said while the window loads never counts
    // against a test's expected texts.
    void SetUp() override {
        f.addEmployee(QStringLiteral("E001"), QStringLiteral("김월급"));
        f.addStructure(QStringLiteral("E001"));
        f.addEmployee(QStringLiteral("E002"), QStringLiteral("이시급"), QStringLiteral("시급제"));
        f.addStructure(QStringLiteral("E002"));
        f.addAttendance(QStringLiteral("E002"), QStringLiteral("01"), 8, 0, 0);
        w.show();
        messages().clear();
    }

    StrictMessages& messages() { return f.env.messages(); }
    /// Chooses the employee at a list row as a click does.
    void choose(int row) {
        w.employeeList()->setCurrentCell(row, 0);
        w.GRDEmpCellClick(row);
    }
    // Emits textEdited by hand because QLineEdit::setText does not emit it. Without this, whatever
    // the window does on a user edit, such as recomputing totals, would never run.
    void type(const char* column, const QString& text) {
        QLineEdit* e = w.edit(QString::fromUtf8(column));
        e->setText(text);
        emit e->textEdited(text);
    }

    // Declared before the window, so the session and database are ready when the window's
    // constructor reads them; members are built in declaration order.
    PayDb f;
    TfmIns_Pay w;
};

} // namespace

// kb05 is named "무" and kb16 has no name, so both lines stay hidden. The year box follows the
// fixture's session year, and 2 rows match the two employees added in SetUp.
TEST_F(PayWindowTest, ShortPayItemNamesHideTheirLines) {
    EXPECT_FALSE(w.line(QStringLiteral("kb05"))->isVisible()); // "무"
    EXPECT_FALSE(w.line(QStringLiteral("kb16"))->isVisible()); // no name
    ASSERT_TRUE(w.line(QStringLiteral("kb09"))->isVisible());
    EXPECT_EQ(w.line(QStringLiteral("kb09"))->findChild<QLabel*>()->text(), QStringLiteral("직책수당"));
    EXPECT_TRUE(w.line(QStringLiteral("kong06"))->isVisible());
    EXPECT_EQ(w.employeeList()->rowCount(), 2);
    EXPECT_EQ(w.yearBox()->currentText(), QStringLiteral("2024"));
    EXPECT_EQ(w.insuranceBox()->currentText(), QStringLiteral("직접입력"));
}

// E001 has no pay row yet, so choosing it asks whether to generate one; the queued Yes lets
// generation fill the edits from the structure. kbhap is 1,740,000 + 350,000 + 100,000 =
// 2,190,000. Raising kb09 from 100,000 to 150,000 gives 2,240,000. silpay is then 2,240,000 −
// (20,000 + 18,000) = 2,202,000.
TEST_F(PayWindowTest, ChoosingAnEmployeeWithoutARowOffersGenerationAndEditsKeepTotals) {
    messages().answer(MsgButton::Yes);
    choose(0);
    EXPECT_EQ(messages().texts(), QStringList{QStringLiteral("자료가 없습니다. 개별생성을 할까요?")});
    EXPECT_EQ(w.edit(QStringLiteral("kb01"))->text(), QStringLiteral("1,740,000"));
    EXPECT_EQ(w.totalLabel(QStringLiteral("kbhap"))->text(), QStringLiteral("2,190,000"));

    type("kb09", QStringLiteral("150,000"));
    EXPECT_EQ(w.totalLabel(QStringLiteral("kbhap"))->text(), QStringLiteral("2,240,000"));
    EXPECT_EQ(w.totalLabel(QStringLiteral("silpay"))->text(), QStringLiteral("2,202,000"));
    // Edits change only the window; nothing reaches hx_pay until btnPostClick.
    EXPECT_TRUE(f.pay(QStringLiteral("E001"), QStringLiteral("kb01")).isEmpty()); // not saved yet

    // A hand-entered employment insurance is recomputed on saving: (2,240,000 − 150,000 with isBo09 "NO") × 0.9%.
    type("kong06", QStringLiteral("12345"));
    // Saving replaces the typed 12,345 with 2,090,000 × 0.9% = 18,810. konghap becomes 20,000 +
    // 18,810 = 38,810, and the edit is refreshed with the saved figure.
    w.btnPostClick();
    EXPECT_DOUBLE_EQ(f.pay(QStringLiteral("E001"), QStringLiteral("kong06")).toDouble(), 18810);
    EXPECT_DOUBLE_EQ(f.pay(QStringLiteral("E001"), QStringLiteral("kb09")).toDouble(), 150000);
    EXPECT_DOUBLE_EQ(f.pay(QStringLiteral("E001"), QStringLiteral("konghap")).toDouble(), 38810);
    EXPECT_EQ(w.edit(QStringLiteral("kong06"))->text(), QStringLiteral("18,810"));

    // Saved again as an update of the same row.
    type("kb01", QStringLiteral("1,000,000"));
    w.btnPostClick();
    // The second save must update the existing row, not insert another, so exactly one hx_pay row
    // remains.
    EXPECT_EQ(f.rows(QStringLiteral("select kb01 from hx_pay")).size(), 1);
    EXPECT_DOUBLE_EQ(f.pay(QStringLiteral("E001"), QStringLiteral("kb01")).toDouble(), 1000000);
}

// Answering No leaves the stored kb01 of 1 untouched. Answering Yes rebuilds the whole month: E001
// from its structure, and E002 as 8 h × 10,000 = 80,000. The "상여" row is left alone because only
// the "급여" kind is regenerated.
TEST_F(PayWindowTest, FullGenerationAnsweredNoDeletesNothingAndYesKeepsOtherKinds) {
    f.addPayRow(QStringLiteral("E001"), QStringLiteral("급여"), 1, 1);
    f.addPayRow(QStringLiteral("E001"), QStringLiteral("상여"), 500000, 500000);
    messages().answer(MsgButton::No);
    w.N5Click();
    EXPECT_EQ(messages().texts(),
              QStringList{QStringLiteral("해당월에  전직원 급여전체를  삭제하고 재생성 합니다. 계속 진행할까요?")});
    EXPECT_DOUBLE_EQ(f.pay(QStringLiteral("E001"), QStringLiteral("kb01")).toDouble(), 1);

    messages().clear();
    messages().answer(MsgButton::Yes);
    w.N5Click();
    EXPECT_EQ(messages().lastText(), QStringLiteral("완료!!"));
    EXPECT_DOUBLE_EQ(f.pay(QStringLiteral("E001"), QStringLiteral("kb01")).toDouble(), 1740000);
    EXPECT_DOUBLE_EQ(f.pay(QStringLiteral("E002"), QStringLiteral("kb01")).toDouble(), 80000);
    EXPECT_DOUBLE_EQ(f.pay(QStringLiteral("E001"), QStringLiteral("kb01"), QStringLiteral("상여")).toDouble(), 500000);
}

// The trigger rejects E002's insert partway through. The test expects E001's earlier row (kb01 1)
// to survive, so the month is replaced as one unit or not at all.
TEST_F(PayWindowTest, AFailedFullGenerationLeavesTheMonthAndSaysSo) {
    f.addPayRow(QStringLiteral("E001"), QStringLiteral("급여"), 1, 1);
    f.exec(QStringLiteral("create trigger t_fail before insert on hx_pay when new.emp_cd = 'E002' "
                          "begin select raise(abort, 'insert refused'); end"));
    messages().answer(MsgButton::Yes);
    w.N5Click();
    EXPECT_TRUE(messages().lastText().startsWith(QStringLiteral("전체생성에 실패했습니다. 저장된 급여는 바뀌지 않았습니다.\n")));
    EXPECT_DOUBLE_EQ(f.pay(QStringLiteral("E001"), QStringLiteral("kb01")).toDouble(), 1);
}

// With no employee chosen, both individual generation and saving are refused with their own
// messages. Then a row whose kbhap (1,000,000.5) differs from its kb01 (1,000,000) makes the
// closing check report both figures.
TEST_F(PayWindowTest, RefusalsAndTheClosingCheck) {
    w.N6Click();
    EXPECT_EQ(messages().lastText(), QStringLiteral("인사코드를 입력한후에 생성합니다."));
    w.btnPostClick();
    EXPECT_EQ(messages().lastText(), QStringLiteral("인사코드및 자료를 입력한후에 저장합니다."));

    f.addPayRow(QStringLiteral("E001"), QStringLiteral("급여"), 1000000, 1000000.5);
    choose(0);
    messages().clear();
    w.btnCloseClick();
    EXPECT_EQ(messages().texts(),
              QStringList{QStringLiteral("급여 데이터 불일치 감지: \n계산된 급여금액 차이: 1000000 <> 1000000.5\n"
                                         "급여등록에서 데이터를 수정한 후 다시 출력바랍니다!")});
}

// Deleting removes only the chosen month's "급여" row; the same employee's "상여" row stays.
TEST_F(PayWindowTest, DeleteRemovesTheRowAfterTheQuestion) {
    f.addPayRow(QStringLiteral("E001"), QStringLiteral("급여"), 1000000, 1000000);
    f.addPayRow(QStringLiteral("E001"), QStringLiteral("상여"), 1, 1);
    choose(0);
    messages().answer(MsgButton::Yes);
    w.btnDeleteClick();
    EXPECT_EQ(messages().lastText(), QStringLiteral("해당월에  급여를 삭제 합니다. 계속 진행할까요?"));
    EXPECT_TRUE(f.pay(QStringLiteral("E001"), QStringLiteral("kb01")).isEmpty());
    EXPECT_FALSE(f.pay(QStringLiteral("E001"), QStringLiteral("kb01"), QStringLiteral("상여")).isEmpty());
}
