/*
 * Tests the employee register window itself: codes per company, the pay structure worked out on
 * save in forced and automatic modes, the minimum-wage warning, input checks on time, number and
 * date boxes, the schedule page that follows the work type, the list filter, deleting and the pay
 * item labels. Each test adds employees through the fixture, fills boxes through choose, type and
 * edit, saves with btnPostClick and then reads hx_emp and hx_emppay of company C001 or the
 * window's labels. Messages are collected by the environment and queued answers reply to its
 * prompts in order.
 */
#include "common/Session.h"
#include "data/DataSetSlots.h"
#include "employees/register/EmpListPanel.h"
#include "employees/register/EmpPayPages.h"
#include "employees/register/EmpSchedulePages.h"
#include "payroll/statutory/store/StatutoryStore.h"
#include "tests/employees/register/RegisterFixture.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

using namespace nemosa;
using namespace nemosa::test;

namespace {

// Warning text that follows the employee's name when the computed hourly wage is below the minimum
// wage in force.
const QString WarningTail = QStringLiteral("님은 산정시급이 최저임금 이하입니다.");

class RegisterWindow : public RegisterFixture {
protected:
    // Reads one column of the employee's pay row of company C001 as text; column and code are put
    // straight into the SQL.
    QString pay(const QString& column, const QString& emp) {
        return value(QStringLiteral("select %1 from hx_emppay where comp_cd = 'C001' and emp_cd = '%2'").arg(column, emp));
    }
    // Reads one column of the employee's hx_emp row of company C001 as text.
    QString empColumn(const QString& column, const QString& emp) {
        return value(QStringLiteral("select %1 from hx_emp where comp_cd = 'C001' and emp_cd = '%2'").arg(column, emp));
    }
    // Forced mode with the base-pay hours typed in the window, then saved.
    void saveForced(const QString& baseHours) {
        // Forced mode keeps the hours typed in kb011 instead of working them out from the
        // schedule.
        choose(QStringLiteral("cMode"), QStringLiteral("강제입력"));
        type(QStringLiteral("kb011"), baseHours);
        // Cleared before the save, so the test sees only the messages the save itself shows.
        env.messages().clear();
        win->btnPostClick();
    }
};

} // namespace

// Codes count per company: after two employees in C001, the first in C002 is 0001 again.
TEST_F(RegisterWindow, SerialsPerCompanyWithTheirPayRows) {
    EXPECT_EQ(addEmployee(QStringLiteral("김철수"), QStringLiteral("2000000")), QStringLiteral("0001"));
    EXPECT_EQ(addEmployee(QStringLiteral("이영희"), QStringLiteral("2000000")), QStringLiteral("0002"));
    Session().CurrentCompCode = QStringLiteral("C002");
    openWindow();
    win->btnInsertClick();
    EXPECT_EQ(win->empcode(), QStringLiteral("0001"));
    // Each new employee gets the same default weekly rest, automatic flag, status, premium rate
    // and break.
    EXPECT_EQ(rows(QStringLiteral("select comp_cd, emp_cd, is42, isauto, div_tae, hal_rate4, td1_hyu from hx_emp "
                                  "order by comp_cd, emp_cd")),
              (QStringList{QStringLiteral("C001|0001|매주|NO|재직|0.5|00:00"),
                           QStringLiteral("C001|0002|매주|NO|재직|0.5|00:00"),
                           QStringLiteral("C002|0001|매주|NO|재직|0.5|00:00")}));
    // Each employee is inserted with its pay row, div 1 and kb01 0.
    EXPECT_EQ(rows(QStringLiteral("select comp_cd, emp_cd, div, kb01 from hx_emppay order by comp_cd, emp_cd")),
              (QStringList{QStringLiteral("C001|0001|1|0"), QStringLiteral("C001|0002|1|0"),
                           QStringLiteral("C002|0001|1|0")}));
}

