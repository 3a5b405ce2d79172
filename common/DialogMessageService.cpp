/*
 * Shows a MessageRequest as a modal QMessageBox and maps the clicked button back to a MsgButton.
 * BuildBox sets the icon, title, text and layout direction, and adds one button per requested
 * answer. It gives captions to buttons by position and records each button's answer in a hash. ask
 * builds the box over the active window, runs it and looks the clicked button up in that hash.
 */
#include "common/DialogMessageService.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

namespace nemosa {

namespace {
// All and None have no standard button, so they map to NoButton.
QMessageBox::StandardButton toStandard(MsgButton b) {
    switch (b) {
    case MsgButton::Ok: return QMessageBox::Ok;
    case MsgButton::Cancel: return QMessageBox::Cancel;
    case MsgButton::Abort: return QMessageBox::Abort;
    case MsgButton::Retry: return QMessageBox::Retry;
    case MsgButton::Ignore: return QMessageBox::Ignore;
    case MsgButton::Yes: return QMessageBox::Yes;
    case MsgButton::No: return QMessageBox::No;
    case MsgButton::YesToAll: return QMessageBox::YesToAll;
    case MsgButton::NoToAll: return QMessageBox::NoToAll;
    case MsgButton::Close: return QMessageBox::Close;
    case MsgButton::All:
    case MsgButton::None: break;
    }
    return QMessageBox::NoButton;
}

QMessageBox::Icon toIcon(MsgKind k) {
    switch (k) {
    case MsgKind::Information: return QMessageBox::Information;
    case MsgKind::Warning: return QMessageBox::Warning;
    case MsgKind::Error: return QMessageBox::Critical;
    case MsgKind::Confirmation: return QMessageBox::Question;
    case MsgKind::Plain: break;
    }
    return QMessageBox::NoIcon;
}
} // namespace

QMessageBox* DialogMessageService::BuildBox(const MessageRequest& request,
                                            QHash<QAbstractButton*, MsgButton>& answers, QWidget* parent) {
    auto* box = new QMessageBox(parent);
    box->setIcon(toIcon(request.kind));
    // An empty caption falls back to the application's display name.
    box->setWindowTitle(request.caption.isEmpty() ? QApplication::applicationDisplayName() : request.caption);
    box->setText(request.text);
    if (request.rightToLeft)
        box->setLayoutDirection(Qt::RightToLeft);
    // An empty button list still gets an Ok button, so the box can always be answered.
    const QList<MsgButton> buttons = request.buttons.isEmpty() ? QList<MsgButton>{MsgButton::Ok} : request.buttons;
    answers.clear();
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        // "All" has no standard button of its own; it must not share the one of "Yes to all".
        QAbstractButton* b = buttons[i] == MsgButton::All
                                 ? box->addButton(QStringLiteral("모두"), QMessageBox::YesRole)
                                 : box->addButton(toStandard(buttons[i]));
        // Captions match buttons by position; buttons beyond the caption list keep their standard
        // text.
        if (i < request.buttonCaptions.size())
            b->setText(request.buttonCaptions[i]);
        answers.insert(b, buttons[i]);
    }
    return box;
}

MsgButton DialogMessageService::ask(const MessageRequest& request) {
    QHash<QAbstractButton*, MsgButton> answers;
    // The unique_ptr deletes the box once it has been answered, even though the box also has a
    // parent window.
    const std::unique_ptr<QMessageBox> box(BuildBox(request, answers, QApplication::activeWindow()));
    box->exec();
    // A clicked button that is not in the hash, or no button at all, gives None.
    return answers.value(box->clickedButton(), MsgButton::None);
}

} // namespace nemosa
