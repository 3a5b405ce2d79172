/*
 * Drives the calendar window TfmIns_Calendar against an SQLite test database that holds company
 * 1001 with a 40시간 week, with the session's working month set to February 2024. Each test follows
 * the window's order of calls. Search loads the stored month into the model, GenerateMonth fills
 * the model with new days, and a day's kind is changed through the kind box. Post writes the month
 * to hx_cal, and delete asks first. Messages go through the scripted environment, which records
 * their texts and gives the queued answers to questions.
 */
#include "common/Session.h"
#include "company/calendar/TfmIns_Calendar.h"
#include "data/DataSetSlots.h"
#include "tests/data/DataTestSupport.h"
#include "tests/company/comp/QtPrinters.h"
#include "tests/support/TestSupport.h"
#include "data/SlotNumbers.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

using namespace nemosa;
using namespace nemosa::test;

namespace {

class CalendarWindowTest : public ::testing::Test {
protected:
    // The session fields give the window its company and its starting year and month; the company
    // row supplies the weekly-hours text used for generated days.
    void SetUp() override {
        Session().CurrentCompCode = QStringLiteral("1001");
        Session().WorkYear = QStringLiteral("2024");
        Session().WorkMonth = QStringLiteral("02");
        db.exec(QStringLiteral("insert into hx_comp (comp_cd, comp_nm, dae, is40, state_chk) values "
                               "('1001', '한빛상사', '김대표', '40시간', 0)"));
    }
    // Generates and saves a month through the window.
    void storeMonth(TfmIns_Calendar& w, const QString& year, const QString& month) {
        // The year is typed as edit text, while the month is picked from the box's items; search
        // must come before generating so the window knows which month it shows.
        w.yearBox()->setEditText(year);
        w.monthBox()->setCurrentText(month);
        w.btnSearchClick();
        w.GenerateMonth();
        w.btnPostClick();
    }
    // Rows come back as date|weekday|kind in date order, so whole months can be compared.
    QStringList stored(const QString& month) const {
        return db.rows(QStringLiteral("select cal_cd, cal_week, cal_div from hx_cal where comp_cd = '1001' and "
                                      "cal_mon = '%1' order by cal_cd")
                           .arg(month));
    }
    // Looks the column up by field name, so the tests do not depend on column order.
    QString cell(TfmIns_Calendar& w, int row, const QString& field, int role = Qt::DisplayRole) {
        return w.model().data(w.model().index(row, w.model().columnOf(field)), role).toString();
    }

    // Members are built in declaration order, so env exists before the database and is destroyed
    // after it.
    ScriptedEnvironment env;
    TestDatabase db{schema::Backend::Sqlite};
};

} // namespace

TEST_F(CalendarWindowTest, GeneratesShowsAndColoursFebruary2024) {
    TfmIns_Calendar w;
    w.show();
    EXPECT_EQ(w.yearBox()->currentText(), QStringLiteral("2024"));
    EXPECT_EQ(w.monthBox()->currentText(), QStringLiteral("02"));
    // The year list includes the current year, whatever the session year is.
    EXPECT_GE(w.yearBox()->findText(QString::number(QDate::currentDate().year())), 0);
    w.btnSearchClick();
    // Nothing is stored yet, so the search leaves the model empty.
    EXPECT_EQ(w.model().rowCount(), 0);
    w.GenerateMonth();
    ASSERT_EQ(w.model().rowCount(), 29);
    EXPECT_EQ(w.model().headerData(0, Qt::Horizontal).toString(), QStringLiteral("일자"));
    EXPECT_EQ(cell(w, 0, QStringLiteral("cal_cd")), QStringLiteral("2024-02-01"));
    EXPECT_EQ(cell(w, 0, QStringLiteral("cal_week")), QStringLiteral("목"));
    EXPECT_EQ(cell(w, 2, QStringLiteral("cal_div")), QStringLiteral("초과근무")); // Saturday the 3rd
    EXPECT_EQ(cell(w, 3, QStringLiteral("cal_div")), QStringLiteral("주휴일"));   // Sunday the 4th
    // Days off are painted in this grey and working days in white; DayOffColour returns the same
    // value.
    const QColor grey(232, 232, 223);
    EXPECT_EQ(w.model().data(w.model().index(3, 0), Qt::BackgroundRole).value<QColor>(), grey);
    EXPECT_EQ(TfmIns_Calendar::DayOffColour(), grey);
    EXPECT_EQ(w.model().data(w.model().index(2, 0), Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    EXPECT_TRUE(stored(QStringLiteral("2024-02")).isEmpty()); // written only by 저장

    w.btnPostClick();
    EXPECT_TRUE(env.messages().texts().isEmpty()) << env.messages().texts().join(u'/').toStdString();
    const QStringList rows = stored(QStringLiteral("2024-02"));
    ASSERT_EQ(rows.size(), 29);
    EXPECT_EQ(rows.first(), QStringLiteral("2024-02-01|목|정상근무"));
    EXPECT_EQ(rows[2], QStringLiteral("2024-02-03|토|초과근무"));
    EXPECT_EQ(rows[3], QStringLiteral("2024-02-04|일|주휴일"));
    // February 2024 has four Saturdays (3, 10, 17, 24) and four Sundays (4, 11, 18, 25).
    EXPECT_EQ(rows.filter(QStringLiteral("|토|초과근무")).size(), 4);
    EXPECT_EQ(rows.filter(QStringLiteral("|일|주휴일")).size(), 4);
    // The month is shown again from the database, on its first day.
    EXPECT_EQ(w.model().rowCount(), 29);
    // After saving, the dataset cursor is back on record 0, and the bound date box shows that
    // record.
    EXPECT_EQ(AdoSets()[slot::Calendar].RecNo(), 0);
    EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("DBEdit_cal_cd"))->text(), QStringLiteral("2024-02-01"));
}

