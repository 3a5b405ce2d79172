/*
 * Drives the TfmIns_Emp_spec dialog for the special work (div1 '특근') of employee 0001 against a
 * SQLite test database, answering its message boxes through ScriptedEnvironment. The fixture seeds
 * one 상근제 break row of the same employee, and the tests check that it stays untouched. open()
 * queues the answer to the add-rows question before showing the dialog, and enterTimes types a
 * start and an end and queues the answer to the copy question before pressing Return. stored()
 * reads the table and listed() reads the dialog's dataset. Rows reach the table only when the
 * dialog is closed.
 */
#include "common/Session.h"
#include "data/DataSetSlots.h"
#include "employees/hyu/TfmIns_Emp_spec.h"
#include "tests/company/comp/QtPrinters.h"
#include "tests/data/DataTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace nemosa;
using namespace nemosa::test;

namespace {

// The stored rows of 18:00 to 20:00 on every weekday.
QStringList EveningsOfTheWeek() {
    QStringList rows;
    const QStringList days = TfmIns_Emp_spec::Weekdays();
    // Serial numbers are the 1-based day index, zero-padded to three digits, so the first weekday
    // gets "001".
    for (int i = 0; i < days.size(); ++i)
        rows << QStringLiteral("%1|%2|18:00|20:00|02:00").arg(days[i]).arg(i + 1, 3, 10, QLatin1Char('0'));
    return rows;
}

class SpecialWorkDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The company code matches the comp_cd '1001' of the seeded break row and of the rows the
        // dialog writes.
        Session().CurrentCompCode = QStringLiteral("1001");
        // A break period of the same employee must survive everything done to special work.
        db.exec(QStringLiteral("insert into hx_emp_hyu (comp_cd, emp_cd, div1, div2, sno, hyu_begin, hyu_end, "
                               "hyu_sil, state_chk) values ('1001', '0001', '상근제', '평일', '001', '12:00', "
                               "'13:00', '01:00', 0)"));
    }
    // The answer is queued before show() because the add-rows question is asked while the dialog
    // opens.
    std::unique_ptr<TfmIns_Emp_spec> open(MsgButton addRows = MsgButton::Yes) {
        auto w = std::make_unique<TfmIns_Emp_spec>();
        w->empcode = QStringLiteral("0001");
        w->pdiv1 = QStringLiteral("특근");
        env.messages().answer(addRows);
        w->show();
        return w;
    }
    void enterTimes(TfmIns_Emp_spec& w, const QString& begin, const QString& end, MsgButton sameForOthers) {
        w.beginBox()->setText(begin);
        // setText does not emit editingFinished, so it is emitted by hand; this is what turns a
        // typed "18" into 18:00.
        emit w.beginBox()->editingFinished();
        w.endBox()->setText(end);
        // The copy question is raised by the Return key, so its answer must be queued first.
        env.messages().answer(sameForOthers);
        QTest::keyClick(w.endBox(), Qt::Key_Return);
    }
    QStringList stored() const {
        return db.rows(QStringLiteral("select div2, sno, hyu_begin, hyu_end, hyu_sil from hx_emp_hyu where div1 = '특근' "
                                      "order by sno"));
    }
    QStringList listed(TfmIns_Emp_spec& w) const {
        QStringList out;
        // The walk with MoveTo leaves the current record on the last row, so tests move the cursor
        // again before relying on it.
        for (int r = 0; r < w.rows().RecordCount(); ++r) {
            w.rows().MoveTo(r);
            out << QStringList{w.rows().Text(QStringLiteral("div2")), w.rows().Text(QStringLiteral("hyu_begin")),
                               w.rows().Text(QStringLiteral("hyu_end"))}
                       .join(u'|');
        }
        return out;
    }
    QString breakRow() const {
        return db.rows(QStringLiteral("select hyu_sil from hx_emp_hyu where div1 = '상근제'")).join(u',');
    }

    ScriptedEnvironment env;
    TestDatabase db{schema::Backend::Sqlite};
};

} // namespace

