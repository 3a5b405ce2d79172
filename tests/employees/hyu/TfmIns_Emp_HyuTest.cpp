/*
 * Tests drive the break-period dialog TfmIns_Emp_Hyu against a SQLite test database with scripted
 * message answers, and read the table hx_emp_hyu back to see what was saved. Each test opens a
 * dialog for one employee, work type and day, and types start and end times as a clerk would. It
 * then checks the saved rows, the serial numbers, the running total and what closing returns. A
 * scripted answer must be queued before the action that asks, since the dialog asks while the key
 * or click is still being handled.
 */
#include "common/Session.h"
#include "data/DataSetSlots.h"
#include "employees/hyu/TfmIns_Emp_Hyu.h"
#include "tests/company/comp/QtPrinters.h"
#include "tests/data/DataTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace nemosa;
using namespace nemosa::test;

namespace {

class BreakDialogTest : public ::testing::Test {
protected:
    // Every dialog reads and writes under company 1001, which is set fresh before each test.
    void SetUp() override { Session().CurrentCompCode = QStringLiteral("1001"); }

    // The employee, work type and day are set before show(). The tests expect periods already
    // stored under that key to be loaded by the time open returns, so a second open for the same
    // day sees two rows and another day sees none.
    std::unique_ptr<TfmIns_Emp_Hyu> open(const QString& div2 = QStringLiteral("평일")) {
        auto w = std::make_unique<TfmIns_Emp_Hyu>();
        w->empcode = QStringLiteral("0001");
        w->pdiv1 = QStringLiteral("상근제");
        w->pdiv2 = div2;
        w->show();
        return w;
    }
    // Types a period: the start box is left, Enter in the end box saves the row and asks to go on.
    void enterPeriod(TfmIns_Emp_Hyu& w, const QString& begin, const QString& end, MsgButton goOn) {
        w.beginBox()->setText(begin);
        // setText alone does not emit editingFinished, so it is emitted by hand to run the
        // dialog's check of the start box, as leaving the box would.
        emit w.beginBox()->editingFinished();
        w.endBox()->setText(end);
        // The answer is queued first because the Enter below saves the row and asks whether to go
        // on while the key is still being handled.
        env.messages().answer(goOn);
        QTest::keyClick(w.endBox(), Qt::Key_Return);
    }
    QStringList stored() const {
        // Ordering by day and serial keeps the comparison fixed, for example 평일 001 before 평일 002.
        return db.rows(QStringLiteral("select div1, div2, sno, hyu_begin, hyu_end, hyu_sil from hx_emp_hyu "
                                      "order by div2, sno"));
    }

    ScriptedEnvironment env;
    TestDatabase db{schema::Backend::Sqlite};
};

} // namespace

TEST_F(BreakDialogTest, TwoPeriodsGiveTheirTotalAndAreSavedOneByOne) {
    auto w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("세부휴게시간"));
    EXPECT_FALSE(w->findChild<QPushButton*>(QStringLiteral("btnPost"))->isVisibleTo(w.get()));
    // No period yet: a new one with serial 001 is started.
    ASSERT_EQ(w->rows().RecordCount(), 1);
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("DBEdit_sno"))->text(), QStringLiteral("001"));

    // "12" is completed to 12:00, and 12:00 to 13:00 is saved with a length of 01:00. Answering
    // Yes starts serial 002.
    enterPeriod(*w, QStringLiteral("12"), QStringLiteral("13:00"), MsgButton::Yes);
    EXPECT_EQ(env.messages().texts(), QStringList{QStringLiteral("계속 추가 진행할까요?")});
    EXPECT_EQ(stored(), QStringList{QStringLiteral("상근제|평일|001|12:00|13:00|01:00")});
    EXPECT_EQ(w->totalBox()->text(), QStringLiteral("01:00"));
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("DBEdit_sno"))->text(), QStringLiteral("002"));

    enterPeriod(*w, QStringLiteral("15:00"), QStringLiteral("15:15"), MsgButton::No);
    // The total adds the saved lengths: 01:00 + 00:15 = 01:15.
    EXPECT_EQ(w->totalBox()->text(), QStringLiteral("01:15"));
    w->btnCloseClick();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(w->SumTime(), QStringLiteral("01:15"));
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("상근제|평일|001|12:00|13:00|01:00"),
                                     QStringLiteral("상근제|평일|002|15:00|15:15|00:15")}));
    EXPECT_EQ(w->list()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("휴게시작시각"));

    // Opened again the periods and their total are back; another day of the week starts at 001.
    auto again = open();
    EXPECT_EQ(again->rows().RecordCount(), 2);
    EXPECT_EQ(again->totalBox()->text(), QStringLiteral("01:15"));
    // 토요일 has no stored periods, so its serials start again at 001.
    auto saturday = open(QStringLiteral("토요일"));
    EXPECT_EQ(saturday->findChild<QLineEdit*>(QStringLiteral("DBEdit_sno"))->text(), QStringLiteral("001"));
}

