// The register as the clerk meets it on a 1366x768 screen: what is in sight, Enter, amount formats,
// the order of a time message and the break dialog, and closing with unsaved edits.
#include "common/MessageServiceGuard.h"
#include "common/WorkWindow.h"
#include "data/DataSetSlots.h"
#include "employees/register/EmpPayPages.h"
#include "tests/employees/register/RegisterFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

using namespace nemosa;
using namespace nemosa::test;

namespace {

class RegisterScreen : public RegisterFixture {
protected:
    QString stored(const QString& column, const QString& emp) {
        return value(QStringLiteral("select %1 from hx_emp where comp_cd = 'C001' and emp_cd = '%2'").arg(column, emp));
    }
    // Whether a control is in sight without scrolling: shown, and inside the window and the visible
    // part of the scrolled fields.
    bool inSight(QWidget* w) const {
        if (!w || !w->isVisibleTo(win.get()))
            return false;
        const QRect inWindow(w->mapTo(win.get(), QPoint(0, 0)), w->size());
        if (!win->rect().contains(inWindow))
            return false;
        auto* scroll = win->findChild<QScrollArea*>(QStringLiteral("scrFields"));
        if (!scroll || !scroll->isAncestorOf(w))
            return true;
        const QRect inView(w->mapTo(scroll->viewport(), QPoint(0, 0)), w->size());
        return scroll->viewport()->rect().contains(inView);
    }
};

// Answers every message with OK and lets something happen while it is up, as the focus leaving a box
// for the message box does.
class MessagesWithSideEffect : public MessageService {
public:
    MsgButton ask(const MessageRequest& request) override {
        texts << request.text;
        if (whileShown)
            whileShown();
        return MsgButton::Ok;
    }
    QStringList texts;
    std::function<void()> whileShown;
};

} // namespace

TEST_F(RegisterScreen, FitsA1366x768ScreenWithTheSwitchAndTotalsInSightAfterAdding) {
    win->show();
    addEmployee(QStringLiteral("김철수"), QStringLiteral("2090000"));
    QApplication::processEvents();
    EXPECT_LE(win->frameGeometry().width(), 1366);
    EXPECT_LE(win->frameGeometry().height(), 728);
    // A new employee starts in forced-hours mode: the switch that changes it is in reach.
    EXPECT_EQ(combo(QStringLiteral("cMode"))->currentText(), QStringLiteral("강제입력"));
    for (const char* name : {"cMode", "sikb1", "tot_timej", "lblWage", "lblPaidTotal", "lblDeductedTotal",
                             "lblHoursTotal", "kb161", "kong16", "emp_nm", "tae_taejik_dt"}) {
        QWidget* w = win->findChild<QWidget*>(QLatin1String(name));
        EXPECT_TRUE(inSight(w)) << name;
    }
    // Switched to automatic mode, the schedule pages with their end boxes are in sight too.
    combo(QStringLiteral("cMode"))->setCurrentText(QStringLiteral("자동계산"));
    QApplication::processEvents();
    for (const char* name : {"td1_begin", "ts1_end", "btnSpecialWork", "knro_spec", "cMode", "lblPaidTotal"})
        EXPECT_TRUE(inSight(win->findChild<QWidget*>(QLatin1String(name)))) << name;
    const QString folder = qEnvironmentVariable("NEMOSA_SHOT_DIR");
    if (!folder.isEmpty()) {
        win->resize(1366, 728);
        QApplication::processEvents();
        QDir().mkpath(folder);
        EXPECT_TRUE(win->grab().save(QDir(folder).filePath(QStringLiteral("employee-register-1366x768.png"))));
    }
}

TEST_F(RegisterScreen, EnterMovesOnAndNeverPressesAToolButton) {
    const QString code = addEmployee(QStringLiteral("김철수"), QStringLiteral("2090000"));
    win->show();
    for (QPushButton* b : win->findChildren<QPushButton*>())
        EXPECT_FALSE(b->autoDefault() || b->isDefault()) << b->objectName().toStdString();
    type(QStringLiteral("jumin"), QStringLiteral("900101-1234567"));
    QLineEdit* name = edit(QStringLiteral("emp_nm"));
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(win->focusWidget(), edit(QStringLiteral("jumin")));
    EXPECT_EQ(name->text(), QStringLiteral("김철수"));
    EXPECT_EQ(edit(QStringLiteral("jumin"))->text(), QStringLiteral("900101-1234567"));
    QTest::keyClick(edit(QStringLiteral("jumin")), Qt::Key_Enter);
    EXPECT_EQ(win->focusWidget(), edit(QStringLiteral("tel")));
    // No tool button went off: still one employee, and no question was asked.
    EXPECT_EQ(rows(QStringLiteral("select emp_cd from hx_emp where comp_cd = 'C001'")), QStringList{code});
    EXPECT_TRUE(env.messages().texts().isEmpty()) << env.messages().texts().join(u'/').toStdString();
}

