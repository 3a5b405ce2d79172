/*
 * Drives the attendance entry window TfmIns_Kntae against the test database of the KntaeDb fixture
 * and checks what reaches hx_kntae. Each test sets the session work month, shows the window,
 * queues a scripted message answer and calls the start-timer slot itself to run the first query.
 * Edits go through the day model's setData, as typing would, and change handlers are then called
 * by hand. Rows are written only by btnPostClick. Scripted answers must be queued before the call
 * that raises the prompt, and the message log is cleared between steps so that each check sees
 * only the texts of its own step.
 */
#include "attendance/slots/KntaeBatch.h"
#include "attendance/slots/KntaeRows.h"
#include "attendance/ui/TfmIns_Kntae.h"
#include "common/Session.h"
#include "data/DataSetSlots.h"
#include "tests/attendance/KntaeDbFixture.h"
#include "data/SlotNumbers.h"

#include <QComboBox>
#include <QLabel>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

using namespace nemosa;
using namespace nemosa::test;

namespace {

// Converts UTF-8 literals to QString so the Korean names and message texts compare exactly with
// what the window shows.
QString U(const char* s) { return QString::fromUtf8(s); }

// Adds window helpers to the KntaeDb fixture, whose env, add* helpers and query helpers (rows,
// value, day, dayCount) the tests use.
class KntaeWindowTest : public KntaeDb {
protected:
    // Shows the window for a month and runs the query the start timer would run.
    void open(TfmIns_Kntae& w, const QString& month, bool answerYes = true) {
        // Only the last two characters are kept, so "2024-07" stores "07".
        Session().WorkMonth = month.right(2);
        w.show();
        if (answerYes)
            env.messages().answer(MsgButton::Yes);
        // The timer slot is called directly rather than waiting on the event loop; the first test
        // then expects the timer to be stopped.
        w.Timer1Timer();
    }
    DataSet& days() { return AdoSets()[slot::Days]; }
    // Moves to a day of the grid and sets a column as typing it would.
    void setCell(TfmIns_Kntae& w, const QString& dt, const QString& field, const QVariant& v) {
        // Locate moves the dataset's current record. The assertion names the date so that a
        // missing day stops the helper instead of editing whatever row was current.
        ASSERT_TRUE(days().Locate(QStringLiteral("dt"), dt)) << dt.toStdString();
        // The model row is taken from the dataset's RecNo after Locate, so this relies on the
        // model rows following the dataset's record order. The column is looked up by field name.
        const QModelIndex cell = w.dayModel().index(days().RecNo(), w.dayModel().columnOf(field));
        ASSERT_TRUE(w.dayModel().setData(cell, v));
    }
    void chooseEmployee(TfmIns_Kntae& w, int row) {
        // The employee grid is entered first, as focusing it would, and only then is the current
        // index moved. The copy test checks that CurrentEmpCode and psikb follow the chosen row.
        w.cxGrid2Enter();
        w.empGrid()->setCurrentIndex(w.empModel().index(row, 0));
    }
};

} // namespace