TEST_F(SpecialWorkDialogTest, NewEmployeeGetsFiveWeekdaysAndMondayCopiedGivesTenHours) {
    auto w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("특별근무시간"));
    EXPECT_EQ(env.messages().texts(), QStringList{QStringLiteral("데이타 를 추가 할까요?")});
    EXPECT_EQ(listed(*w), (QStringList{QStringLiteral("월|00:00|00:00"), QStringLiteral("화|00:00|00:00"),
                                       QStringLiteral("수|00:00|00:00"), QStringLiteral("목|00:00|00:00"),
                                       QStringLiteral("금|00:00|00:00")}));
    w->rows().First();
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("DBEdit_sno"))->text(), QStringLiteral("001"));
    EXPECT_TRUE(stored().isEmpty()); // written on closing

    // "18" becomes 18:00; answering Yes copies the 2 hours to all five weekdays, giving 5 * 2:00 =
    // 10:00.
    enterTimes(*w, QStringLiteral("18"), QStringLiteral("20:00"), MsgButton::Yes);
    EXPECT_EQ(env.messages().lastText(), QStringLiteral("다른요일도 같은시간으로 입력할까요?"));
    EXPECT_EQ(w->totalBox()->text(), QStringLiteral("10:00"));
    w->btnCloseClick();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(w->SumTime(), QStringLiteral("10:00"));
    EXPECT_EQ(stored(), EveningsOfTheWeek());
    // The break row still holds 01:00 after the special rows are written.
    EXPECT_EQ(breakRow(), QStringLiteral("01:00"));
}

TEST_F(SpecialWorkDialogTest, AnswerNoMovesToTheNextDayAndListEnterCopiesTimesOnly) {
    auto w = open();
    // Answering No copies nothing and moves the cursor from Monday to Tuesday, as the next check
    // shows.
    enterTimes(*w, QStringLiteral("18:00"), QStringLiteral("19:30"), MsgButton::No);
    EXPECT_EQ(w->rows().RecNo(), 1); // Tuesday
    enterTimes(*w, QStringLiteral("7"), QStringLiteral("09:00"), MsgButton::No);
    // Monday 18:00 to 19:30 is 1:30, and Tuesday "7" becomes 07:00, so 07:00 to 09:00 is 2:00;
    // together they make 3:30.
    EXPECT_EQ(w->totalBox()->text(), QStringLiteral("03:30"));

    // Enter in the list on Tuesday: Wednesday to Friday get Tuesday's times.
    w->rows().MoveTo(1);
    env.messages().answer(MsgButton::Yes);
    QTest::keyClick(w->list(), Qt::Key_Return);
    EXPECT_EQ(env.messages().lastText(), QStringLiteral("같은시간으로 입력할까요?"));
    EXPECT_EQ(listed(*w), (QStringList{QStringLiteral("월|18:00|19:30"), QStringLiteral("화|07:00|09:00"),
                                       QStringLiteral("수|07:00|09:00"), QStringLiteral("목|07:00|09:00"),
                                       QStringLiteral("금|07:00|09:00")}));
    w->btnCloseClick();
    // After the copy, Monday's 1:30 plus four days of 2:00 gives 9:30.
    EXPECT_EQ(w->SumTime(), QStringLiteral("09:30"));
    EXPECT_EQ(stored().size(), 5);
    // Friday is the fifth row, so its serial is "005", and its stored length is 02:00.
    EXPECT_EQ(stored().last(), QStringLiteral("금|005|07:00|09:00|02:00"));
}

TEST_F(SpecialWorkDialogTest, ReopenedRowsAreNotAddedTwiceAndDeleteRemovesAllFive) {
    {
        auto w = open();
        enterTimes(*w, QStringLiteral("18:00"), QStringLiteral("20:00"), MsgButton::Yes);
        w->btnCloseClick();
    }
    env.messages().clear();
    auto w = open();
    // No message is expected because the employee's rows already exist, so the add-rows question
    // is not asked again.
    EXPECT_TRUE(env.messages().texts().isEmpty()); // rows exist: nothing asked
    EXPECT_EQ(w->totalBox()->text(), QStringLiteral("10:00"));
    // Pressing 추가 when the five weekday rows already exist does not add a second set.
    w->btnAddClick();
    EXPECT_EQ(w->rows().RecordCount(), 5);

    env.messages().answer(MsgButton::Yes);
    // Delete asks first and, on Yes, removes all five special rows at once; the break row stays,
    // as checked at the end.
    w->btnDeleteClick();
    EXPECT_EQ(env.messages().lastText(), QStringLiteral("해당 특별근무 시간코드가 삭제 합니다. 계속 진행할까요?"));
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(w->rows().RecordCount(), 0);
    EXPECT_EQ(w->totalBox()->text(), QStringLiteral("00:00"));
    w->btnCloseClick();
    EXPECT_EQ(w->SumTime(), QStringLiteral("00:00"));
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(breakRow(), QStringLiteral("01:00"));
}