TEST_F(RegisterWindow, ForcedHoursSaveGivesHourlyWageAndBasePay) {
    // The pay is typed with thousands separators, which must be stripped before it is used.
    const QString code = addEmployee(QStringLiteral("김철수"), QStringLiteral("2,090,000"));
    saveForced(QStringLiteral("209"));
    // Hourly wage is pay divided by hours: 2,090,000 / 209 = 10,000; with no flagged allowance the
    // whole pay becomes kb01.
    EXPECT_EQ(pay(QStringLiteral("sikb1"), code), QStringLiteral("10000"));
    EXPECT_EQ(pay(QStringLiteral("tot_timej"), code), QStringLiteral("209"));
    EXPECT_EQ(pay(QStringLiteral("kb01"), code), QStringLiteral("2090000"));
    // A save in forced mode leaves isauto NO.
    EXPECT_EQ(empColumn(QStringLiteral("isauto"), code), QStringLiteral("NO"));
    EXPECT_EQ(empColumn(QStringLiteral("isprint"), code), QStringLiteral("Yes"));
    EXPECT_TRUE(env.messages().texts().isEmpty()) << env.messages().texts().join(u'\n').toStdString();
    // The pay page shows the computed figures with thousands separators.
    EXPECT_EQ(win->payPages()->computedWage()->text(), QStringLiteral("10,000"));
    EXPECT_EQ(win->payPages()->totalPaid()->text(), QStringLiteral("2,090,000"));
    EXPECT_EQ(win->payPages()->totalHours()->text(), QStringLiteral("209"));
}

// Of the two allowances only the flagged one is taken out of base pay.
TEST_F(RegisterWindow, FlaggedAllowanceIsTakenOutOfBasePay) {
    const QString code = addEmployee(QStringLiteral("김철수"), QStringLiteral("2090000"));
    type(QStringLiteral("kb09"), QStringLiteral("100,000")); // 가족수당, IsCh "YES"
    type(QStringLiteral("kb10"), QStringLiteral("50000"));   // 식대, not flagged
    saveForced(QStringLiteral("209"));
    // Base pay is 2,090,000 - 100,000 = 1,990,000; the 50,000 of kb10 is not taken out.
    EXPECT_EQ(pay(QStringLiteral("kb01"), code), QStringLiteral("1990000"));
    EXPECT_EQ(pay(QStringLiteral("kb09"), code), QStringLiteral("100000"));
    // Total paid is 1,990,000 + 100,000 + 50,000 = 2,140,000.
    EXPECT_EQ(win->payPages()->totalPaid()->text(), QStringLiteral("2,140,000"));
}

TEST_F(RegisterWindow, ForcedModeWithoutHoursSavesTheRest) {
    const QString code = addEmployee(QStringLiteral("김철수"), QStringLiteral("2090000"));
    // One hour counts as no hours: the save shows the prompt below yet still writes the rest.
    saveForced(QStringLiteral("1"));
    EXPECT_EQ(env.messages().texts(), QStringList{QStringLiteral("적용시간을 입력한후 저장바랍니다.")});
    EXPECT_EQ(empColumn(QStringLiteral("emp_nm"), code), QStringLiteral("김철수"));
    // The employee row and kb011 are saved, but no base pay is worked out, so kb01 stays 0.
    EXPECT_EQ(pay(QStringLiteral("kb011"), code), QStringLiteral("1"));
    EXPECT_EQ(pay(QStringLiteral("kb01"), code), QStringLiteral("0"));
}