// The employee enters on the 15th and leaves on the 20th. Rows are generated only in the grid when
// the prompt is answered Yes, and they reach the table only on post.
TEST_F(KntaeWindowTest, GeneratesFromEntryToExitAndSavesOnlyOnPost) {
    addCalendar(QStringLiteral("2024-07"));
    addEmployee(QStringLiteral("E001"), U("김입사"), QStringLiteral("2024-07-15"), QStringLiteral("2024-07-20"));
    addPayRow(QStringLiteral("E001"), 10000, 12000);
    TfmIns_Kntae w;
    open(w, QStringLiteral("2024-07"));
    EXPECT_FALSE(w.timer1()->isActive());
    // Exactly one message is shown, the generation prompt that open answered Yes.
    EXPECT_EQ(env.messages().texts(), QStringList{U("해당자료가 없습니다. 급여체계에서 생성할까요?")});
    // Five rows cover the 15th through the 19th, so no row is made for the exit date itself.
    ASSERT_EQ(w.dayModel().rowCount(), 5);
    EXPECT_EQ(days().Text(QStringLiteral("dt")), QStringLiteral("2024-07-15"));
    days().Last();
    EXPECT_EQ(days().Text(QStringLiteral("dt")), QStringLiteral("2024-07-19"));
    EXPECT_EQ(dayCount(QStringLiteral("E001"), QStringLiteral("2024-07")), 0); // nothing before 저장
    // The label shows the first pay figure given to addPayRow, 10000, with a thousands separator.
    EXPECT_EQ(w.label(QStringLiteral("lblSikb1"))->text(), U("시급1: 10,000"));

    w.btnPostClick();
    // The count is still one, so posting added no message of its own.
    EXPECT_EQ(env.messages().texts().size(), 1) << env.messages().texts().join(u'/').toStdString();
    // Each day spans 09:00 to 18:00, which gives 9 total hours. 8 of them land in sil_time and
    // ki_time1, and ki_time3 stays 0.
    EXPECT_EQ(rows(QStringLiteral("select dt, kn_begin, kn_end, tot_time, sil_time, ki_time1, ki_time3, del_chk, "
                                  "state_chk from hx_kntae where emp_cd = 'E001' order by dt")),
              (QStringList{QStringLiteral("2024-07-15|09:00|18:00|9|8|8|0|1|0"),
                           QStringLiteral("2024-07-16|09:00|18:00|9|8|8|0|1|0"),
                           QStringLiteral("2024-07-17|09:00|18:00|9|8|8|0|1|0"),
                           QStringLiteral("2024-07-18|09:00|18:00|9|8|8|0|1|0"),
                           QStringLiteral("2024-07-19|09:00|18:00|9|8|8|0|1|0")}));
    // The preview of the first day: 8 basic hours at 10,000 won.
    EXPECT_EQ(w.label(QStringLiteral("lblPay1"))->text(), QStringLiteral("80,000"));
    // The total equals the single previewed day: 8 × 10,000 = 80,000.
    EXPECT_EQ(w.label(QStringLiteral("lblPayTotal"))->text(), QStringLiteral("80,000"));
}

// Without a calendar no question is expected, so nothing is answered. The month notice appears,
// the grid stays empty and posting writes nothing. After the employee table is emptied, a fresh
// window gives the employee-selection notice instead.
TEST_F(KntaeWindowTest, MonthWithoutCalendarOrEmployeeSaysSoAndAddsNothing) {
    addEmployee(QStringLiteral("E001"), U("김근태"));
    TfmIns_Kntae w;
    open(w, QStringLiteral("2024-07"), false);
    EXPECT_EQ(env.messages().texts(), QStringList{U("달력관리에서 해당월을 생성하세요.")});
    EXPECT_EQ(w.dayModel().rowCount(), 0);
    w.btnPostClick();
    EXPECT_EQ(dayCount(QStringLiteral("E001"), QStringLiteral("2024-07")), 0);

    exec(QStringLiteral("delete from hx_emp"));
    TfmIns_Kntae empty;
    // Cleared so that the list check below holds only the second window's message.
    env.messages().clear();
    open(empty, QStringLiteral("2024-07"), false);
    EXPECT_EQ(env.messages().texts(), QStringList{U("인사코드를 선택하세요.")});
}