TEST_F(RegisterScreen, AmountBoxesShowThousandsSeparators) {
    const QString code = addEmployee(QStringLiteral("김철수"), QStringLiteral("2090000"));
    choose(QStringLiteral("cMode"), QStringLiteral("강제입력"));
    type(QStringLiteral("kb011"), QStringLiteral("174"));
    type(QStringLiteral("kb081"), QStringLiteral("35"));
    type(QStringLiteral("kong01"), QStringLiteral("12,340"));
    win->btnPostClick();
    EXPECT_EQ(edit(QStringLiteral("kb01"))->text(), QStringLiteral("1,740,000"));
    EXPECT_EQ(edit(QStringLiteral("kb08"))->text(), QStringLiteral("350,000"));
    EXPECT_EQ(edit(QStringLiteral("kong01"))->text(), QStringLiteral("12,340"));
    EXPECT_EQ(edit(QStringLiteral("sikb1"))->text(), QStringLiteral("10,000"));
    EXPECT_EQ(win->payPages()->totalPaid()->text(), QStringLiteral("2,090,000"));
    EXPECT_EQ(value(QStringLiteral("select kong01 from hx_emppay where emp_cd = '%1'").arg(code)), QStringLiteral("12340"));
    // A figure typed with separators is stored as the number.
    type(QStringLiteral("kb09"), QStringLiteral("100,000"));
    EXPECT_EQ(AdoSets().at(34)->Number(QStringLiteral("kb09")), 100000);
    EXPECT_EQ(edit(QStringLiteral("kb09"))->text(), QStringLiteral("100,000"));
}

TEST_F(RegisterScreen, ABadStartTimeShowsItsMessageBeforeAnyBreakDialog) {
    addEmployee(QStringLiteral("김철수"), QStringLiteral("2090000"));
    choose(QStringLiteral("cMode"), QStringLiteral("자동계산"));
    win->show();
    QStringList order;
    RegisterHooks().openBreakDetails = [&order](const QString&, const QString&, const QString& row) {
        order << QStringLiteral("break ") + row;
        return std::optional<QString>(QStringLiteral("01:00"));
    };
    MessagesWithSideEffect messages;
    // The end box loses the focus to the message box while it is up.
    messages.whileShown = [this, &order] {
        order << QStringLiteral("message");
        emit edit(QStringLiteral("td1_end"))->editingFinished();
    };
    MessageServiceGuard guard(&messages);
    edit(QStringLiteral("td1_end"))->setFocus();
    type(QStringLiteral("td1_begin"), QStringLiteral("0930"));
    EXPECT_EQ(order, QStringList{QStringLiteral("message")});
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral(" 형태를 08:00  방식으로 입력바랍니다.")});
    EXPECT_EQ(win->focusWidget(), edit(QStringLiteral("td1_begin")));

    // The dialog comes once the times are good.
    messages.whileShown = nullptr;
    type(QStringLiteral("td1_begin"), QStringLiteral("09:30"));
    type(QStringLiteral("td1_end"), QStringLiteral("18:30"));
    EXPECT_EQ(order, (QStringList{QStringLiteral("message"), QStringLiteral("break 평일")}));
    EXPECT_EQ(AdoSets().at(12)->Text(QStringLiteral("td1_hyu")), QStringLiteral("01:00"));
}

TEST_F(RegisterScreen, ClosingWithUnsavedEditsAsksFirst) {
    const QString code = addEmployee(QStringLiteral("김철수"), QStringLiteral("2090000"));
    win->btnPostClick();
    win->show();
    env.messages().clear();

    QTest::keyClicks(edit(QStringLiteral("tel")), QStringLiteral("02-111-2222"));
    env.messages().answer(MsgButton::Cancel);
    QTest::keyClick(win.get(), Qt::Key_Escape);
    ASSERT_EQ(env.messages().texts(), QStringList{kUnsavedEditsQuestion});
    EXPECT_EQ(env.messages().shown().last().buttons, (QList<MsgButton>{MsgButton::Yes, MsgButton::No, MsgButton::Cancel}));
    EXPECT_TRUE(win->isVisible());

    env.messages().answer(MsgButton::Yes);
    win->findChild<QPushButton*>(QStringLiteral("btnClose"))->click();
    EXPECT_FALSE(win->isVisible());
    EXPECT_EQ(stored(QStringLiteral("tel"), code), QStringLiteral("02-111-2222"));

    // No: the edits go, the window closes.
    openWindow();
    win->show();
    QTest::keyClicks(edit(QStringLiteral("tel")), QStringLiteral("9"));
    env.messages().clear();
    env.messages().answer(MsgButton::No);
    QTest::keyClick(win.get(), Qt::Key_Escape);
    EXPECT_EQ(env.messages().texts(), QStringList{kUnsavedEditsQuestion});
    EXPECT_FALSE(win->isVisible());
    EXPECT_EQ(stored(QStringLiteral("tel"), code), QStringLiteral("02-111-2222"));

    // Without edits Esc closes at once.
    openWindow();
    win->show();
    env.messages().clear();
    QTest::keyClick(win.get(), Qt::Key_Escape);
    EXPECT_FALSE(win->isVisible());
    EXPECT_TRUE(env.messages().texts().isEmpty()) << env.messages().texts().join(u'/').toStdString();
}