// The check compares with the minimum wage in force this month, as stored in the dated figures.
TEST_F(RegisterWindow, MinimumWageWarningBelowTheWageInForceOnly) {
    const QString month = QDate::currentDate().toString(QStringLiteral("yyyy-MM"));
    // Stores 9000 as the minimum wage from the current month on; SaveDatedFigure returns an empty
    // string on success.
    ASSERT_EQ(statutory::SaveDatedFigure({statutory::figure::MinimumWage, month, QStringLiteral("9000"),
                                          QStringLiteral("test"), true}),
              QString());
    // 8999 × 209 over 209 hours gives an hourly wage of 8999, one won under the stored 9000, so
    // the save warns.
    addEmployee(QStringLiteral("김철수"), QString::number(8999 * 209));
    saveForced(QStringLiteral("209"));
    EXPECT_EQ(env.messages().texts(), QStringList{QStringLiteral("김철수") + WarningTail});

    // 9000 × 209 gives exactly 9000 an hour; equal to the minimum wage shows no warning.
    addEmployee(QStringLiteral("이영희"), QString::number(9000 * 209));
    saveForced(QStringLiteral("209"));
    EXPECT_TRUE(env.messages().texts().isEmpty()) << env.messages().texts().join(u'\n').toStdString();
}

TEST_F(RegisterWindow, SaturdayOffClearsSaturdayBeforeTheStructureIsGenerated) {
    // The break-details prompt must be asked for the full-time work type; it answers one hour on
    // weekdays and thirty minutes on Saturdays.
    RegisterHooks().openBreakDetails = [](const QString&, const QString& div1, const QString& div2) {
        EXPECT_EQ(div1, QStringLiteral("상근제"));
        return std::optional<QString>(div2 == QStringLiteral("평일") ? QStringLiteral("01:00")
                                                                     : QStringLiteral("00:30"));
    };
    const QString code = addEmployee(QStringLiteral("김철수"), QStringLiteral("2090000"));
    choose(QStringLiteral("knro_type"), QStringLiteral("상근제"));
    choose(QStringLiteral("knro_type1"), QStringLiteral("월급제"));
    choose(QStringLiteral("cMode"), QStringLiteral("자동계산"));
    // A bare hour is accepted here and shown as "09:00".
    type(QStringLiteral("td1_begin"), QStringLiteral("9"));
    type(QStringLiteral("td1_end"), QStringLiteral("18")); // leaving it asks the break details
    type(QStringLiteral("ts1_begin"), QStringLiteral("09:00"));
    type(QStringLiteral("ts1_end"), QStringLiteral("13:00"));
    EXPECT_EQ(edit(QStringLiteral("td1_begin"))->text(), QStringLiteral("09:00"));
    EXPECT_EQ(edit(QStringLiteral("td1_hyu"))->text(), QStringLiteral("01:00"));
    EXPECT_EQ(edit(QStringLiteral("ts1_hyu"))->text(), QStringLiteral("00:30"));
    // Making Saturday a day off hides the Saturday boxes though they still hold 09:00 to 13:00 and
    // a 00:30 break.
    choose(QStringLiteral("Is42"), QStringLiteral("휴무"));
    EXPECT_TRUE(edit(QStringLiteral("ts1_begin"))->isHidden());
    env.messages().clear();
    win->btnPostClick();
    EXPECT_TRUE(env.messages().texts().isEmpty()) << env.messages().texts().join(u'\n').toStdString();
    // The save clears the hidden Saturday times to 00:00 before the structure is worked out, and
    // automatic mode leaves isauto YES.
    EXPECT_EQ(rows(QStringLiteral("select ts1_begin, ts1_end, ts1_hyu, isauto from hx_emp where emp_cd = '") + code +
                   QStringLiteral("'")),
              QStringList{QStringLiteral("00:00|00:00|00:00|YES")});
    // One save: 40 hours a week without Saturday, 174 + 35 = 209 hours, no overtime.
    EXPECT_EQ(pay(QStringLiteral("tot_timej"), code), QStringLiteral("209"));
    // 2,090,000 over 209 hours is again 10,000 an hour.
    EXPECT_EQ(pay(QStringLiteral("sikb1"), code), QStringLiteral("10000"));
    // Base pay is 174 × 10,000 = 1,740,000 and the 35 further hours in kb08 are 35 × 10,000 =
    // 350,000; kb02 is 0 as there is no overtime.
    EXPECT_EQ(pay(QStringLiteral("kb01"), code), QStringLiteral("1740000"));
    EXPECT_EQ(pay(QStringLiteral("kb08"), code), QStringLiteral("350000"));
    EXPECT_EQ(pay(QStringLiteral("kb02"), code), QStringLiteral("0"));
}