TEST_F(SpecialWorkDialogTest, DecliningTheRowsLeavesTheListEmpty) {
    // Answering No to the add-rows question leaves both the list and the table empty, and closing
    // stores nothing.
    auto w = open(MsgButton::No);
    EXPECT_EQ(w->rows().RecordCount(), 0);
    w->btnCloseClick();
    EXPECT_EQ(w->SumTime(), QStringLiteral("00:00"));
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(SpecialWorkDialogTest, AddingAfterNoGivesTheFiveWeekdaysOnlyAndTheirTotal) {
    auto w = open(MsgButton::No);
    // Nothing to type into before 추가; the focus leaving the empty start box makes no row.
    EXPECT_FALSE(w->beginBox()->isEnabled());
    EXPECT_FALSE(w->endBox()->isEnabled());
    // With no current row, the focus leaving the start box must not create one.
    emit w->beginBox()->editingFinished();
    EXPECT_EQ(w->rows().RecordCount(), 0);

    w->btnAddClick();
    EXPECT_TRUE(w->beginBox()->isEnabled());
    ASSERT_EQ(w->rows().RecordCount(), 5);
    w->rows().First();
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("DBEdit_sno"))->text(), QStringLiteral("001"));
    enterTimes(*w, QStringLiteral("18:00"), QStringLiteral("20:00"), MsgButton::Yes);
    EXPECT_EQ(w->totalBox()->text(), QStringLiteral("10:00"));
    w->btnCloseClick();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    // What the employee gets is what is stored: five weekdays of two hours.
    EXPECT_EQ(w->SumTime(), QStringLiteral("10:00"));
    EXPECT_EQ(stored(), EveningsOfTheWeek());
}

TEST_F(SpecialWorkDialogTest, ARowWithoutDayOrSerialIsNeitherCountedNorStored) {
    // The extra row has times but no div2 or sno, so it adds neither to the total nor to the
    // stored rows.
    auto w = open();
    DataSet& ds = w->rows();
    ds.Append(); // a row as an empty list once made of a box left behind
    ds.SetValue(QStringLiteral("comp_cd"), QStringLiteral("1001"));
    ds.SetValue(QStringLiteral("emp_cd"), QStringLiteral("0001"));
    ds.SetValue(QStringLiteral("div1"), QStringLiteral("특근"));
    ds.SetValue(QStringLiteral("hyu_begin"), QStringLiteral("18:00"));
    ds.SetValue(QStringLiteral("hyu_end"), QStringLiteral("20:00"));
    ds.SetValue(QStringLiteral("hyu_sil"), QStringLiteral("02:00"));
    ds.Post();
    ds.First();
    // Only the five weekday rows get the copied 2 hours, so the total stays at 10:00.
    enterTimes(*w, QStringLiteral("18:00"), QStringLiteral("20:00"), MsgButton::Yes);
    EXPECT_EQ(w->totalBox()->text(), QStringLiteral("10:00"));
    w->btnCloseClick();
    EXPECT_EQ(w->SumTime(), QStringLiteral("10:00"));
    EXPECT_EQ(stored().size(), 5);
}

TEST_F(SpecialWorkDialogTest, TheDialogOpensAtAUsableSize) {
    // Both answers are checked because the dialog may open with five rows or with an empty list.
    for (const MsgButton answer : {MsgButton::Yes, MsgButton::No}) {
        auto w = open(answer);
        EXPECT_GE(w->width(), 480);
        EXPECT_GE(w->height(), 300);
        EXPECT_LE(w->height(), 728);
    }
}
