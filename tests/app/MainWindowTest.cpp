/*
 * Drives the main server form under gtest with a scripted environment that records launched
 * programs and shown message boxes instead of acting on them. Each test starts from a reset
 * session and a new form with login-on-show switched off. Teardown empties the work-window
 * registry, destroys the form, then clears the dataset slots and closes pooled connections. The
 * helpers read the menu bar back as caption lists, with separators written as "-", or find an
 * entry by caption, so tests can trigger entries the way a menu click would.
 */
#include "app/TDMLocal.h"
#include "app/MenuTree.h"
#include "app/TServerForm.h"
#include "app/WorkWindowRegistry.h"
#include "common/AppPaths.h"
#include "common/Session.h"
#include "data/ConnectionPool.h"
#include "data/DataSetSlots.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace nemosa;

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The session is reset before the form is constructed, so nothing a previous test stored
        // is visible while the form builds its menus and panels.
        ResetSession();
        form = std::make_unique<TServerForm>(dm);
        form->setLoginOnShow(false);
    }
    void TearDown() override {
        // Assigning a fresh registry drops every factory a test registered, so a window added in
        // one test cannot open from an entry in the next.
        WorkWindows() = WorkWindowRegistry();
        form.reset();
        AdoSets().clear();
        ConnectionPool::CloseAll();
    }

    QStringList menuCaptions() const {
        QStringList out;
        for (QAction* a : form->menuBar()->actions())
            out << a->text();
        return out;
    }
    // The argument is a menu-bar position, counted from 0 at the first menu. It must be in range,
    // and that top action must carry a submenu.
    QStringList entries(int menu) const {
        QStringList out;
        for (QAction* a : form->menuBar()->actions()[menu]->menu()->actions())
            out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    }
    // Scans the menus left to right and returns the first action whose text matches exactly,
    // including spaces, or nullptr. Every top-level action must have a submenu here, and tests
    // dereference the result directly, so the caption must exist.
    QAction* entry(const QString& caption) const {
        for (QAction* m : form->menuBar()->actions())
            for (QAction* a : m->menu()->actions())
                if (a->text() == caption)
                    return a;
        return nullptr;
    }

    // Records launcher calls and message boxes that the tests read through env.launcher() and
    // env.messages().
    test::ScriptedEnvironment env;
    // Passed to the form's constructor and declared before form, so it is destroyed after the
    // form.
    TDMLocal dm;
    std::unique_ptr<TServerForm> form;
};

TEST_F(MainWindowTest, MenuTreeWithItsCaptionsAndSeparators) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("누리솔 dazedo(v.3.0)"));
    // Top-level captions are compared with their padding spaces, so changing only the spacing of a
    // caption breaks this check.
    EXPECT_EQ(menuCaptions(), (QStringList{QStringLiteral("  환경설정  "), QStringLiteral("  개인등록  "),
                                           QStringLiteral("  근태관리  "), QStringLiteral("  급여관리  "),
                                           QStringLiteral("  퇴직관리  "), QStringLiteral("  도움말  "),
                                           QStringLiteral("메모장"), QStringLiteral(" 종료  ")}));
    EXPECT_EQ(entries(0).join(QLatin1Char('|')), QStringLiteral("회사등록|-|회사급여설정|-|법정요율관리|-|회원정보수정|-|Data삭제"));
    EXPECT_EQ(entries(1).join(QLatin1Char('|')), QStringLiteral("개인등록|-|개인별급여체계|-|근로계약서|-|근로자명부"));
    EXPECT_EQ(entries(2).join(QLatin1Char('|')), QStringLiteral("달력관리|-|근태등록|-|개인별근태현황"));
    EXPECT_EQ(entries(3).join(QLatin1Char('|')),
              QStringLiteral("급여등록|-|임금대장|-|년차휴가대장|-|급여명세서|-|급여이체리스트|-|월마감"));
    EXPECT_EQ(entries(4).join(QLatin1Char('|')), QStringLiteral("퇴직자료출력|퇴직금계산|EDI 이직확인서"));
    EXPECT_EQ(entries(5).join(QLatin1Char('|')), QStringLiteral("도움말|홈페이지|-|관리자모드"));
    EXPECT_EQ(entries(6).join(QLatin1Char('|')), QStringLiteral("메모장"));
    EXPECT_EQ(entries(7).join(QLatin1Char('|')), QStringLiteral("종료"));
    // The administrator entry is also looked up by this object name, so renaming it changes more
    // than the caption.
    EXPECT_EQ(entry(QStringLiteral("관리자모드"))->objectName(), QStringLiteral("N1Click"));
}

