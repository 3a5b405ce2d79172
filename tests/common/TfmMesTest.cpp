/*
 * Checks the single busy-message window through its free functions. ShowBusyMessage creates or
 * reuses one top-level TfmMes and sets its text, and BusyMessageWindow returns that window or
 * null. HideBusyMessage removes it, so no TfmMes is left among the top-level widgets. Hide is
 * called before any show and again after the hide, so both calls must do no harm when no window
 * exists.
 */
#include "common/TfmMes.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

using namespace nemosa;

TEST(BusyMessage, ShowsUpdatesAndHides) {
    HideBusyMessage(); // without a window: harmless
    EXPECT_EQ(BusyMessageWindow(), nullptr);

    ShowBusyMessage(QStringLiteral("데이타 저장중.."));
    TfmMes* window = BusyMessageWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("통신중"));
    EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinMaxButtonsHint);
    auto* label = window->findChild<QLabel*>(QStringLiteral("lblMessage"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("데이타 저장중.."));
    auto* bar = window->findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->maximum(), 0); // runs without an end
    auto* panel = window->findChild<QFrame*>(QStringLiteral("Panel1"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->frameShadow(), QFrame::Sunken);

    // A second show reuses the one window with the new text.
    ShowBusyMessage(QStringLiteral("데이타 저장중..주휴수당 계산중"));
    EXPECT_EQ(BusyMessageWindow(), window);
    EXPECT_EQ(window->message(), QStringLiteral("데이타 저장중..주휴수당 계산중"));
    // Counts the visible TfmMes top-level widgets to prove that the second show did not open
    // another window.
    int shown = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        shown += qobject_cast<TfmMes*>(w) && w->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 1);

    HideBusyMessage();
    EXPECT_EQ(BusyMessageWindow(), nullptr);
    // After hiding, the window must be gone from the top-level list, not just invisible.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TfmMes*>(w), nullptr);
    HideBusyMessage();
}
