/*
 * Tests the company window TfmIns_Comp and its memo window TfmIns_Comp_desc against an SQLite
 * database with two companies, with the session pointing at 1001. Edits are typed key by key, as a
 * user would. Post validates the name and representative and writes company 1001, add and delete
 * change nothing, and closing with unsaved edits asks whether to save. The memo window saves only
 * the memo, and the tests read stored rows back to check the other company and other fields.
 */
#include "common/Session.h"
#include "company/comp/TfmIns_Comp.h"
#include "company/comp/TfmIns_Comp_desc.h"
#include "common/WorkWindow.h"
#include "tests/data/DataTestSupport.h"
#include "tests/company/comp/QtPrinters.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WidgetDriver.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace nemosa;
using namespace nemosa::test;

namespace {

class CompanyWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Session().CurrentCompCode = QStringLiteral("1001");
        // Company 1001 has a full row including a memo; 1002 has only a few fields and no memo.
        db.exec(QStringLiteral("insert into hx_comp (comp_cd, labor_cd, comp_nm, dae, addr, desc1, is40, is41, is411, "
                               "state_chk) values ('1001', 'L01', '한빛상사', '김대표', '서울시', '메모', '40시간', "
                               "'무급휴무', '1', 0)"));
        db.exec(QStringLiteral("insert into hx_comp (comp_cd, comp_nm, dae, state_chk) values ('1002', '다른회사', "
                               "'이대표', 0)"));
    }
    // Replaces what a box holds by typing, as a user does.
    static void type(QLineEdit* box, const QString& text) { test::WidgetDriver::typeKeys(box, text); }
    // Reads the fields that the save test types, joined by |, so empty fields show as gaps.
    QStringList company() const {
        return db.rows(QStringLiteral("select comp_nm, dae, uptae, dt_pay, tel, knro_type3, addr from hx_comp "
                                      "where comp_cd = '1001'"));
    }

    ScriptedEnvironment env;
    TestDatabase db{schema::Backend::Sqlite};
};

} // namespace

TEST_F(CompanyWindowTest, ShowsTheCompanyAndSavesWhatIsTyped) {
    TfmIns_Comp w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("회사등록"));
    EXPECT_EQ(w.box(QStringLiteral("comp_cd"))->text(), QStringLiteral("1001"));
    // The code box is read-only, so the window edits the session's company but not its code.
    EXPECT_TRUE(w.box(QStringLiteral("comp_cd"))->isReadOnly());
    EXPECT_EQ(w.box(QStringLiteral("comp_nm"))->text(), QStringLiteral("한빛상사"));

    // Quotes in the name check that the value reaches the database exactly as typed.
    type(w.box(QStringLiteral("comp_nm")), QStringLiteral("한빛 '상사'"));
    type(w.box(QStringLiteral("uptae")), QStringLiteral("제조"));
    type(w.box(QStringLiteral("dt_pay")), QStringLiteral("매월 10일"));
    type(w.box(QStringLiteral("tel")), QStringLiteral("02-123-4567"));
    type(w.box(QStringLiteral("knro_type3")), QStringLiteral("1"));
    w.findChild<QPushButton*>(QStringLiteral("btnPost"))->click();
    EXPECT_TRUE(env.messages().texts().isEmpty()) << env.messages().texts().join(u'/').toStdString();
    EXPECT_EQ(company(), QStringList{QStringLiteral("한빛 '상사'|김대표|제조|매월 10일|02-123-4567|1|서울시")});
    // The other company is untouched.
    EXPECT_EQ(db.rows(QStringLiteral("select comp_nm from hx_comp where comp_cd = '1002'")),
              QStringList{QStringLiteral("다른회사")});
}

TEST_F(CompanyWindowTest, ShortNameAndRepresentativeAreRefusedWithBothMessages) {
    TfmIns_Comp w;
    w.show();
    type(w.box(QStringLiteral("comp_nm")), QStringLiteral("한"));
    type(w.box(QStringLiteral("dae")), QStringLiteral("김"));
    type(w.box(QStringLiteral("addr")), QStringLiteral("부산시"));
    w.btnPostClick();
    // Both rules are checked before the save is refused, so both messages appear in order, and
    // nothing is written, not even the new address.
    EXPECT_EQ(env.messages().texts(), (QStringList{QStringLiteral("회사명은 한글2자이상되야합니다."),
                                                   QStringLiteral("대표자는 한글2자이상되야합니다.")}));
    EXPECT_EQ(company(), QStringList{QStringLiteral("한빛상사|김대표|||||서울시")});
    // The edits stay in the window.
    EXPECT_EQ(w.box(QStringLiteral("comp_nm"))->text(), QStringLiteral("한"));

    env.messages().clear();
    type(w.box(QStringLiteral("dae")), QStringLiteral("김사장"));
    w.btnPostClick();
    // With a valid representative, only the name message remains.
    EXPECT_EQ(env.messages().texts(), QStringList{QStringLiteral("회사명은 한글2자이상되야합니다.")});
}