TEST_F(CalendarWindowTest, ChangingOneDayKeepsTheOthers) {
    TfmIns_Calendar w;
    w.show();
    storeMonth(w, QStringLiteral("2024"), QStringLiteral("02"));
    const QStringList before = stored(QStringLiteral("2024-02"));

    w.list()->setCurrentIndex(w.model().index(13, 0)); // 14 February
    EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("DBEdit_cal_cd"))->text(), QStringLiteral("2024-02-14"));
    const int holiday = w.dayKindBox()->findText(QStringLiteral("정휴일"));
    w.dayKindBox()->setCurrentIndex(holiday);
    // The kind is applied to the current row through the activated signal, as a user's pick would
    // send it.
    emit w.dayKindBox()->activated(holiday);
    EXPECT_EQ(w.model().data(w.model().index(13, 0), Qt::BackgroundRole).value<QColor>(),
              TfmIns_Calendar::DayOffColour());
    w.btnPostClick();

    QStringList expected = before;
    // 14 February 2024 is a Wednesday (수), and only row 13 differs from the saved month.
    expected[13] = QStringLiteral("2024-02-14|수|정휴일");
    EXPECT_EQ(stored(QStringLiteral("2024-02")), expected);
    EXPECT_TRUE(env.messages().texts().isEmpty()) << env.messages().texts().join(u'/').toStdString();
}

TEST_F(CalendarWindowTest, DeleteRemovesOnlyTheMonthShownAfterTheQuestion) {
    TfmIns_Calendar w;
    w.show();
    storeMonth(w, QStringLiteral("2024"), QStringLiteral("01"));
    storeMonth(w, QStringLiteral("2024"), QStringLiteral("02"));
    // A row of company 1002 in the same month checks that delete is limited to the current
    // company.
    db.exec(QStringLiteral("insert into hx_cal (comp_cd, cal_cd, cal_week, cal_div, cal_mon, state_chk) values "
                           "('1002', '2024-02-01', '목', '정상근무', '2024-02', 0)"));
    w.btnSearchClick();

    // No to the question leaves all 29 days; Yes then removes February only, keeping January's 31
    // days and the other company's row.
    env.messages().answer(MsgButton::No);
    w.btnDeleteClick();
    EXPECT_EQ(env.messages().lastText(), QStringLiteral("해당 달력코드가 삭제 합니다. 계속 진행할까요?"));
    EXPECT_EQ(stored(QStringLiteral("2024-02")).size(), 29);

    env.messages().answer(MsgButton::Yes);
    w.btnDeleteClick();
    EXPECT_TRUE(stored(QStringLiteral("2024-02")).isEmpty());
    EXPECT_EQ(stored(QStringLiteral("2024-01")).size(), 31);
    EXPECT_EQ(db.rows(QStringLiteral("select count(*) from hx_cal where comp_cd = '1002'")),
              QStringList{QStringLiteral("1")});
}