TEST_F(MainWindowTest, ToolButtonsAndStatusPanels) {
    auto* bar = form->findChild<QToolBar*>(QStringLiteral("toolBar"));
    ASSERT_NE(bar, nullptr);
    QStringList captions;
    for (QAction* a : bar->actions())
        captions << a->text();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("회사등록"), QStringLiteral("개인등록"), QStringLiteral("근태등록"),
                                     QStringLiteral("급여등록"), QStringLiteral("퇴직금계산"), QStringLiteral(" "),
                                     QStringLiteral("종료"), QStringLiteral("R 설치도우미")}));
    // Panel 2 holds the build version macro behind a fixed prefix.
    EXPECT_EQ(form->panel(2)->text(), QStringLiteral("Ver.") + QStringLiteral(NEMOSA_VERSION_TEXT));

    Session().CurrentCompName = QStringLiteral("한빛상사");
    Session().CurrentCompTel = QStringLiteral("02-555-1234");
    Session().ServerNo = 2;
    Session().PortNo = 3;
    // DisplayIP copies the session values into panels 0, 1 and 3. For server 2 and port 3 the
    // fourth panel reads "IP=>2:   PORT=>: 3", spacing included.
    form->DisplayIP();
    EXPECT_EQ(form->panel(0)->text(), QStringLiteral("한빛상사"));
    EXPECT_EQ(form->panel(1)->text(), QStringLiteral("TEL=>02-555-1234"));
    EXPECT_EQ(form->panel(3)->text(), QStringLiteral("IP=>2:   PORT=>: 3"));
    EXPECT_EQ(form->panel(0)->alignment(), Qt::AlignCenter);
}

// The cases fix the rule for starting the report program. Split on '^', the second item must be
// longer than two characters: "PD" (2) and "P" (1) start nothing, a text without '^' starts
// nothing, "PDF" (3) and "EXCEL" (5) start it. The whole text is then passed unchanged as the only
// argument.
TEST_F(MainWindowTest, ReportProgramStartsOnlyWhenTheSecondItemIsLongerThanTwo) {
    struct Case {
        const char* text;
        bool starts;
    } cases[] = {{"임금대장.rpt^PD^1001", false}, {"임금대장.rpt^P^1001", false}, {"임금대장.rpt", false}, {"임금대장.rpt^PDF^1001^2024^07^한빛상사", true}, {"x^EXCEL", true}};
    for (const Case& c : cases) {
        // The launcher is cleared for each case so the call count reflects this case alone.
        env.launcher().clear();
        form->Call_CRW_Exe(QString::fromUtf8(c.text));
        ASSERT_EQ(env.launcher().calls().size(), c.starts ? 1 : 0) << c.text;
        if (c.starts) {
            EXPECT_EQ(env.launcher().calls()[0].program, AppPaths::ProgramFolder() + QStringLiteral("/nemosa3-report"));
            EXPECT_EQ(env.launcher().calls()[0].arguments, QStringList{QString::fromUtf8(c.text)});
        }
    }
}