TEST_F(CompanyWindowTest, AddAndDeleteChangeNothing) {
    TfmIns_Comp w;
    w.show();
    TfmIns_Comp_desc memo;
    memo.show();
    // The add and delete buttons of both windows leave every row as it was and show no message.
    for (QDialog* d : {static_cast<QDialog*>(&w), static_cast<QDialog*>(&memo)}) {
        d->findChild<QPushButton*>(QStringLiteral("btnAdd"))->click();
        d->findChild<QPushButton*>(QStringLiteral("btnDelete"))->click();
    }
    EXPECT_TRUE(env.messages().texts().isEmpty());
    EXPECT_EQ(db.rows(QStringLiteral("select comp_cd, comp_nm, desc1 from hx_comp order by comp_cd")),
              (QStringList{QStringLiteral("1001|한빛상사|메모"), QStringLiteral("1002|다른회사|")}));
}

TEST_F(CompanyWindowTest, MemoIsStoredAsTypedThroughOneStatement) {
    struct Case {
        QString typed;
        QString stored;
    };
    // The memo is read back into the box after saving, which is why the empty case shows 0 in the
    // box too.
    const Case cases[] = {
        {QStringLiteral("가"), QStringLiteral("가")}, // a single character is kept, not replaced
        {QString(), QStringLiteral("0")},             // an empty memo is kept as "0"
        {QStringLiteral("대표's \"메모\"\n둘째 줄 '; drop table hx_comp; --"),
         QStringLiteral("대표's \"메모\"\n둘째 줄 '; drop table hx_comp; --")},
    };
    for (const Case& c : cases) {
        TfmIns_Comp_desc w;
        w.show();
        EXPECT_EQ(w.windowTitle(), QStringLiteral("메모장"));
        w.memo()->setPlainText(c.typed);
        // A name typed here is not this window's to save.
        auto* name = w.findChild<QLineEdit*>(QStringLiteral("DBEdit_comp_nm"));
        name->setText(QStringLiteral("바뀐이름"));
        emit name->editingFinished();
        w.btnPostClick();
        EXPECT_TRUE(env.messages().texts().isEmpty()) << env.messages().texts().join(u'/').toStdString();
        EXPECT_EQ(db.rows(QStringLiteral("select desc1, comp_nm from hx_comp where comp_cd = '1001'")),
                  QStringList{c.stored + QStringLiteral("|한빛상사")})
            << c.typed.toStdString();
        EXPECT_EQ(w.memo()->toPlainText(), c.stored);
        // The typed name is not saved, and the box shows the stored name again after the post.
        EXPECT_EQ(name->text(), QStringLiteral("한빛상사"));
    }
    // The other company's empty memo is untouched by all three saves.
    EXPECT_EQ(db.rows(QStringLiteral("select desc1 from hx_comp where comp_cd = '1002'")), QStringList{QString()});
}

TEST_F(CompanyWindowTest, EnterMovesToTheNextBoxAndEscapeCloses) {
    TfmIns_Comp w;
    w.show();
    // Key clicks need an active window for focus to move.
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QLineEdit* name = w.box(QStringLiteral("comp_nm"));
    name->setFocus();
    // Return moves focus to the next box instead of accepting the dialog.
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.box(QStringLiteral("dae")));
    EXPECT_TRUE(w.isVisible());
    QTest::keyClick(w.box(QStringLiteral("dae")), Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    // With no edits, Escape closes the dialog as rejected and asks nothing.
    EXPECT_EQ(w.result(), QDialog::Rejected);
}

TEST_F(CompanyWindowTest, ClosingWithUnsavedEditsAsksFirst) {
    const auto tel = [this] {
        return db.rows(QStringLiteral("select tel from hx_comp where comp_cd = '1001'")).value(0);
    };
    {
        TfmIns_Comp w;
        w.show();
        type(w.box(QStringLiteral("tel")), QStringLiteral("02-999-0000"));
        // Cancel to the unsaved-edits question keeps the window open; Yes on the close button then
        // saves and closes.
        env.messages().answer(MsgButton::Cancel);
        QTest::keyClick(&w, Qt::Key_Escape);
        ASSERT_EQ(env.messages().texts(), QStringList{kUnsavedEditsQuestion});
        EXPECT_TRUE(w.isVisible());
        env.messages().answer(MsgButton::Yes);
        w.findChild<QPushButton*>(QStringLiteral("btnClose"))->click();
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(tel(), QStringLiteral("02-999-0000"));
    }
    {
        TfmIns_Comp w;
        w.show();
        type(w.box(QStringLiteral("tel")), QStringLiteral("1"));
        env.messages().clear();
        // No closes without saving, so the phone number saved by the first block stays.
        env.messages().answer(MsgButton::No);
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_EQ(env.messages().texts(), QStringList{kUnsavedEditsQuestion});
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(tel(), QStringLiteral("02-999-0000"));
    }
    {
        // Yes with a save that is refused keeps the window and the edits.
        TfmIns_Comp w;
        w.show();
        type(w.box(QStringLiteral("comp_nm")), QStringLiteral("한"));
        env.messages().clear();
        env.messages().answer(MsgButton::Yes);
        QTest::keyClick(&w, Qt::Key_Escape);
        // The question comes first, then the refused save's message, and the window stays open.
        EXPECT_EQ(env.messages().texts(),
                  (QStringList{kUnsavedEditsQuestion, QStringLiteral("회사명은 한글2자이상되야합니다.")}));
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.box(QStringLiteral("comp_nm"))->text(), QStringLiteral("한"));
        // With No queued, the final reject closes without saving the refused name.
        env.messages().answer(MsgButton::No);
        w.reject();
    }
}