TEST_F(RegisterWindow, TimeBoxesRefuseWhatIsNoTime) {
    addEmployee(QStringLiteral("김철수"), QStringLiteral("2090000"));
    env.messages().clear();
    // "930" has no colon, unlike "9" above, and is refused.
    type(QStringLiteral("td2a_begin"), QStringLiteral("930"));
    // The refused value is replaced by 00:00 in the box and in the dataset field, not left as
    // typed.
    EXPECT_EQ(edit(QStringLiteral("td2a_begin"))->text(), QStringLiteral("00:00"));
    EXPECT_EQ(env.messages().texts(), QStringList{QStringLiteral(" 형태를 08:00  방식으로 입력바랍니다.")});
    EXPECT_EQ(AdoSets().at(12)->Text(QStringLiteral("td2a_begin")), QStringLiteral("00:00"));
}

TEST_F(RegisterWindow, SchedulePageFollowsTheWorkType) {
    addEmployee(QStringLiteral("김철수"), QStringLiteral("2090000"));
    choose(QStringLiteral("knro_type"), QStringLiteral("3교대제"));
    win->btnPostClick();
    addEmployee(QStringLiteral("이영희"), QStringLiteral("2090000"));
    choose(QStringLiteral("knro_type"), QStringLiteral("상근제"));
    // Showing another page by its button must not stop the page from following a later change of
    // work type.
    win->schedulePages()->showPage(QStringLiteral("2교대제")); // another page shown by its button
    choose(QStringLiteral("knro_type"), QStringLiteral("2교대제"));
    EXPECT_EQ(win->schedulePages()->shownPage(), QStringLiteral("2교대제"));
    choose(QStringLiteral("knro_type"), QStringLiteral("상근제"));
    EXPECT_EQ(win->schedulePages()->shownPage(), QStringLiteral("상근제"));
    win->btnPostClick();
    // Selecting the first employee in the list shows its three-shift page.
    AdoSets().at(12)->First();
    EXPECT_EQ(win->empcode(), QStringLiteral("0001"));
    EXPECT_EQ(win->schedulePages()->shownPage(), QStringLiteral("3교대제"));
}

