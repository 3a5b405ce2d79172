// A payroll clerk's first day, driven through the real windows as the program wires them: sign-up
// from the login dialog, login, then the menu entries of the main window one after the other on
// one SQLite database.
#include "app/TDMLocal.h"
#include "app/TfmLogin.h"
#include "app/TfmRegister.h"
#include "app/TServerForm.h"
#include "app/ShellData.h"
#include "app/WorkWindowRegistry.h"
#include "common/Session.h"
#include "company/calendar/TfmIns_Calendar.h"
#include "tests/app/ShellDbFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/WidgetDriver.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>

namespace nemosa {
// Declared here so the test fills the work-window registry the same way the program does before
// the main window is built.
void RegisterWorkWindows(WorkWindowRegistry& registry);
}

using namespace nemosa;

namespace {

/// Answers the break dialog that opens next: one period, then "종료" (which stores it).
/// Returns what the dialog showed when it opened (its total box).
struct BreakAnswer {
    // The text of the eSumTime box when the dialog opened; it stays empty if the dialog has no
    // such box.
    QString shownTotal;
    QString title;
    // The driver is armed in the constructor, so a BreakAnswer must be created before the click or
    // box exit that opens the dialog, and must stay alive until the dialog has closed. Its action
    // captures this.
    std::unique_ptr<test::ModalDriver> step;
    BreakAnswer(const QString& begin, const QString& end) {
        step = std::make_unique<test::ModalDriver>([this, begin, end](QWidget* d) {
            title = d->windowTitle();
            if (QLineEdit* total = test::WidgetDriver(d).child<QLineEdit>(QStringLiteral("eSumTime")))
                shownTotal = total->text();
            // An empty begin time only reads the dialog and closes it; the tests use this to look
            // at a stored or empty period.
            if (!begin.isEmpty()) {
                QLineEdit* b = test::WidgetDriver(d).child<QLineEdit>(QStringLiteral("DBEdit_hyu_begin"));
                QLineEdit* e = test::WidgetDriver(d).child<QLineEdit>(QStringLiteral("DBEdit_hyu_end"));
                // Typed and left, box after box, as with the keyboard or the mouse.
                for (auto [box, text] : {std::pair{b, begin}, std::pair{e, end}})
                    if (box) {
                        box->setText(text);
                        // setText does not emit editingFinished, so the signal is emitted by hand
                        // to run the dialog's handler for leaving the box, the begin box before
                        // the end box.
                        emit box->editingFinished();
                    }
            }
            if (QPushButton* close = d->findChild<QPushButton*>(QStringLiteral("btnClose")))
                close->click();
        });
    }
};

class EndToEnd : public test::ShellDbTest {
protected:
    // The registry is global, so it is reset here together with the main window; otherwise the
    // next test would start with this test's windows.
    void TearDown() override {
        WorkWindows() = WorkWindowRegistry();
        form.reset();
    }
    // Looks only one menu level deep, through the top-level menus of the menu bar. A missing
    // caption fails the test and returns null, so nothing is triggered.
    QAction* entry(const QString& caption) const {
        for (QAction* m : form->menuBar()->actions())
            if (m->menu())
                for (QAction* a : m->menu()->actions())
                    if (a->text() == caption)
                        return a;
        ADD_FAILURE() << "no menu entry " << caption.toStdString();
        return nullptr;
    }
    // Opens a menu entry, runs `act` in its window and closes it; the window's title.
    QString open(const QString& caption, test::ModalDriver::Action act) {
        // The driver must be armed before trigger(), because the work window runs modally inside
        // trigger() and act runs while it is open. The returned title is that of the window act
        // saw.
        test::ModalDriver step(std::move(act));
        if (QAction* a = entry(caption))
            a->trigger();
        return step.title();
    }
    QString pay(const QString& emp, const QString& columns) {
        // rows joins the columns of each row with '|'; value(0) is the first row, or an empty
        // string when the employee has no pay row.
        return rows(QStringLiteral("select %1 from hx_emppay where comp_cd = '1001' and emp_cd = ?").arg(columns), {emp})
            .value(0);
    }
    bool logIn(const QString& id, const QString& pwd) {
        // Each login uses labour office 0001, the office shipped with the fresh database; the
        // dialog is accepted only on a successful login.
        TfmLogin login(QStringLiteral("0001"));
        login.show();
        login.EID->setText(id);
        login.EPass->setText(pwd);
        login.btnLogin->click();
        return login.result() == QDialog::Accepted;
    }