TEST_F(CalendarWindowTest, TypedYearsWorkAndImpossibleMonthsAppendNothing) {
    TfmIns_Calendar w;
    w.show();
    // A typed year such as 2041 still generates and stores March's 31 days.
    storeMonth(w, QStringLiteral("2041"), QStringLiteral("03"));
    EXPECT_EQ(stored(QStringLiteral("2041-03")).size(), 31);

    // Each bad year gives one date error from GenerateMonth and leaves the list empty, and the
    // following post adds nothing, so the table keeps 31 rows.
    for (const QString& year : {QStringLiteral("abcd"), QStringLiteral("24"), QString()}) {
        env.messages().clear();
        w.yearBox()->setEditText(year);
        w.btnSearchClick();
        w.GenerateMonth();
        EXPECT_EQ(env.messages().texts(),
                  QStringList{QStringLiteral("'%1-03-01'은(는) 올바른 날짜가 아닙니다.").arg(year)});
        EXPECT_EQ(w.model().rowCount(), 0);
        w.btnPostClick();
    }
    EXPECT_EQ(db.rows(QStringLiteral("select count(*) from hx_cal")), QStringList{QStringLiteral("31")});
    // Closing keeps the last good working month.
    w.yearBox()->setEditText(QStringLiteral("abcd"));
    w.btnCloseClick();
    EXPECT_EQ(Session().WorkYear, QStringLiteral("2024"));
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(CalendarWindowTest, GeneratingAStoredMonthAsksAndSavingReplacesItWhole) {
    TfmIns_Calendar w;
    w.show();
    storeMonth(w, QStringLiteral("2024"), QStringLiteral("02"));
    const QStringList before = stored(QStringLiteral("2024-02"));
    ASSERT_EQ(before.size(), 29);
    const QString question = QStringLiteral("이미 저장된 달력입니다. 다시 생성할까요?");

    // GenerateMonth on a stored month asks first; No keeps the stored rows in the model, and
    // posting them writes the same rows back.
    env.messages().clear();
    env.messages().answer(MsgButton::No);
    w.GenerateMonth();
    EXPECT_EQ(env.messages().texts(), QStringList{question});
    EXPECT_EQ(w.model().rowCount(), 29); // the stored month as it was shown
    w.btnPostClick();
    EXPECT_EQ(stored(QStringLiteral("2024-02")), before);

    // Yes regenerates, and saving then replaces all 29 rows, so only the changed day differs and
    // no database message appears.
    env.messages().answer(MsgButton::Yes);
    w.GenerateMonth();
    ASSERT_EQ(w.model().rowCount(), 29);
    w.list()->setCurrentIndex(w.model().index(13, 0)); // 14 February
    const int holiday = w.dayKindBox()->findText(QStringLiteral("정휴일"));
    w.dayKindBox()->setCurrentIndex(holiday);
    emit w.dayKindBox()->activated(holiday);
    w.btnPostClick();
    // Only the questions: no database text.
    EXPECT_EQ(env.messages().texts(), (QStringList{question, question}));
    QStringList expected = before;
    expected[13] = QStringLiteral("2024-02-14|수|정휴일");
    EXPECT_EQ(stored(QStringLiteral("2024-02")), expected);
    EXPECT_EQ(w.model().rowCount(), 29);
}

TEST_F(CalendarWindowTest, ARefusedReplacementLeavesTheStoredMonthWhole) {
    TfmIns_Calendar w;
    w.show();
    storeMonth(w, QStringLiteral("2024"), QStringLiteral("02"));
    const QStringList before = stored(QStringLiteral("2024-02"));
    // The database refuses one day of the new month, after others were written.
    db.exec(QStringLiteral("create trigger refuse_day before insert on hx_cal when new.cal_cd = '2024-02-20' "
                           "begin select raise(abort, 'refused by the test'); end"));
    // The trigger aborts the insert of the 20th after earlier days were written, yet the stored
    // month must equal its former rows, so the replacement is all or nothing.
    env.messages().clear();
    env.messages().answer(MsgButton::Yes);
    w.GenerateMonth();
    w.list()->setCurrentIndex(w.model().index(0, 0));
    const int holiday = w.dayKindBox()->findText(QStringLiteral("정휴일"));
    w.dayKindBox()->setCurrentIndex(holiday);
    emit w.dayKindBox()->activated(holiday);
    w.btnPostClick();
    EXPECT_EQ(stored(QStringLiteral("2024-02")), before);
    // Two messages appear: the regenerate question, then the refusal with the database's own text
    // on a second line.
    ASSERT_EQ(env.messages().texts().size(), 2);
    EXPECT_EQ(env.messages().lastText(),
              QStringLiteral("데이터베이스가 달력 자료의 처리를 거부했습니다.\nrefused by the test"));
    // The generated days stay in the list for another try.
    EXPECT_EQ(w.model().rowCount(), 29);
    // The edited kind of the first day survives the failure.
    EXPECT_EQ(cell(w, 0, QStringLiteral("cal_div")), QStringLiteral("정휴일"));
}

TEST_F(CalendarWindowTest, ADaySavedMeanwhileIsRefusedInKorean) {
    TfmIns_Calendar w;
    w.show();
    w.yearBox()->setEditText(QStringLiteral("2024"));
    w.monthBox()->setCurrentText(QStringLiteral("03"));
    w.btnSearchClick();
    w.GenerateMonth();
    // A row for 5 March is saved outside the window, so the window's generated day clashes with it
    // on company and date.
    db.exec(QStringLiteral("insert into hx_cal (comp_cd, cal_cd, cal_week, cal_div, cal_mon, state_chk) values "
                           "('1001', '2024-03-05', '화', '정상근무', '2024-03', 0)"));
    env.messages().clear();
    w.btnPostClick();
    // Only the clashing day is refused, with a Korean text plus the SQLite error; the other 30
    // days go in, making 31 with the inserted row.
    ASSERT_EQ(env.messages().texts().size(), 1);
    EXPECT_EQ(env.messages().lastText(), QStringLiteral("같은 회사코드, 일자의 달력 자료가 이미 저장되어 있습니다.\n"
                                                        "UNIQUE constraint failed: hx_cal.comp_cd, hx_cal.cal_cd"));
    // The other days were written.
    EXPECT_EQ(stored(QStringLiteral("2024-03")).size(), 31);
}
