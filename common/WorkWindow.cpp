/*
 * Helpers shared by the work windows: tagging controls so Enter moves the focus, committing typed
 * text before a save, the four-button toolbar, showing errors raised by handlers, showing a window
 * modally, and the unsaved-edits question on close.
 */
#include "common/WorkWindow.h"

#include "common/Errors.h"
#include "common/FormKeys.h"
#include "common/MessageService.h"
#include "common/Session.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>
#include <QLineEdit>
#include <QWidget>

namespace nemosa {

// Delegates to FormKeys, which owns the tag and the key handling.
void TagMoveOnEnter(QWidget* control) {
    FormKeys::MoveOnEnter(control);
}

void CommitTypedText(QWidget* window) {
    if (!window)
        return;
    // Take every typed text first: writing one box into its row refreshes the other boxes.
    QList<QPair<QLineEdit*, QString>> typed;
    for (QLineEdit* edit : window->findChildren<QLineEdit*>())
        if (edit->isModified() && !edit->isReadOnly())
            typed.append({edit, edit->text()});
    // setText also clears the modified flag. Emitting editingFinished then lets the bound handlers
    // write the text into their fields.
    for (const auto& [edit, text] : typed) {
        edit->setText(text);
        emit edit->editingFinished();
    }
}

ToolButtons AddToolButtons(QBoxLayout* layout) {
    ToolButtons b;
    auto* row = new QHBoxLayout;
    auto make = [row](const QString& name, const QString& caption) {
        auto* button = new QPushButton(caption);
        button->setObjectName(name);
        // Not auto-default, so a focused toolbar button does not become the dialog's default
        // button for Enter.
        button->setAutoDefault(false);
        row->addWidget(button);
        return button;
    };
    b.add = make(QStringLiteral("btnAdd"), QStringLiteral("추가"));
    b.post = make(QStringLiteral("btnPost"), QStringLiteral("저장"));
    b.del = make(QStringLiteral("btnDelete"), QStringLiteral("삭제"));
    b.close = make(QStringLiteral("btnClose"), QStringLiteral("종료"));
    row->addStretch(1);
    layout->addLayout(row);
    return b;
}

bool RunShowingErrors(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const InputError& e) {
        Messages().show(e.text());
        return false;
    }
}

int ShowWorkWindow(QDialog* window) {
    window->move(Session().ChildFormLeft, Session().ChildFormTop);
    const int result = window->exec();
    // The window is deleted here, so the caller must not touch it after the call.
    delete window;
    return result;
}

bool MayCloseWithEdits(bool edited, const std::function<bool()>& save) {
    if (!edited)
        return true;
    MessageRequest question;
    question.text = kUnsavedEditsQuestion;
    question.kind = MsgKind::Confirmation;
    question.buttons = {MsgButton::Yes, MsgButton::No, MsgButton::Cancel};
    switch (Messages().ask(question)) {
    case MsgButton::Yes:
        return save();
    case MsgButton::No:
        return true;
    // Cancel, and any other answer, keeps the window open.
    default:
        return false;
    }
}

} // namespace nemosa