// Without an updater file, one error box names the expected path and nothing is launched. After an
// empty file is created there, the same click launches it and adds no message, so the count stays
// at one.
TEST_F(MainWindowTest, SetUpAssistantMissingOrPresent) {
    form->btnRemoteClick();
    ASSERT_EQ(env.messages().shown().size(), 1);
    EXPECT_EQ(env.messages().shown()[0].caption, QStringLiteral("오류"));
    EXPECT_EQ(env.messages().lastText(),
              QStringLiteral("업데이트 실행 파일을 찾을 수 없습니다: ") + TServerForm::UpdaterPath());
    EXPECT_TRUE(env.launcher().calls().isEmpty());

    QFile f(TServerForm::UpdaterPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    form->btnRemoteClick();
    ASSERT_EQ(env.launcher().calls().size(), 1);
    EXPECT_EQ(env.launcher().calls()[0].program, TServerForm::UpdaterPath());
    EXPECT_EQ(env.messages().shown().size(), 1);
}

TEST_F(MainWindowTest, HelpOpensTheHelpFileUnderTheInstallationRoot) {
    entry(QStringLiteral("도움말"))->trigger();
    ASSERT_EQ(env.launcher().calls().size(), 1);
    // The help file is opened as a document rather than run as a program.
    EXPECT_TRUE(env.launcher().calls()[0].document);
    EXPECT_EQ(env.launcher().calls()[0].program, AppPaths::InstallRoot() + QStringLiteral("/Excel/출력자료/도움말.mht"));
}

TEST_F(MainWindowTest, WorkWindowIsPlacedShownModallyAndDestroyed) {
    QPointer<QDialog> created;
    WorkWindows().add(QStringLiteral("회사등록"), [&](QWidget* parent) {
        auto* d = new QDialog(parent);
        d->setWindowTitle(QStringLiteral("회사등록"));
        created = d;
        return d;
    });
    // The watcher captures the title and position of the modal window that opens while the entry
    // runs.
    test::ModalDriver watcher{test::ModalDriver::Action()};
    entry(QStringLiteral("회사등록"))->trigger();
    EXPECT_EQ(watcher.title(), QStringLiteral("회사등록"));
    // The work window is placed at (5, 106) relative to what the form computes.
    EXPECT_EQ(watcher.pos(), QPoint(5, 106));
    EXPECT_TRUE(created.isNull()); // destroyed after closing
    EXPECT_TRUE(env.messages().shown().isEmpty());
}

// A caption with no registered factory produces one message naming that caption. The data-delete
// and homepage entries produce no message even though no factory is registered for them.
TEST_F(MainWindowTest, EntryWithoutItsWindowSaysSo) {
    entry(QStringLiteral("급여이체리스트"))->trigger();
    EXPECT_EQ(env.messages().texts(), QStringList{QStringLiteral("급여이체리스트 화면은 아직 준비되지 않았습니다.")});
    env.messages().clear();
    entry(QStringLiteral("Data삭제"))->trigger();
    entry(QStringLiteral("홈페이지"))->trigger();
    EXPECT_TRUE(env.messages().shown().isEmpty());
}

TEST_F(MainWindowTest, AdministratorModeOnlyForGradeOne) {
    int opened = 0;
    WorkWindows().add(QStringLiteral("관리자모드"), [&](QWidget* parent) {
        ++opened;
        return new QDialog(parent);
    });
    // Grade 2 is refused with a permission message before the factory is called, so the open
    // counter stays 0.
    Session().UserGrade = 2;
    entry(QStringLiteral("관리자모드"))->trigger();
    EXPECT_EQ(env.messages().texts(), QStringList{QStringLiteral("해당 권한이 없습니다.")});
    EXPECT_EQ(opened, 0);

    env.messages().clear();
    Session().UserGrade = 1;
    test::ModalDriver watcher{test::ModalDriver::Action()};
    entry(QStringLiteral("관리자모드"))->trigger();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(env.messages().shown().isEmpty());
}

// Triggering exit only arms a 100 ms timer; the form remains visible until tmCloseTimer runs. The
// test calls that slot directly instead of spinning an event loop, and afterwards the form is
// hidden and the timer is inactive.
TEST_F(MainWindowTest, CloseRunsThroughTheCloseTimer) {
    form->show();
    entry(QStringLiteral("종료"))->trigger();
    EXPECT_TRUE(form->tmClose->isActive());
    EXPECT_EQ(form->tmClose->interval(), 100);
    form->tmCloseTimer();
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->tmClose->isActive());
}

} // namespace