// With no entry or exit date the full month of 31 rows is saved, and each Sunday gets 8 hours in
// ki_time2. An absence on Wednesday the 10th voids Sunday the 14th, which closes that week. A
// 1.5-hour lateness on the 17th leaves Sunday the 21st at 8 and only cuts that day's sil_time.
TEST_F(KntaeWindowTest, WeeklyHolidayVoidedByAbsenceNotByLateness) {
    addCalendar(QStringLiteral("2024-07"));
    addEmployee(QStringLiteral("E001"), U("김근태"));
    TfmIns_Kntae w;
    open(w, QStringLiteral("2024-07"));
    w.btnPostClick();
    ASSERT_EQ(dayCount(QStringLiteral("E001"), QStringLiteral("2024-07")), 31);
    for (const char* sunday : {"2024-07-07", "2024-07-14", "2024-07-21", "2024-07-28"})
        EXPECT_EQ(day(QStringLiteral("E001"), QString::fromUtf8(sunday), QStringLiteral("ki_time2")), QStringLiteral("8"));

    env.messages().clear();
    setCell(w, QStringLiteral("2024-07-10"), QStringLiteral("div_kong"), U("결근"));
    // The change handler runs after setData. Here it asks nothing, and the absent day's start time
    // becomes 00:00.
    w.GRDKntaeColumn9PropertiesChange(); // hourly earner: no deducted hours asked for
    EXPECT_EQ(days().Text(QStringLiteral("kn_begin")), QStringLiteral("00:00"));
    setCell(w, QStringLiteral("2024-07-17"), QStringLiteral("div_kong"), U("지각"));
    setCell(w, QStringLiteral("2024-07-17"), QStringLiteral("kongs_time"), 1.5);
    w.btnPostClick();
    // The log was cleared before the edits, so an empty list shows that neither the edits nor the
    // post raised a message.
    EXPECT_TRUE(env.messages().texts().isEmpty()) << env.messages().texts().join(u'/').toStdString();
    EXPECT_EQ(day(QStringLiteral("E001"), QStringLiteral("2024-07-14"), QStringLiteral("ki_time2")), QStringLiteral("0"));
    EXPECT_EQ(day(QStringLiteral("E001"), QStringLiteral("2024-07-21"), QStringLiteral("ki_time2")), QStringLiteral("8"));
    EXPECT_EQ(day(QStringLiteral("E001"), QStringLiteral("2024-07-10"), QStringLiteral("sil_time")), QStringLiteral("0"));
    // 8 regular hours less the 1.5 deducted hours gives 6.5.
    EXPECT_EQ(day(QStringLiteral("E001"), QStringLiteral("2024-07-17"), QStringLiteral("sil_time")), QStringLiteral("6.5"));
    // Still 31 rows: the changed days are updated in place, not added again.
    EXPECT_EQ(dayCount(QStringLiteral("E001"), QStringLiteral("2024-07")), 31);
}

// August is generated straight through GenerateAttendanceMonth, and an absence is stored on Friday
// 2024-08-30. 2024-09-01 is a Sunday whose week began in August, so that absence voids its
// ki_time2, while Sunday the 8th keeps 8.
TEST_F(KntaeWindowTest, FirstSundayLooksBackIntoThePreviousMonth) {
    addCalendar(QStringLiteral("2024-08"));
    addCalendar(QStringLiteral("2024-09"));
    addEmployee(QStringLiteral("E001"), U("김근태"));
    ASSERT_TRUE(GenerateAttendanceMonth(QStringLiteral("C001"), QStringLiteral("2024-08"), QString(), false).ok);
    exec(QStringLiteral("update hx_kntae set div_kong = '결근' where dt = '2024-08-30'"));
    TfmIns_Kntae w;
    open(w, QStringLiteral("2024-09"));
    w.btnPostClick();
    EXPECT_EQ(day(QStringLiteral("E001"), QStringLiteral("2024-09-01"), QStringLiteral("ki_time2")), QStringLiteral("0"));
    EXPECT_EQ(day(QStringLiteral("E001"), QStringLiteral("2024-09-08"), QStringLiteral("ki_time2")), QStringLiteral("8"));
}

