/*
 * Builds message boxes from a MessageRequest through DialogMessageService::BuildBox without
 * showing them. Checks the title, text, icon and number of buttons, and the answers map that ties
 * each created button to the MsgButton it stands for.
 */
#include "common/DialogMessageService.h"

#include <QAbstractButton>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <memory>

using namespace nemosa;

namespace {
// Caption of the button that answers `result`.
QString captionOf(const QHash<QAbstractButton*, MsgButton>& answers, MsgButton result) {
    // Linear search over the map; it returns (none) when no button answers result, so a failed
    // lookup shows up as a plain string mismatch.
    for (auto it = answers.begin(); it != answers.end(); ++it)
        if (it.value() == result)
            return it.key()->text();
    return QStringLiteral("(none)");
}
} // namespace

TEST(DialogMessageService, OutputModeBoxCarriesTheCaptionsOnTheirButtons) {
    MessageRequest r;
    r.text = QStringLiteral("출력방식!");
    r.caption = QStringLiteral("출력방식");
    r.kind = MsgKind::Information;
    r.buttons = {MsgButton::Yes, MsgButton::No, MsgButton::Abort};
    // Captions pair with buttons by position: Yes shows EXCEL, No shows PDF and Abort shows PRINT.
    r.buttonCaptions = {QStringLiteral("EXCEL"), QStringLiteral("PDF"), QStringLiteral("PRINT")};
    QHash<QAbstractButton*, MsgButton> answers;
    // The caller owns the returned box, so the unique_ptr deletes it at the end of the test.
    const std::unique_ptr<QMessageBox> box(DialogMessageService::BuildBox(r, answers));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("출력방식"));
    EXPECT_EQ(box->text(), QStringLiteral("출력방식!"));
    EXPECT_EQ(box->icon(), QMessageBox::Information);
    EXPECT_EQ(box->buttons().size(), 3);
    EXPECT_EQ(captionOf(answers, MsgButton::Yes), QStringLiteral("EXCEL"));
    EXPECT_EQ(captionOf(answers, MsgButton::No), QStringLiteral("PDF"));
    EXPECT_EQ(captionOf(answers, MsgButton::Abort), QStringLiteral("PRINT"));
}

TEST(DialogMessageService, AllAndYesToAllAreTwoButtons) {
    MessageRequest r;
    r.text = QStringLiteral("덮어쓸까요?");
    r.buttons = {MsgButton::All, MsgButton::YesToAll, MsgButton::Cancel};
    QHash<QAbstractButton*, MsgButton> answers;
    const std::unique_ptr<QMessageBox> box(DialogMessageService::BuildBox(r, answers));
    EXPECT_EQ(box->buttons().size(), 3);
    EXPECT_EQ(answers.size(), 3);
    EXPECT_EQ(captionOf(answers, MsgButton::All), QStringLiteral("모두"));
    // All is captioned 모두 and YesToAll gets a different caption, so the two stay separate buttons
    // with separate answers.
    EXPECT_NE(captionOf(answers, MsgButton::YesToAll), QStringLiteral("모두"));

    MessageRequest plain;
    plain.text = QStringLiteral("저장되었습니다.");
    // The answers map is reused and ends up with one entry, so BuildBox replaces what it held; a
    // request with no buttons gets a single Ok.
    const std::unique_ptr<QMessageBox> ok(DialogMessageService::BuildBox(plain, answers));
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers.begin().value(), MsgButton::Ok);
}