TEST_F(BreakDialogTest, DeletingAPeriodLeavesTheTotalOfTheOthers) {
    auto w = open();
    enterPeriod(*w, QStringLiteral("12:00"), QStringLiteral("13:00"), MsgButton::Yes);
    enterPeriod(*w, QStringLiteral("15:00"), QStringLiteral("15:15"), MsgButton::No);
    env.messages().clear();

    // No leaves both rows. Only the second click, answered Yes, deletes the current row, serial
    // 002, and the total drops back to 01:00.
    env.messages().answer(MsgButton::No);
    w->btnDeleteClick();
    EXPECT_EQ(env.messages().texts(), QStringList{QStringLiteral("해당 세부휴게시간코드가 삭제 합니다. 계속 진행할까요?")});
    EXPECT_EQ(stored().size(), 2);

    env.messages().answer(MsgButton::Yes);
    w->btnDeleteClick();
    EXPECT_EQ(stored(), QStringList{QStringLiteral("상근제|평일|001|12:00|13:00|01:00")});
    EXPECT_EQ(w->rows().RecordCount(), 1);
    EXPECT_EQ(w->totalBox()->text(), QStringLiteral("01:00"));
    w->btnCloseClick();
    EXPECT_EQ(w->SumTime(), QStringLiteral("01:00"));
}

TEST_F(BreakDialogTest, WrongTimeTextsAreResetAndNothingWrongIsStored) {
    auto w = open();
    const QString wrong = QStringLiteral(" 형태를 08:00  방식으로 입력바랍니다.");
    w->beginBox()->setText(QStringLiteral("ab"));
    emit w->beginBox()->editingFinished();
    EXPECT_EQ(env.messages().texts(), QStringList{wrong});
    EXPECT_EQ(w->beginBox()->text(), QStringLiteral("00:00"));

    env.messages().clear();
    // "0830" has no colon and "8:3" has a one-digit minute, so each is reset to 00:00 with the
    // same warning. The Enter still saves a row of zeros before asking to go on.
    enterPeriod(*w, QStringLiteral("0830"), QStringLiteral("8:3"), MsgButton::No);
    EXPECT_EQ(env.messages().texts(), (QStringList{wrong, wrong, QStringLiteral("계속 추가 진행할까요?")}));
    EXPECT_EQ(stored(), QStringList{QStringLiteral("상근제|평일|001|00:00|00:00|00:00")});
}

TEST_F(BreakDialogTest, ClosingDropsAnEmptyNewPeriodAndEscapeReturnsNoTotal) {
    auto w = open();
    enterPeriod(*w, QStringLiteral("12:00"), QStringLiteral("13:00"), MsgButton::Yes);
    // Closing drops this empty period, so only the one with times is stored and the total stays
    // 01:00.
    ASSERT_EQ(w->rows().RecordCount(), 2); // a new, empty period is waiting
    w->btnCloseClick();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(stored().size(), 1);
    EXPECT_EQ(w->SumTime(), QStringLiteral("01:00"));

    auto esc = open();
    // Escape rejects the dialog, the case where no total is given back.
    QTest::keyClick(esc.get(), Qt::Key_Escape);
    EXPECT_EQ(esc->result(), QDialog::Rejected);
}

TEST_F(BreakDialogTest, ClosingWithTimesNotYetCommittedStoresWhatWasTyped) {
    // Both boxes typed, neither left: closing stores the period as typed, not a break to midnight.
    auto w = open();
    w->beginBox()->setText(QStringLiteral("12:00"));
    w->endBox()->setText(QStringLiteral("13:00"));
    w->btnCloseClick();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(stored(), QStringList{QStringLiteral("상근제|평일|001|12:00|13:00|01:00")});
    EXPECT_EQ(w->SumTime(), QStringLiteral("01:00"));

    // A start without an end is refused and the dialog stays open with nothing stored.
    auto second = open(QStringLiteral("토요일"));
    // Only the start is typed here, so closing is refused with a request for the end time.
    second->beginBox()->setText(QStringLiteral("12:00"));
    second->btnCloseClick();
    EXPECT_EQ(env.messages().lastText(), QStringLiteral("휴게 종료시각을 입력바랍니다."));
    EXPECT_NE(second->result(), QDialog::Accepted);
    EXPECT_EQ(stored().size(), 1);
}
