/*
 * Tests the test helpers themselves. StrictMessages fails a question that has no queued answer,
 * and GlobalStateGuard and ScriptedEnvironment put the session and the message service back even
 * when a fatal assertion leaves a function early. ModalDriver acts only on the modal window that
 * opens while it lives, and checks that window's type.
 */
#include "common/Session.h"
#include "tests/support/GlobalStateGuard.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/StrictMessages.h"
#include "tests/support/TestSupport.h"

#include <QDialog>
#include <QMainWindow>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>

using namespace nemosa;
using namespace nemosa::test;

namespace {

MessageRequest Question(const QString& text) {
    MessageRequest r;
    r.text = text;
    r.kind = MsgKind::Confirmation;
    r.buttons = {MsgButton::Yes, MsgButton::No};
    return r;
}

// ASSERT_TRUE(false) returns from this void function at once, so only the guard's destructor can
// restore the company code.
void ChangeTheSessionAndStop() {
    GlobalStateGuard guard;
    Session().CurrentCompCode = QStringLiteral("9999");
    ASSERT_TRUE(false) << "stops here";
}

// Keeps the message service seen inside the environment, so the test can compare it after the
// environment is gone.
MessageService* g_seenInside = nullptr;

void ChangeTheEnvironmentAndStop() {
    ScriptedEnvironment env;
    g_seenInside = &Messages();
    Session().CurrentCompCode = QStringLiteral("9999");
    ASSERT_TRUE(false) << "stops here";
}

} // namespace

TEST(StrictMessagesTest, OnlyAQuestionWithoutAnAnswerFails) {
    StrictMessages m;
    // EXPECT_NONFATAL_FAILURE catches the failure and checks that it quotes the question.
    EXPECT_NONFATAL_FAILURE(m.ask(Question(QStringLiteral("지울까요?"))), "지울까요?");

    m.answer(MsgButton::No);
    EXPECT_EQ(m.ask(Question(QStringLiteral("저장할까요?"))), MsgButton::No);
    m.show(QStringLiteral("저장했습니다.")); // a plain message asks nothing

    m.setDefaultAnswer(MsgButton::Yes);
    EXPECT_EQ(m.ask(Question(QStringLiteral("계속할까요?"))), MsgButton::Yes);
    // Four texts: every question asked, the failed one included, and the plain message are all
    // recorded.
    EXPECT_EQ(m.texts().size(), 4);
}

// An answer queued through the plain scripted service (as a fixture handing it on does) counts too.
TEST(StrictMessagesTest, AnAnswerQueuedThroughTheBaseCounts) {
    StrictMessages m;
    ScriptedMessageService& plain = m;
    // An answer queued through the base-class reference is used by the first question, leaving
    // nothing for the second.
    plain.answer(MsgButton::No);
    EXPECT_EQ(m.ask(Question(QStringLiteral("지울까요?"))), MsgButton::No);
    EXPECT_NONFATAL_FAILURE(m.ask(Question(QStringLiteral("또 지울까요?"))), "또 지울까요?");
}

TEST(StrictMessagesTest, RelaxedTakesTheFirstButton) {
    StrictMessages m;
    // Once relaxed, an unanswered question takes its first button, here Yes.
    m.relax();
    EXPECT_EQ(m.ask(Question(QStringLiteral("지울까요?"))), MsgButton::Yes);
}

TEST(GlobalStateGuardTest, PutsTheSessionBackWhenAnAssertionStopsTheTest) {
    Session().CurrentCompCode = QStringLiteral("1001");
    EXPECT_FATAL_FAILURE(ChangeTheSessionAndStop(), "stops here");
    EXPECT_EQ(Session().CurrentCompCode, QStringLiteral("1001"));
    // Clears the company code the test itself set.
    ResetSession();
}

// The environment of a test is strict, and leaves nothing behind even when an assertion stops the test.
TEST(ScriptedEnvironmentTest, FailsAnUnansweredQuestionAndPutsTheStateBack) {
    {
        ScriptedEnvironment env;
        EXPECT_NONFATAL_FAILURE(Messages().confirm(QStringLiteral("지울까요?")),
                                "unexpected question (no answer queued): 지울까요?");
    }
    Session().CurrentCompCode = QStringLiteral("1001");
    MessageService* before = &Messages();
    EXPECT_FATAL_FAILURE(ChangeTheEnvironmentAndStop(), "stops here");
    // Inside, the environment had its own service; afterwards the earlier one is back.
    EXPECT_NE(g_seenInside, before);
    EXPECT_EQ(&Messages(), before);
    EXPECT_EQ(Session().CurrentCompCode, QStringLiteral("1001"));
    ResetSession();
}

// A driver that is gone before the event loop turns must not act on the window of a later step.
TEST(ModalDriverTest, AGoneDriverNeverFiresIntoALaterWindow) {
    bool staleActed = false;
    {
        // This driver is destroyed before the dialog opens, so only the current one may act.
        ModalDriver stale([&](QWidget*) { staleActed = true; });
    }
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("다음 창"));
    // An empty action only records that a window was met and its title.
    ModalDriver current{ModalDriver::Action()};
    dialog.exec();
    EXPECT_FALSE(staleActed);
    EXPECT_TRUE(current.met());
    EXPECT_EQ(current.title(), QStringLiteral("다음 창"));
}

TEST(ModalDriverTest, AWindowOfAnotherTypeFails) {
    QDialog dialog;
    ModalDriver driver;
    driver.armFor<QMainWindow>([](QMainWindow*) {});
    // A dialog met by a driver armed for QMainWindow is reported as a nonfatal failure while exec
    // runs.
    EXPECT_NONFATAL_FAILURE(dialog.exec(), "not a QMainWindow");
}