// Each refused check leaves the database as it was and the row already saved stays unchanged.
TEST_F(RegisterWindow, BadBoxesStopTheSaveBeforeAnythingIsWritten) {
    const QString code = addEmployee(QStringLiteral("김철수"), QStringLiteral("2090000"));
    win->btnPostClick();
    type(QStringLiteral("emp_nm"), QStringLiteral("김철수2"));
    edit(QStringLiteral("eNight1"))->setText(QStringLiteral("두시간"));
    env.messages().clear();
    // The non-numeric night hours stop the save, so the new name is not written.
    win->btnPostClick();
    EXPECT_EQ(env.messages().texts(),
              QStringList{QStringLiteral("적용야간근로시간수: '두시간'은(는) 올바른 숫자가 아닙니다.")});
    EXPECT_EQ(empColumn(QStringLiteral("emp_nm"), code), QStringLiteral("김철수"));

    edit(QStringLiteral("eNight1"))->setText(QStringLiteral("2"));
    type(QStringLiteral("dt_ipsa"), QStringLiteral("2024-03-01"));
    // Typing a retirement date asks a question; the queued Yes makes it set the status to retired
    // in the dataset.
    env.messages().answer(MsgButton::Yes);
    type(QStringLiteral("tae_taejik_dt"), QStringLiteral("2024-02-28"));
    EXPECT_EQ(AdoSets().at(12)->Text(QStringLiteral("div_tae")), QStringLiteral("퇴직"));
    env.messages().clear();
    win->btnPostClick();
    // A retirement date before the entry date refuses the save, so the stored status stays
    // employed.
    EXPECT_EQ(env.messages().texts(),
              QStringList{QStringLiteral("퇴직일(2024-02-28)이 입사일(2024-03-01)보다 앞섭니다.")});
    EXPECT_EQ(empColumn(QStringLiteral("div_tae"), code), QStringLiteral("재직"));

    // An impossible date is refused as soon as it is typed, before any save.
    type(QStringLiteral("tae_taejik_dt"), QStringLiteral("2024-13-01"));
    EXPECT_EQ(env.messages().lastText(), QStringLiteral("퇴직일: '2024-13-01'은(는) 없는 날짜입니다."));
    type(QStringLiteral("tae_taejik_dt"), QStringLiteral("2024-03-31"));
    type(QStringLiteral("payment"), QStringLiteral("이백만"));
    EXPECT_EQ(env.messages().lastText(), QStringLiteral("책정급여: '이백만'은(는) 올바른 숫자가 아닙니다."));
    // A refused pay value restores the last valid pay, shown with separators.
    EXPECT_EQ(edit(QStringLiteral("payment"))->text(), QStringLiteral("2,090,000"));
    env.messages().clear();
    win->btnPostClick();
    // Once every box is valid, one save writes the new name, status, retirement date, night hours
    // and pay together.
    EXPECT_EQ(rows(QStringLiteral("select emp_nm, div_tae, tae_taejik_dt, knro_ya, payment from hx_emp")),
              QStringList{QStringLiteral("김철수2|퇴직|2024-03-31|2|2090000")});
}

TEST_F(RegisterWindow, FilterShowsEmployedRetiredOrAll) {
    addEmployee(QStringLiteral("김철수"), QStringLiteral("1"));
    addEmployee(QStringLiteral("이영희"), QStringLiteral("1"));
    choose(QStringLiteral("div_tae"), QStringLiteral("퇴직"));
    win->btnPostClick();
    // The list shows only employed staff at first, so the retired employee is left out.
    EXPECT_EQ(AdoSets().at(12)->RecordCount(), 1); // 재직자
    choose(QStringLiteral("cFilter"), QStringLiteral("퇴직자"));
    EXPECT_EQ(AdoSets().at(12)->RecordCount(), 1);
    EXPECT_EQ(win->empcode(), QStringLiteral("0002"));
    // Moving to the retired employee also switches the pay pages to index 2.
    EXPECT_EQ(win->payPages()->currentIndex(), 2);
    choose(QStringLiteral("cFilter"), QStringLiteral("전체"));
    EXPECT_EQ(AdoSets().at(12)->RecordCount(), 2);
}

TEST_F(RegisterWindow, DeleteIsOneUnitAndRefusedWhilePayRowsReferToTheEmployee) {
    const QString code = addEmployee(QStringLiteral("김철수"), QStringLiteral("2090000"));
    exec(QStringLiteral("insert into hx_emp_hyu (comp_cd, emp_cd, div1, div2, sno, hyu_begin, hyu_end, hyu_sil) "
                        "values ('C001', '0001', '상근제', '평일', '001', '12:00', '13:00', '01:00')"));
    // A pay row that refers to the employee makes the delete fail.
    exec(QStringLiteral("insert into hx_pay (comp_cd, emp_cd, ye, mon, div, emp_nm) "
                        "values ('C001', '0001', '2024', '05', '1', '김철수')"));
    const QString counts = QStringLiteral(
        "select (select count(*) from hx_emp), (select count(*) from hx_emppay), (select count(*) from hx_emp_hyu)");
    env.messages().clear();
    env.messages().answer(MsgButton::Yes);
    win->btnDeleteClick();
    // Deleting first asks for confirmation; the queued Yes lets it go on, then the failure is
    // reported.
    EXPECT_EQ(env.messages().texts(),
              (QStringList{QStringLiteral("해당 인사코드 삭제 합니다.급여등록등에 자료가 입력되있으면 삭제가 안됩니다. "
                                          "계속 진행할까요?"),
                           QStringLiteral("삭제실패..")}));
    // Nothing is deleted when the delete fails: employee, pay row and break row all stay.
    EXPECT_EQ(value(counts), QStringLiteral("1|1|1"));
    EXPECT_EQ(win->empcode(), code);

    exec(QStringLiteral("delete from hx_pay"));
    env.messages().answer(MsgButton::Yes);
    win->btnDeleteClick();
    // With no pay rows left, the employee, its pay row and its break row go in one delete.
    EXPECT_EQ(value(counts), QStringLiteral("0|0|0"));
    // No employee is current after the last one is deleted.
    EXPECT_TRUE(win->empcode().isEmpty());
    EXPECT_EQ(AdoSets().at(12)->RecordCount(), 0);
}

