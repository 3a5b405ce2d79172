#include "app/TfmLogin.h"
#include "app/PasswordHash.h"
#include "app/TfmRegister.h"
#include "app/ShellData.h"
#include "app/WorkWindowRegistry.h"
#include "common/Session.h"
#include "tests/app/ShellDbFixture.h"

#include <QApplication>
#include <QDialog>

#include <memory>

using namespace nemosa;

namespace {

// A 1366x768 screen less a taskbar: what a window with its frame may take.
const QSize kScreen(1366, 728);

class WindowSizeTest : public test::ShellDbTest {
protected:
    void SetUp() override {
        addCompany(QStringLiteral("1001"), QStringLiteral("한빛상사"));
        addMember(QStringLiteral("kimsj01"), QStringLiteral("김수정"), PasswordHash::Make(QStringLiteral("Secret1")),
                  QStringLiteral("1001"), 9);
        Session().CurrentCompCode = QStringLiteral("1001");
        Session().LoginId = QStringLiteral("kimsj01");
        Session().UserGrade = 9;
        shell::OpenBaseF();
    }
    // The size a window takes once shown and laid out, with its frame where the platform has one.
    static QSize shownSize(QWidget& w) {
        w.show();
        QApplication::processEvents();
        return w.frameGeometry().size().expandedTo(w.size());
    }
};

} // namespace

TEST_F(WindowSizeTest, EveryRegisteredWindowFitsA1366x768Screen) {
    WorkWindowRegistry registry;
    RegisterWorkWindows(registry);
    const QStringList entries = registry.entries();
    ASSERT_GE(entries.size(), 7);
    for (const QString& entry : entries) {
        env.messages().setDefaultAnswer(MsgButton::No);
        std::unique_ptr<QDialog> w(registry.create(entry, nullptr));
        ASSERT_TRUE(w) << entry.toStdString();
        const QSize size = shownSize(*w);
        EXPECT_LE(size.width(), kScreen.width()) << entry.toStdString();
        EXPECT_LE(size.height(), kScreen.height()) << entry.toStdString();
        // The layout can be that small too: nothing forces the window past the screen.
        EXPECT_LE(w->minimumSizeHint().height(), kScreen.height()) << entry.toStdString();
        w->hide();
    }
}

TEST_F(WindowSizeTest, LoginAndSignUpFitA1366x768Screen) {
    TfmLogin login(QStringLiteral("0001"));
    QSize size = shownSize(login);
    EXPECT_LE(size.width(), kScreen.width());
    EXPECT_LE(size.height(), kScreen.height());
    login.hide();
    TfmRegister signUp(&login);
    size = shownSize(signUp);
    EXPECT_LE(size.width(), kScreen.width());
    EXPECT_LE(size.height(), kScreen.height());
}