// The month is generated beforehand, so the window finds saved rows and raises no prompt. Ending
// at 21:00 instead of 18:00 gives 11 sil_time hours and 3 extra hours; ki_time3 holds 3 × 1.5 =
// 4.5. Ending at 19:00 gives 1 × 1.5 = 1.5.
TEST_F(KntaeWindowTest, SavesThreeAndTenChangedDaysEachOnce) {
    addCalendar(QStringLiteral("2024-07"));
    addEmployee(QStringLiteral("E001"), U("김근태"));
    ASSERT_TRUE(GenerateAttendanceMonth(QStringLiteral("C001"), QStringLiteral("2024-07"), QString(), false).ok);
    TfmIns_Kntae w;
    open(w, QStringLiteral("2024-07"), false);
    ASSERT_EQ(w.dayModel().rowCount(), 31);

    // Three days: each is saved by itself.
    for (const char* dt : {"2024-07-01", "2024-07-02", "2024-07-03"})
        setCell(w, QString::fromUtf8(dt), QStringLiteral("kn_end"), QStringLiteral("21:00"));
    w.btnPostClick();
    EXPECT_TRUE(env.messages().texts().isEmpty()) << env.messages().texts().join(u'/').toStdString();
    EXPECT_EQ(rows(QStringLiteral("select dt, sil_time, ki_time3 from hx_kntae where kn_end = '21:00' order by dt")),
              (QStringList{QStringLiteral("2024-07-01|11|4.5"), QStringLiteral("2024-07-02|11|4.5"),
                           QStringLiteral("2024-07-03|11|4.5")}));
    EXPECT_EQ(dayCount(QStringLiteral("E001"), QStringLiteral("2024-07")), 31);
    // Saving returns state_chk to 0 on every row, including the three just changed.
    EXPECT_EQ(value(QStringLiteral("select count(*) from hx_kntae where state_chk <> 0")), QStringLiteral("0"));

    // Ten more days (the three saved before count as changed again): one request for the month.
    for (int d = 8; d <= 17; ++d)
        setCell(w, QStringLiteral("2024-07-%1").arg(d, 2, 10, QLatin1Char('0')), QStringLiteral("kn_end"),
                QStringLiteral("19:00"));
    w.btnPostClick();
    EXPECT_TRUE(env.messages().texts().isEmpty()) << env.messages().texts().join(u'/').toStdString();
    EXPECT_EQ(value(QStringLiteral("select count(*) from hx_kntae where kn_end = '19:00' and ki_time3 = 1.5")),
              QStringLiteral("8")); // the two weekend days of the ten are no regular days
    EXPECT_EQ(dayCount(QStringLiteral("E001"), QStringLiteral("2024-07")), 31);
    // 31 distinct dates over the whole table show that the month-wide save made no duplicate rows.
    EXPECT_EQ(value(QStringLiteral("select count(distinct dt) from hx_kntae")), QStringLiteral("31"));
}

// A bare hour such as "9" is padded to "09:00" and a well-formed "07:30" is kept. An hour of 25,
// letters, minutes of 75, the one-digit parts of "8:3" and an empty text all become "00:00" with
// the format message.
TEST_F(KntaeWindowTest, TimeCellsAcceptOnlyTimesOfDay) {
    struct Case {
        const char* typed;
        const char* kept;
        bool message;
    };
    const Case cases[] = {{"9", "09:00", false}, {"18", "18:00", false}, {"07:30", "07:30", false}, {"25", "00:00", true}, {"ab", "00:00", true}, {"25:00", "00:00", true}, {"09:75", "00:00", true}, {"8:3", "00:00", true}, {"", "00:00", true}};
    for (const Case& c : cases) {
        env.messages().clear();
        // NormalizeCellTime is static and is called without a window; the second argument false
        // means an empty text is refused.
        EXPECT_EQ(TfmIns_Kntae::NormalizeCellTime(U(c.typed), false), U(c.kept)) << c.typed;
        EXPECT_EQ(!env.messages().texts().isEmpty(), c.message) << c.typed;
        if (c.message) {
            EXPECT_EQ(env.messages().lastText(), U(" 형태를 08:00  방식으로 입력바랍니다."));
        }
    }
    // With the second argument true, an empty text passes through unchanged.
    EXPECT_EQ(TfmIns_Kntae::NormalizeCellTime(QString(), true), QString()); // special work may stay empty
}

// The bad time is written into the dataset directly, bypassing the cell check, so only the save's
// own check can catch it. One message naming the 5th is shown and none of the 31 days is written.
TEST_F(KntaeWindowTest, BadStoredTimeStopsTheSaveBeforeAnythingIsWritten) {
    addCalendar(QStringLiteral("2024-07"));
    addEmployee(QStringLiteral("E001"), U("김근태"));
    TfmIns_Kntae w;
    open(w, QStringLiteral("2024-07"));
    days().Locate(QStringLiteral("dt"), QStringLiteral("2024-07-05"));
    days().SetValue(QStringLiteral("kn_end"), QStringLiteral("99:99"));
    // Post commits the edit to the dataset record, so the save sees "99:99".
    days().Post();
    env.messages().clear();
    w.btnPostClick();
    ASSERT_EQ(env.messages().texts().size(), 1);
    EXPECT_TRUE(env.messages().lastText().contains(QStringLiteral("2024-07-05"))) << env.messages().lastText().toStdString();
    EXPECT_EQ(dayCount(QStringLiteral("E001"), QStringLiteral("2024-07")), 0);
}