    TDMLocal dm;
    std::unique_ptr<TServerForm> form;
};

} // namespace

TEST_F(EndToEnd, ClerkSignsUpSetsUpTheCompanyAndRegistersTwoEmployees) {
    shell::OpenBaseF();

    // ---- sign-up from the login dialog ----
    {
        TfmLogin login(QStringLiteral("0001"));
        login.show();
        // The office code shipped with a fresh database; leaving its box shows the sign-up button.
        EXPECT_FALSE(login.btnRegister->isVisible());
        login.eLabor->setText(QStringLiteral("0001"));
        QFocusEvent leave(QEvent::FocusOut);
        // The focus-out event is sent directly, so the dialog's leave handling runs without the
        // test needing real keyboard focus.
        QApplication::sendEvent(login.eLabor, &leave);
        ASSERT_TRUE(login.btnRegister->isVisible());
        test::ModalDriver signUp([](QWidget* d) {
            auto* r = qobject_cast<TfmRegister*>(d);
            ASSERT_NE(r, nullptr);
            r->Button2->click(); // 코드생성
            r->id->setText(QStringLiteral("clerk01"));
            r->name->setText(QStringLiteral("김대리"));
            r->pwd->setText(QStringLiteral("Pay2024!"));
            r->comp_nm->setText(QStringLiteral("한빛상사"));
            r->dae->setText(QStringLiteral("홍길동"));
            r->addr->setText(QStringLiteral("서울특별시 중구 세종대로 110"));
            r->Button4->click(); // 가입가능여부
            // Posting is enabled only after the availability check has accepted the generated
            // code.
            ASSERT_TRUE(r->btnPost->isEnabled());
            r->btnPost->click();
        });
        login.btnRegister->click();
        EXPECT_EQ(signUp.title(), QStringLiteral("회원가입"));
        // The two messages come in order: first the availability check, then the confirmation of
        // the post.
        EXPECT_EQ(env.messages().texts(), (QStringList{QStringLiteral("이코드는 사용가능합니다."),
                                                       QStringLiteral("감사합니다.정상적으로 회원가입되었습니다.")}));
    }
    // Sign-up creates the company along with the member; the first company gets code 1001.
    ASSERT_EQ(rows(QStringLiteral("select comp_cd, comp_nm from hx_comp")), QStringList{QStringLiteral("1001|한빛상사")});

    // ---- login ----
    env.messages().clear();
    shell::OpenBaseF();
    ASSERT_TRUE(logIn(QStringLiteral("clerk01"), QStringLiteral("Pay2024!")))
        << env.messages().texts().join(u'/').toStdString();
    EXPECT_EQ(Session().CurrentCompCode, QStringLiteral("1001"));
    EXPECT_EQ(Session().CurrentCompName, QStringLiteral("한빛상사"));

    RegisterWorkWindows(WorkWindows());
    form = std::make_unique<TServerForm>(dm);
    // The login has already been done by hand, so showing the window must not start another login
    // dialog; AfterLogin then finishes the start for that session.
    form->setLoginOnShow(false);
    form->show();
    form->AfterLogin();
    EXPECT_TRUE(env.messages().texts().isEmpty()) << env.messages().texts().join(u'/').toStdString();
    // The first status panel shows the name of the logged-in member's company.
    EXPECT_EQ(form->panel(0)->text(), QStringLiteral("한빛상사"));

    // ---- 회사등록: the company as the sign-up stored it, completed and saved ----
    QString shownName;
    EXPECT_EQ(open(QStringLiteral("회사등록"),
                   [&](QWidget* d) {
                       // The window opens on the company the sign-up stored; only the empty fields
                       // are typed before saving.
                       shownName = test::WidgetDriver(d).child<QLineEdit>(QStringLiteral("DBEdit_comp_nm"))->text();
                       test::WidgetDriver(d).type(QStringLiteral("DBEdit_uptae"), QStringLiteral("제조"));
                       test::WidgetDriver(d).type(QStringLiteral("DBEdit_tel"), QStringLiteral("02-555-1234"));
                       test::WidgetDriver(d).type(QStringLiteral("DBEdit_dt_pay"), QStringLiteral("매월 10일"));
                       test::WidgetDriver(d).child<QPushButton>(QStringLiteral("btnPost"))->click();
                   }),
              QStringLiteral("회사등록"));
    EXPECT_EQ(shownName, QStringLiteral("한빛상사"));
    EXPECT_TRUE(env.messages().texts().isEmpty()) << env.messages().texts().join(u'/').toStdString();
    // The representative 홍길동 entered at sign-up survives next to the three fields typed here.
    EXPECT_EQ(rows(QStringLiteral("select comp_nm, dae, uptae, tel, dt_pay from hx_comp where comp_cd = '1001'")),
              QStringList{QStringLiteral("한빛상사|홍길동|제조|02-555-1234|매월 10일")});

    // ---- 회사급여설정: the default row, saved; the company gets its 40-hour week ----
    QString basePayName;
    EXPECT_EQ(open(QStringLiteral("회사급여설정"),
                   [&](QWidget* d) {
                       // The first pay item of the default row is read before saving, to check the
                       // default is filled in.
                       basePayName = test::WidgetDriver(d).child<QLineEdit>(QStringLiteral("kb01"))->text();
                       test::WidgetDriver(d).child<QPushButton>(QStringLiteral("btnPost"))->click();
                   }),
              QStringLiteral("회사급여설정"));
    EXPECT_EQ(basePayName, QStringLiteral("기본급"));
    EXPECT_TRUE(env.messages().texts().isEmpty()) << env.messages().texts().join(u'/').toStdString();
    // Saving the payroll setup also writes the company's working-time fields: 40시간, 무급휴무 and 1.5.
    EXPECT_EQ(rows(QStringLiteral("select is40, is41, is44 from hx_comp where comp_cd = '1001'")),
              QStringList{QStringLiteral("40시간|무급휴무|1.5")});
    EXPECT_EQ(rows(QStringLiteral("select kb01, kb08, kong01 from hx_payitem where comp_cd = '1001'")),
              QStringList{QStringLiteral("기본급|주휴수당|갑근세")});

    // ---- 달력관리: February 2024 generated and saved ----
    open(QStringLiteral("달력관리"), [&](QWidget* d) {
        auto* cal = qobject_cast<TfmIns_Calendar*>(d);
        ASSERT_NE(cal, nullptr);
        QComboBox* year = cal->yearBox();
        QComboBox* month = cal->monthBox();
        // The year is an editable combo box, so its edit text is set, while the month is picked
        // from the list. Searching comes before generating, and the generated days are then saved.
        year->setEditText(QStringLiteral("2024"));
        month->setCurrentText(QStringLiteral("02"));
        test::WidgetDriver(d).button(QStringLiteral("검색"))->click();
        test::WidgetDriver(d).button(QStringLiteral("달력생성"))->click();
        test::WidgetDriver(d).child<QPushButton>(QStringLiteral("btnPost"))->click();
    });
    EXPECT_TRUE(env.messages().texts().isEmpty()) << env.messages().texts().join(u'/').toStdString();
    const QStringList days = rows(QStringLiteral("select cal_cd, cal_week, cal_div from hx_cal where comp_cd = '1001' "
                                                 "and cal_mon = '2024-02' order by cal_cd"));
    // 2024 is a leap year, so February has 29 days, one row each, ordered by date.
    ASSERT_EQ(days.size(), 29);
    // 1 February 2024 is a Thursday, so index 2 is Saturday the 3rd (초과근무) and index 3 is Sunday
    // the 4th (주휴일).
    EXPECT_EQ(days[2], QStringLiteral("2024-02-03|토|초과근무"));
    EXPECT_EQ(days[3], QStringLiteral("2024-02-04|일|주휴일"));

    // ---- 개인등록: a monthly-paid day worker and an hourly-paid two-shift worker ----
    env.messages().clear();
    QString specialTitle, specialShown, specialAfter;
    QStringList specialAsked;
    QString dayTitle, breakShownAgain, dayBreak, shiftBreakA, shiftBreakB;
    EXPECT_EQ(open(QStringLiteral("개인등록"),
                   [&](QWidget* d) {
                       test::WidgetDriver(d).child<QPushButton>(QStringLiteral("btnInsert"))->click();
                       test::WidgetDriver(d).type(QStringLiteral("emp_nm"), QStringLiteral("김철수"));
                       test::WidgetDriver(d).type(QStringLiteral("payment"), QStringLiteral("2,090,000"));
                       test::WidgetDriver(d).choose(QStringLiteral("knro_type"), QStringLiteral("상근제"));
                       test::WidgetDriver(d).choose(QStringLiteral("knro_type1"), QStringLiteral("월급제"));
                       test::WidgetDriver(d).choose(QStringLiteral("cMode"), QStringLiteral("자동계산"));
                       test::WidgetDriver(d).type(QStringLiteral("td1_begin"), QStringLiteral("09:00"));
                       {
                           // The break answer is armed before typing the end time, because leaving
                           // td1_end is what opens the break dialog.
                           BreakAnswer brk(QStringLiteral("12:00"), QStringLiteral("13:00"));
                           test::WidgetDriver(d).type(QStringLiteral("td1_end"), QStringLiteral("18:00")); // leaving it asks the breaks
                           dayTitle = brk.title;
                       }
                       {
                           // Opening the details again with no answer only reads the total of the
                           // stored 12:00 to 13:00 period, which is 01:00.
                           BreakAnswer again{QString(), QString()}; // "세부" shows the stored period
                           test::WidgetDriver(d).child<QPushButton>(QStringLiteral("btnHyu_td1"))->click();
                           breakShownAgain = again.shownTotal;
                       }
                       dayBreak = test::WidgetDriver(d).child<QLineEdit>(QStringLiteral("td1_hyu"))->text();
                       {
                           BreakAnswer none{QString(), QString()}; // special work: opened and left as it is
                           // The Yes answer is queued before the click, so it is used by the
                           // question the special-work button asks.
                           env.messages().answer(MsgButton::Yes);  // take the offered weekday rows
                           test::WidgetDriver(d).child<QPushButton>(QStringLiteral("btnSpecialWork"))->click();
                           specialTitle = none.title;
                           specialShown = none.shownTotal;
                       }
                       specialAfter = test::WidgetDriver(d).child<QLineEdit>(QStringLiteral("knro_spec"))->text();
                       // The messages so far are kept and then cleared, so the check after saving
                       // sees only the minimum-wage warnings.
                       specialAsked = env.messages().texts();
                       env.messages().clear();
                       test::WidgetDriver(d).choose(QStringLiteral("Is42"), QStringLiteral("휴무"));
                       test::WidgetDriver(d).child<QPushButton>(QStringLiteral("btnPost"))->click();

                       // The second employee is entered in the same window after the first has
                       // been saved.
                       test::WidgetDriver(d).child<QPushButton>(QStringLiteral("btnInsert"))->click();
                       test::WidgetDriver(d).type(QStringLiteral("emp_nm"), QStringLiteral("이영희"));
                       test::WidgetDriver(d).type(QStringLiteral("payment"), QStringLiteral("10,000"));
                       test::WidgetDriver(d).choose(QStringLiteral("knro_type"), QStringLiteral("2교대제"));
                       test::WidgetDriver(d).choose(QStringLiteral("knro_type1"), QStringLiteral("시급제"));
                       test::WidgetDriver(d).choose(QStringLiteral("cMode"), QStringLiteral("자동계산"));
                       test::WidgetDriver(d).type(QStringLiteral("td2a_begin"), QStringLiteral("08:00"));
                       test::WidgetDriver(d).type(QStringLiteral("td2a_end"), QStringLiteral("20:00"));
                       // The night shift runs from 20:00 to 08:00, crossing midnight; its break
                       // 00:00 to 01:00 lies after midnight.
                       test::WidgetDriver(d).type(QStringLiteral("td2b_begin"), QStringLiteral("20:00"));
                       test::WidgetDriver(d).type(QStringLiteral("td2b_end"), QStringLiteral("08:00"));
                       {
                           // Each shift's break is entered through its own detail button, 12:00 to
                           // 13:00 for the day shift (td2a) and 00:00 to 01:00 for the night shift
                           // (td2b).
                           BreakAnswer brk(QStringLiteral("12:00"), QStringLiteral("13:00"));
                           test::WidgetDriver(d).child<QPushButton>(QStringLiteral("btnHyu_td2a"))->click();
                       }
                       {
                           BreakAnswer brk(QStringLiteral("00:00"), QStringLiteral("01:00"));
                           test::WidgetDriver(d).child<QPushButton>(QStringLiteral("btnHyu_td2b"))->click();
                       }
                       shiftBreakA = test::WidgetDriver(d).child<QLineEdit>(QStringLiteral("td2a_hyu"))->text();
                       shiftBreakB = test::WidgetDriver(d).child<QLineEdit>(QStringLiteral("td2b_hyu"))->text();
                       test::WidgetDriver(d).child<QPushButton>(QStringLiteral("btnPost"))->click();
                   }),
              QStringLiteral("인사등록"));
    EXPECT_EQ(dayTitle, QStringLiteral("세부휴게시간"));
    EXPECT_EQ(breakShownAgain, QStringLiteral("01:00"));
    EXPECT_EQ(specialTitle, QStringLiteral("특별근무시간"));
    // An employee without special work is offered the five weekday rows, stored empty.
    EXPECT_EQ(specialAsked, QStringList{QStringLiteral("데이타 를 추가 할까요?")});
    EXPECT_EQ(specialShown, QStringLiteral("00:00"));
    EXPECT_EQ(specialAfter, QStringLiteral("00:00"));
    EXPECT_EQ(rows(QStringLiteral("select count(*) from hx_emp_hyu where emp_cd = '0001' and div1 = '특근' and "
                                  "hyu_sil = '00:00'")),
              QStringList{QStringLiteral("5")});
    EXPECT_EQ(dayBreak, QStringLiteral("01:00"));
    EXPECT_EQ(shiftBreakA, QStringLiteral("01:00"));
    EXPECT_EQ(shiftBreakB, QStringLiteral("01:00"));
    // 10,000 won an hour is below the minimum wage in force today (10,320 from 2026).
    EXPECT_EQ(env.messages().texts(), (QStringList{QStringLiteral("김철수님은 산정시급이 최저임금 이하입니다."),
                                                   QStringLiteral("이영희님은 산정시급이 최저임금 이하입니다.")}));

    // The payment is stored without its thousands separators, and choosing 자동계산 stores isauto as
    // YES.
    EXPECT_EQ(rows(QStringLiteral("select emp_cd, emp_nm, knro_type, knro_type1, payment, isauto from hx_emp "
                                  "where comp_cd = '1001' order by emp_cd")),
              (QStringList{QStringLiteral("0001|김철수|상근제|월급제|2090000|YES"),
                           QStringLiteral("0002|이영희|2교대제|시급제|10000|YES")}));
    // Special-work rows are left out. The day worker has one break row and the two-shift worker
    // one per shift, with 야간 sorted before 주간.
    EXPECT_EQ(rows(QStringLiteral("select emp_cd, div1, div2, hyu_begin, hyu_end, hyu_sil from hx_emp_hyu "
                                  "where comp_cd = '1001' and div1 <> '특근' order by emp_cd, div1, div2")),
              (QStringList{QStringLiteral("0001|상근제|평일|12:00|13:00|01:00"),
                           QStringLiteral("0002|2교대제|야간|00:00|01:00|01:00"),
                           QStringLiteral("0002|2교대제|주간|12:00|13:00|01:00")}));
    // 40 hours a week without Saturday: 174 + 35 = 209 paid hours, 10,000 an hour.
    EXPECT_EQ(pay(QStringLiteral("0001"), QStringLiteral("tot_timej, sikb1, kb01, kb08, kb02")),
              QStringLiteral("209|10000|1740000|350000|0"));
    // Two shifts of 11 hours worked every other day at 10,000 an hour: per shift 40/7*365/2/12 = 86.9 base
    // hours, 17.4 weekly paid holiday hours and ((11*6 - 40 - 4) * 1.5 + 4 * 1.5) * 52/2/12 = 84.5 overtime hours.
    EXPECT_EQ(pay(QStringLiteral("0002"), QStringLiteral("sikb1, kb01, kb08, kb02")),
              QStringLiteral("10000|1740000|350000|1690000"));

    // ---- 회원정보수정: the member's own data ----
    env.messages().clear();
    QString shownId;
    EXPECT_EQ(open(QStringLiteral("회원정보수정"),
                   [&](QWidget* d) {
                       // The window opens on the logged-in member's own id.
                       shownId = test::WidgetDriver(d).child<QLineEdit>(QStringLiteral("id"))->text();
                       test::WidgetDriver(d).child<QLineEdit>(QStringLiteral("name"))->setText(QStringLiteral("김주임"));
                       test::WidgetDriver(d).button(QStringLiteral("수정하기"))->click();
                   }),
              QStringLiteral("회원정보수정"));
    EXPECT_EQ(shownId, QStringLiteral("clerk01"));
    EXPECT_EQ(env.messages().texts(), QStringList{QStringLiteral("정상적으로 회원자료가 수정되었습니다.")});
    // Only the name changes; the member stays tied to company 1001.
    EXPECT_EQ(rows(QStringLiteral("select name, comp_cd from hx_member where id = 'clerk01'")),
              QStringList{QStringLiteral("김주임|1001")});

    // ---- 메모장: a note on the company, offered again at the next start ----
    env.messages().clear();
    EXPECT_EQ(open(QStringLiteral("메모장"),
                   [](QWidget* d) {
                       // The memo is stored in hx_comp.desc1 of the current company.
                       test::WidgetDriver(d).child<QPlainTextEdit>(QStringLiteral("DBMemo_desc1"))->setPlainText(QStringLiteral("4대보험 신고 마감 15일"));
                       test::WidgetDriver(d).child<QPushButton>(QStringLiteral("btnPost"))->click();
                   }),
              QStringLiteral("메모장"));
    EXPECT_TRUE(env.messages().texts().isEmpty()) << env.messages().texts().join(u'/').toStdString();
    EXPECT_EQ(rows(QStringLiteral("select desc1 from hx_comp where comp_cd = '1001'")),
              QStringList{QStringLiteral("4대보험 신고 마감 15일")});
    // The No answer is queued before AfterLogin, which asks about the memo because the company now
    // has one longer than five characters.
    env.messages().answer(MsgButton::No);
    form->AfterLogin();
    EXPECT_EQ(env.messages().texts(), QStringList{QStringLiteral("메모장 자료가 있읍니다. 보기할까요?")});

    // ---- 관리자모드: a signed-up member has no grade; only grade 1 gets the window ----
    env.messages().clear();
    // No window opens, so the title is empty and only the refusal message is shown.
    EXPECT_TRUE(open(QStringLiteral("관리자모드"), [](QWidget*) {}).isEmpty());
    EXPECT_EQ(env.messages().texts(), QStringList{QStringLiteral("해당 권한이 없습니다.")});
    // The grade is changed in the database directly. The base data is reopened and the member logs
    // in again, so the session gets grade 1 before the window is opened again.
    exec(QStringLiteral("update hx_member set grt = 1 where id = 'clerk01'"));
    shell::OpenBaseF();
    ASSERT_TRUE(logIn(QStringLiteral("clerk01"), QStringLiteral("Pay2024!")));
    EXPECT_EQ(open(QStringLiteral("관리자모드"), [](QWidget*) {}), QStringLiteral("기타관리"));
}