TEST_F(RegisterWindow, ItemNamesOfTheCompany) {
    addEmployee(QStringLiteral("김철수"), QStringLiteral("1"));
    // Labels take the names of the company's pay items.
    EXPECT_EQ(win->findChild<QLabel*>(QStringLiteral("lblKb01"))->text(), QStringLiteral("기본급"));
    EXPECT_EQ(win->findChild<QLabel*>(QStringLiteral("lblKb09"))->text(), QStringLiteral("가족수당"));
    EXPECT_EQ(win->findChild<QLabel*>(QStringLiteral("lblAllowance"))->text(), QStringLiteral("상여금"));
    // Forced mode shows the hours column, automatic mode hides it.
    choose(QStringLiteral("cMode"), QStringLiteral("자동계산"));
    // The hours column is hidden in automatic mode and shown again in forced mode.
    EXPECT_TRUE(edit(QStringLiteral("kb011"))->isHidden());
    choose(QStringLiteral("cMode"), QStringLiteral("강제입력"));
    EXPECT_FALSE(edit(QStringLiteral("kb011"))->isHidden());
}

TEST_F(RegisterWindow, ScreenshotWithAnEmployeeLoaded) {
    // Answers the break-details prompt that leaving the end time asks, so the test runs without a
    // dialog.
    RegisterHooks().openBreakDetails = [](const QString&, const QString&, const QString&) {
        return std::optional<QString>(QStringLiteral("01:00"));
    };
    addEmployee(QStringLiteral("김철수"), QStringLiteral("2,090,000"));
    type(QStringLiteral("jumin"), QStringLiteral("900101-1234567"));
    type(QStringLiteral("addr"), QStringLiteral("서울시 중구 세종대로 110"));
    type(QStringLiteral("jikkb"), QStringLiteral("대리"));
    type(QStringLiteral("dt_ipsa"), QStringLiteral("2024-01-02"));
    choose(QStringLiteral("knro_type"), QStringLiteral("상근제"));
    choose(QStringLiteral("knro_type1"), QStringLiteral("월급제"));
    choose(QStringLiteral("cMode"), QStringLiteral("자동계산"));
    type(QStringLiteral("td1_begin"), QStringLiteral("09:00"));
    type(QStringLiteral("td1_end"), QStringLiteral("18:00"));
    choose(QStringLiteral("Is42"), QStringLiteral("휴무"));
    type(QStringLiteral("kb09"), QStringLiteral("100000"));
    win->btnPostClick();
    win->show();
    // The window must be shown before grab, so the image holds the laid-out window.
    const QImage shot = win->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    // Total paid is the typed 2,090,000 plus the 100,000 of kb09.
    EXPECT_EQ(win->payPages()->totalPaid()->text(), QStringLiteral("2,190,000"));
    // The image is written to a file only when NEMOSA_SHOT_DIR is set; otherwise the test only
    // checks that it was taken.
    const QString folder = qEnvironmentVariable("NEMOSA_SHOT_DIR");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        EXPECT_TRUE(shot.save(QDir(folder).filePath(QStringLiteral("employee-register.png"))));
    }
}