// The fifth addEmployee argument makes this a monthly earner. Marking early leave prompts for
// deducted hours and moves the current cell to kongs_time. Choosing the normal entry afterwards
// asks nothing and clears div_kong to empty and kongs_time to 0.
TEST_F(KntaeWindowTest, AbsenceOfAMonthlyEarnerAsksForDeductedHours) {
    addCalendar(QStringLiteral("2024-07"));
    addEmployee(QStringLiteral("E001"), U("김월급"), QStringLiteral("2020-01-01"), QString(), U("월급제"));
    TfmIns_Kntae w;
    open(w, QStringLiteral("2024-07"));
    env.messages().clear();
    setCell(w, QStringLiteral("2024-07-02"), QStringLiteral("div_kong"), U("조퇴"));
    w.GRDKntaeColumn9PropertiesChange();
    EXPECT_EQ(env.messages().texts(), QStringList{U("공제시간을 입력하세요")});
    EXPECT_EQ(w.dayGrid()->currentIndex().column(), w.dayModel().columnOf(QStringLiteral("kongs_time")));
    env.messages().clear();
    setCell(w, QStringLiteral("2024-07-02"), QStringLiteral("div_kong"), U("정상"));
    w.GRDKntaeColumn9PropertiesChange();
    EXPECT_TRUE(env.messages().texts().isEmpty());
    EXPECT_EQ(days().Text(QStringLiteral("div_kong")), QString());
    EXPECT_EQ(days().Number(QStringLiteral("kongs_time")), 0);
}

// E001 has the whole month, and E002, who enters on the 10th, has 22 rows (the 10th to the 31st).
// A copied day carries its special-work times to another day. A pasted month fills only the dates
// the target already has and keeps the target's own name.
TEST_F(KntaeWindowTest, DayAndMonthCopyPasteAndDelete) {
    addCalendar(QStringLiteral("2024-07"));
    addEmployee(QStringLiteral("E001"), U("김원본"));
    addEmployee(QStringLiteral("E002"), U("이대상"), QStringLiteral("2024-07-10"));
    addPayRow(QStringLiteral("E001"), 10000, 12000);
    addPayRow(QStringLiteral("E002"), 11000, 13000);
    ASSERT_TRUE(GenerateAttendanceMonth(QStringLiteral("C001"), QStringLiteral("2024-07"), QString(), false).ok);
    TfmIns_Kntae w;
    open(w, QStringLiteral("2024-07"), false);
    EXPECT_EQ(w.CurrentEmpCode(), QStringLiteral("E001"));

    // A day copied onto another day (F4 / F5).
    setCell(w, QStringLiteral("2024-07-01"), QStringLiteral("sp_begin"), QStringLiteral("19:00"));
    setCell(w, QStringLiteral("2024-07-01"), QStringLiteral("sp_end"), QStringLiteral("23:00"));
    w.btnCopyClick();
    days().Locate(QStringLiteral("dt"), QStringLiteral("2024-07-02"));
    w.btnPasteClick();
    EXPECT_EQ(days().Text(QStringLiteral("sp_end")), QStringLiteral("23:00"));
    w.btnPostClick();
    EXPECT_EQ(day(QStringLiteral("E001"), QStringLiteral("2024-07-02"), QStringLiteral("ki_time6")), QStringLiteral("6"));
    EXPECT_EQ(day(QStringLiteral("E001"), QStringLiteral("2024-07-02"), QStringLiteral("ki_time5")), QStringLiteral("0.5"));

    // The month of E001 pasted onto E002, who has no rows before the 10th: none are made.
    w.btnCopyAllClick();
    chooseEmployee(w, 1);
    EXPECT_EQ(w.CurrentEmpCode(), QStringLiteral("E002"));
    // psikb follows the chosen employee's pay row, 11000.
    EXPECT_EQ(w.psikb(), 11000);
    // The 2nd is before E002's entry, so the special work copied there from E001 gets no row for
    // E002.
    w.btnPasteAllClick();
    EXPECT_EQ(dayCount(QStringLiteral("E002"), QStringLiteral("2024-07")), 22);
    EXPECT_EQ(day(QStringLiteral("E002"), QStringLiteral("2024-07-10"), QStringLiteral("emp_nm")), U("이대상"));
    EXPECT_EQ(day(QStringLiteral("E002"), QStringLiteral("2024-07-02"), QStringLiteral("sp_end")), QString());
    exec(QStringLiteral("update hx_kntae set sp_begin = '20:00', sp_end = '22:00', ki_time6 = 3 where emp_cd = 'E001' "
                        "and dt = '2024-07-11'"));
    // The source row was changed after btnCopyAllClick, yet the second paste carries the new
    // values. The paste therefore reads E001's stored rows when it runs rather than a snapshot
    // taken at copy time.
    w.btnPasteAllClick();
    EXPECT_EQ(rows(QStringLiteral("select sp_begin, sp_end, ki_time6, emp_nm from hx_kntae where emp_cd = 'E002' and "
                                  "dt = '2024-07-11'")),
              QStringList{U("20:00|22:00|3|이대상")});
    EXPECT_EQ(w.dayModel().rowCount(), 22);

    // Delete asks first and removes only the employee's month.
    env.messages().answer(MsgButton::No);
    // Answering No leaves all 22 rows.
    w.btnDeleteClick();
    EXPECT_EQ(dayCount(QStringLiteral("E002"), QStringLiteral("2024-07")), 22);
    env.messages().answer(MsgButton::Yes);
    w.btnDeleteClick();
    EXPECT_EQ(env.messages().lastText(), U("해당 근태코드가 삭제 합니다. 계속 진행할까요?"));
    EXPECT_EQ(dayCount(QStringLiteral("E002"), QStringLiteral("2024-07")), 0);
    EXPECT_EQ(dayCount(QStringLiteral("E001"), QStringLiteral("2024-07")), 31);
    // The grid is emptied once the employee's rows are gone.
    EXPECT_EQ(w.dayModel().rowCount(), 0);
}

