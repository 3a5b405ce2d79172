// The pay-item window 회사급여설정 driven like a user: opening, editing names and flags, saving,
// the regeneration question and the reference documents.
#include "tests/employees/slots/WageDbFixture.h"
#include "tests/support/WidgetDriver.h"

#include "common/AppPaths.h"
#include "common/Session.h"
#include "common/WorkWindow.h"
#include "company/compset/TfmIns_CompSet.h"
#include "data/DataSetSlots.h"
#include "data/TQZTable.h"
#include "employees/slots/EmpPostSlots.h"
#include "data/SlotNumbers.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>

namespace nemosa::test {

namespace {

// Exact text of the confirmation that btnPostClick shows when a flag was changed. Tests compare
// the shown messages against it verbatim, so it must match the window's wording character for
// character, including the CR LF break.
const QString Question = QStringLiteral(
    "환경설정을 수정했습니다. 전직원에 대해 급여체계를 다시 적용할까요?\r\n"
    "아니면 개인등록에서 전직원에 대해서 한명씩 데이타를 다시 저장하세요.");

// Fixture over WageDb that drives one TfmIns_CompSet like a user. Controls are reached by object
// name, and single columns are read back for company C001. The item and comp helpers filter only
// on comp_cd, so they expect one hx_payitem row and one hx_comp row for C001.
class CompSetWindow : public WageDb {
protected:
    // The company row is open since the login.
    void login() {
        GlobalTable().IsOpen_Data(slot::Company, QStringLiteral("select * from hx_comp   where comp_cd = 'C001'"));
    }
    template <class T>
    T* control(TfmIns_CompSet& w, const char* name) {
        // A fresh WidgetDriver is built on each call; it keeps nothing between lookups.
        return test::WidgetDriver(&w).child<T>(QLatin1String(name));
    }
    void type(TfmIns_CompSet& w, const char* name, const QString& text) {
        // Types into the named line edit through the driver, the way a keyboard user would. This
        // is unlike setting the text directly, so the window's own edit handling runs.
        test::WidgetDriver(&w).type(QLatin1String(name), text);
    }
    // A choice in a flag drop-down, as the user makes it.
    void choose(TfmIns_CompSet& w, const char* name, const QString& text) {
        // Goes through the driver's choose rather than setting the index. Test 171 shows this path
        // updates IsState, which decides whether saving asks the regeneration question.
        test::WidgetDriver(&w).choose(QLatin1String(name), text);
    }
    QString item(const QString& column) {
        // value returns one cell. Test 80 asserts the table holds a single pay-item row, which
        // keeps this lookup unambiguous.
        return value(QStringLiteral("select %1 from hx_payitem where comp_cd = 'C001'").arg(column));
    }
    QString comp(const QString& column) {
        return value(QStringLiteral("select %1 from hx_comp where comp_cd = 'C001'").arg(column));
    }
};

// No hx_payitem row exists, so constructing the window inserts the default names. The columns are
// selected in screen order (kb08 sits in row 02, kb05 in row 08), so the expected text follows the
// window: kb05 and kb09 are empty, as are kong07 and the trailing deduction.
TEST_F(CompSetWindow, NewCompanyGetsTheDefaultRowSavedBeforeItIsShown) {
    addCompany();
    login();
    TfmIns_CompSet w;
    w.show();

    EXPECT_EQ(rows(QStringLiteral("select kb01, kb08, kb02, kb03, kb04, kb05, kb06, kb07, kb09 from hx_payitem")),
              QStringList{QStringLiteral("기본급|주휴수당|연장근로수당|휴일근로수당|야간근로수당||상여금|특근수당|")});
    EXPECT_EQ(rows(QStringLiteral("select kong01, kong02, kong03, kong04, kong05, kong06, kong07 from hx_payitem")),
              QStringList{QStringLiteral("갑근세|주민세|국민연금|건강보험|장기요양보험|고용보험|")});
    // No flag has been touched yet, so a save made now must not ask the regeneration question.
    EXPECT_EQ(w.IsState, QStringLiteral("NO"));

    // Row 02 shows kb08, row 08 kb05; fixed names and deductions 01..06 are greyed.
    EXPECT_EQ(control<QLineEdit>(w, "kb08")->text(), QStringLiteral("주휴수당"));
    // kb04 is one of the fixed names and is disabled; kb06 stays editable.
    EXPECT_FALSE(control<QLineEdit>(w, "kb04")->isEnabled());
    EXPECT_TRUE(control<QLineEdit>(w, "kb06")->isEnabled());
    // Deductions 01 to 06 are locked; kong07 is the first free one.
    EXPECT_FALSE(control<QLineEdit>(w, "kong06")->isEnabled());
    EXPECT_TRUE(control<QLineEdit>(w, "kong07")->isEnabled());
    // Only some rows have a flag drop-down. IsCh14 exists, but IsCh15 and the flag for kb08 are
    // never created, so their lookups return null.
    EXPECT_NE(w.findChild<QComboBox*>(QStringLiteral("IsCh14")), nullptr);
    EXPECT_EQ(w.findChild<QComboBox*>(QStringLiteral("IsCh15")), nullptr);
    EXPECT_EQ(w.findChild<QComboBox*>(QStringLiteral("iskb08")), nullptr);

    // Saving the fresh row right away writes it again without a database error.
    w.btnPostClick();
    // Saving a row the constructor has just inserted must update it. A second insert would fail on
    // the key and show a database error here.
    EXPECT_TRUE(env.messages().texts().isEmpty()) << env.messages().texts().join(u'\n').toStdString();
    // The row count stays at one, which shows the second save updated the row rather than
    // inserting another.
    EXPECT_EQ(value(QStringLiteral("select count(*) from hx_payitem")), QStringLiteral("1"));
}

// Two cases of is411. A stored empty value is saved as "1", while "8" is kept. In both cases is40,
// is41 and is44 are rewritten to 40시간, 무급휴무 and 1.5 whatever was stored.
TEST_F(CompSetWindow, NameChangeSavesBothRowsAndClosesWithoutAsking) {
    struct Case {
        const char* is411Before;
        const char* is411After;
    } cases[] = {{"", "1"}, {"8", "8"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.is411Before);
        // Each case starts from empty company and pay-item tables. The re-insert by addCompany
        // therefore cannot collide, and the window builds its default row again.
        exec(QStringLiteral("delete from hx_comp"));
        exec(QStringLiteral("delete from hx_payitem"));
        addCompany(QStringLiteral("44시간"), QStringLiteral("유급휴일"), QString::fromUtf8(c.is411Before));
        addEmployee(QStringLiteral("0001"), QStringLiteral("홍길동"));
        addPayRow(QStringLiteral("0001"), 5);
        login();
        // Drops any setup messages, so the check after the save sees only what the save itself
        // reported.
        env.messages().clear();

        TfmIns_CompSet w;
        w.show();
        // Only names and kbt09 change, with no flag. IsState stays NO, so the save must neither
        // ask nor regenerate.
        type(w, "kb09", QStringLiteral("직책수당"));
        type(w, "kbt09", QStringLiteral("10"));
        type(w, "kong07", QStringLiteral("가불금"));
        w.btnPostClick();

        EXPECT_TRUE(env.messages().texts().isEmpty()) << env.messages().texts().join(u'\n').toStdString();
        // After a successful save the window accepts itself, so the dialog ends as Accepted.
        EXPECT_EQ(w.result(), QDialog::Accepted);
        EXPECT_EQ(rows(QStringLiteral("select kb09, kbt09, kong07, kb01 from hx_payitem")),
                  QStringList{QStringLiteral("직책수당|10|가불금|기본급")});
        EXPECT_EQ(rows(QStringLiteral("select is40, is41, is44, is411, state_chk from hx_comp")),
                  QStringList{QStringLiteral("40시간|무급휴무|1.5|%1|0").arg(QString::fromUtf8(c.is411After))});
        // kb01 keeps the 5 that addPayRow stored, which proves no employee pay row was recomputed.
        EXPECT_EQ(pay(QStringLiteral("0001"), QStringLiteral("kb01")), QStringLiteral("5")); // not regenerated
        // Employee code 0001 is reused by the next case, so its rows are removed first.
        exec(QStringLiteral("delete from hx_emppay"));
        exec(QStringLiteral("delete from hx_emp"));
    }
}

// First an unedited window closes silently. Then an edit followed by a Cancel answer keeps the
// window open with nothing saved. Finally a Yes answer to Esc saves the edit and closes.
TEST_F(CompSetWindow, ClosingWithUnsavedEditsAsksFirst) {
    addCompany();
    addPayItem(QStringLiteral("NO"));
    login();
    {
        // Without edits 종료 closes at once.
        TfmIns_CompSet w;
        w.show();
        env.messages().clear();
        w.btnCloseClick();
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(env.messages().texts().isEmpty()) << env.messages().texts().join(u'\n').toStdString();
    }
    TfmIns_CompSet w;
    w.show();
    type(w, "kb09", QStringLiteral("가족수당"));
    env.messages().clear();
    // The answer is queued before the click; the scripted environment hands it to the next
    // question asked.
    env.messages().answer(MsgButton::Cancel);
    w.btnCloseClick();
    EXPECT_EQ(env.messages().texts(), QStringList{kUnsavedEditsQuestion});
    EXPECT_TRUE(w.isVisible());
    EXPECT_NE(item(QStringLiteral("kb09")), QStringLiteral("가족수당"));
    env.messages().answer(MsgButton::Yes);
    // reject (Esc) goes through the same unsaved-edits check as 종료, which is why the queued Yes
    // saves here.
    w.reject(); // Esc
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(item(QStringLiteral("kb09")), QStringLiteral("가족수당"));
}

// The slot is opened on every company instead of through login, with A000 first. The save must
// still target the session company C001. A000 keeps its stored values, including the empty is411
// that the save would turn into "1" for C001.
TEST_F(CompSetWindow, SettingsGoToTheSessionCompanyWhenTheSlotHoldsEveryCompany) {
    exec(QStringLiteral("insert into hx_comp (comp_cd, is40, is41, is44, is411, state_chk) "
                        "values ('A000', '44시간', '유급휴일', '2', '', 0)"));
    addCompany(QStringLiteral("44시간"), QStringLiteral("유급휴일"));
    GlobalTable().IsOpen_Data(slot::Company, QStringLiteral("select * from hx_comp order by comp_cd"));
    TfmIns_CompSet w;
    w.show();
    w.btnPostClick();
    EXPECT_EQ(rows(QStringLiteral("select comp_cd, is40, is41, is44, is411 from hx_comp order by comp_cd")),
              (QStringList{QStringLiteral("A000|44시간|유급휴일|2|"), QStringLiteral("C001|40시간|무급휴무|1.5|1")}));
}

TEST_F(CompSetWindow, FlagChangeAnsweredYesRegeneratesEveryAutomaticEmployee) {
    // Stored as "유급휴일": the save fixes the settings before the regeneration reads them.
    addCompany(QStringLiteral("40시간"), QStringLiteral("유급휴일"));
    // An empty flag value stored for the pay item.
    addPayItem(QString());
    addEmployee(QStringLiteral("0001"), QStringLiteral("홍길동"));
    // Employee 0002 gets an empty flag and 0003 gets "NO". The checks below show an empty flag
    // counts as automatic, while "NO" is skipped.
    addEmployee(QStringLiteral("0002"), QStringLiteral("김철수"), QString());
    addEmployee(QStringLiteral("0003"), QStringLiteral("이영희"), QStringLiteral("NO"));
    // Only 0001 and 0003 get pay rows. 0002 has none, so regeneration must create one.
    addPayRow(QStringLiteral("0001"), 5, 209000);
    addPayRow(QStringLiteral("0003"), 777);
    login();

    TfmIns_CompSet w;
    w.show();
    choose(w, "iskb09", QStringLiteral("YES"));
    // Choosing a flag sets IsState to YES before any save, and that state is what makes
    // btnPostClick ask the question.
    EXPECT_EQ(w.IsState, QStringLiteral("YES"));
    env.messages().answer(MsgButton::Yes);
    w.btnPostClick();

    ASSERT_EQ(env.messages().texts(), QStringList{Question});
    // The question is shown as a confirmation, not as an information message.
    EXPECT_EQ(env.messages().shown().first().kind, MsgKind::Confirmation);
    EXPECT_EQ(item(QStringLiteral("iskb09")), QStringLiteral("YES"));
    EXPECT_EQ(pay(QStringLiteral("0001"), QStringLiteral("sikb2")), QStringLiteral("11000")); // 10,000 + 209,000 / 209
    EXPECT_EQ(pay(QStringLiteral("0001"), QStringLiteral("kb01")), QStringLiteral("1740000"));
    // 0002 had no pay row; regeneration inserts one under the session company with the computed
    // kb01 and kb08.
    EXPECT_EQ(rows(QStringLiteral("select comp_cd, kb01, kb08 from hx_emppay where emp_cd = '0002'")),
              QStringList{QStringLiteral("C001|1740000|350000")});
    // 0003's flag is "NO", so its 777 survives.
    EXPECT_EQ(pay(QStringLiteral("0003"), QStringLiteral("kb01")), QStringLiteral("777"));
    EXPECT_TRUE(rows(QStringLiteral("select * from hx_emppay where emp_cd = '0004'")).isEmpty());

    const QProgressBar* bar = control<QProgressBar>(w, "pbRegenerate");
    // The bar's range covers all three employees, the skipped 0003 included, and it ends full.
    EXPECT_EQ(bar->maximum(), 3);
    EXPECT_EQ(bar->value(), 3);
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

// Answering No still stores both changed flags. The employee's pay row keeps its stored 5 and the
// window still closes as Accepted.
TEST_F(CompSetWindow, FlagChangeAnsweredNoSavesButRegeneratesNothing) {
    addCompany();
    addPayItem(QString());
    addEmployee(QStringLiteral("0001"), QStringLiteral("홍길동"));
    addPayRow(QStringLiteral("0001"), 5, 209000);
    login();

    TfmIns_CompSet w;
    w.show();
    choose(w, "isBo10", QStringLiteral("NO"));
    choose(w, "IsCh14", QStringLiteral("YES"));
    env.messages().answer(MsgButton::No);
    w.btnPostClick();

    EXPECT_EQ(env.messages().texts(), QStringList{Question});
    EXPECT_EQ(rows(QStringLiteral("select isbo10, isch14 from hx_payitem")), QStringList{QStringLiteral("NO|YES")});
    EXPECT_EQ(pay(QStringLiteral("0001"), QStringLiteral("kb01")), QStringLiteral("5"));
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(CompSetWindow, RegenerationErrorNamesTheEmployee) {
    addCompany();
    addPayItem(QString());
    // The last argument "x" makes regeneration fail for this employee, so a second message follows
    // the question.
    addEmployee(QStringLiteral("0001"), QStringLiteral("홍길동"), QStringLiteral("YES"), QStringLiteral("상근제"),
                QStringLiteral("x"));
    login();
    TfmIns_CompSet w;
    w.show();
    choose(w, "iskb09", QStringLiteral("NO"));
    env.messages().answer(MsgButton::Yes);
    w.btnPostClick();
    // Two messages are expected: the question, then the error prefixed with name and code. No pay
    // row is written for the failed employee.
    ASSERT_EQ(env.messages().texts().size(), 2);
    EXPECT_TRUE(env.messages().texts().at(1).startsWith(QStringLiteral("홍길동(0001) : ")))
        << env.messages().texts().at(1).toStdString();
    EXPECT_TRUE(rows(QStringLiteral("select * from hx_emppay")).isEmpty());
}

// The build copies the documents into its Doc directory. The window looks under the install root,
// which starts without them, so the first click must report the missing html and launch nothing.
TEST_F(CompSetWindow, ReferenceButtonsOpenTheShippedDocuments) {
    // The build copies the documents into <build>/Doc.
    for (const char* name : {"통상임금의 정의.html", "통상임금의 정의.txt"})
        EXPECT_TRUE(QFile::exists(QStringLiteral(NEMOSA_BUILD_DOC_DIR "/") + QString::fromUtf8(name))) << name;

    addCompany();
    login();
    TfmIns_CompSet w;
    w.show();
    const QString doc = QDir(AppPaths::InstallRoot()).filePath(QStringLiteral("Doc/통상임금의 정의.html"));
    w.btnDocClick();
    EXPECT_EQ(env.messages().lastText(), doc + QStringLiteral(" 파일이 없습니다."));
    EXPECT_TRUE(env.launcher().calls().isEmpty());

    // QFile::copy does not create directories, so Doc is made first.
    QDir(AppPaths::InstallRoot()).mkpath(QStringLiteral("Doc"));
    for (const char* name : {"통상임금의 정의.html", "통상임금의 정의.txt"})
        QFile::copy(QStringLiteral(NEMOSA_BUILD_DOC_DIR "/") + QString::fromUtf8(name),
                    QDir(AppPaths::InstallRoot()).filePath(QStringLiteral("Doc/") + QString::fromUtf8(name)));
    w.btnDocClick();
    w.btnHwpClick();
    ASSERT_EQ(env.launcher().calls().size(), 2);
    // The html is launched as a document. The second button opens the txt from the same folder.
    EXPECT_EQ(env.launcher().calls().at(0).program, doc);
    EXPECT_TRUE(env.launcher().calls().at(0).document);
    EXPECT_TRUE(env.launcher().calls().at(1).program.endsWith(QStringLiteral("Doc/통상임금의 정의.txt")));
}

} // namespace
} // namespace nemosa::test