// Days ending at 21:00 exceed 52 hours a week, and full weeks are listed in the label. The row
// background marks Sundays and leave days, and an unmarked row has no colour. With the weekly
// check set to "NO", a re-query lists no long weeks.
TEST_F(KntaeWindowTest, RowColoursAndLongWeeks) {
    addCalendar(QStringLiteral("2024-07"));
    addEmployee(QStringLiteral("E001"), U("김근태"));
    // 09:00 to 21:00 is 12 hours, which the save counts as 11 worked hours.
    exec(QStringLiteral("update hx_emp set td1_end = '21:00'")); // 11 hours a day: 55 a week
    TfmIns_Kntae w;
    open(w, QStringLiteral("2024-07"));
    EXPECT_EQ(w.longWeeks().size(), 4);                                  // the 29th to the 31st stay under
    EXPECT_EQ(w.longWeeks().first(), U("2024-07-01~2024-07-07 59시간")); // and a 4-hour Saturday
    EXPECT_TRUE(w.label(QStringLiteral("lblLongWeeks"))->text().startsWith(U("주 52시간 초과: ")));
    auto colour = [&](int row) {
        return w.dayModel().data(w.dayModel().index(row, 0), Qt::BackgroundRole).value<QColor>();
    };
    // Row 6 is 2024-07-07, a Sunday.
    EXPECT_EQ(colour(6), TfmIns_Kntae::HolidayColour()); // Sunday 주휴일
    EXPECT_FALSE(colour(0).isValid());
    setCell(w, QStringLiteral("2024-07-03"), QStringLiteral("div_knro"), U("년차휴가"));
    EXPECT_EQ(colour(2), TfmIns_Kntae::LeaveColour());

    // Fixture helper that stores the weekly check setting before the window queries again.
    setWeeklyCheck(QStringLiteral("NO"));
    // Nothing was saved: the query finds no days and offers to generate them again.
    env.messages().answer(MsgButton::Yes);
    w.btnQueryClick();
    EXPECT_EQ(days().RecordCount(), 31);
    EXPECT_TRUE(w.longWeeks().isEmpty());
    EXPECT_TRUE(w.label(QStringLiteral("lblLongWeeks"))->text().isEmpty());
}
