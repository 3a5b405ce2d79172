#include "common/WorkWindow.h"

#include "common/Errors.h"
#include "common/FormKeys.h"
#include "common/MessageService.h"
#include "common/Session.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QObject>
#include <QVariant>
#include <QWidget>

namespace nemosa {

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
    for (const auto& [edit, text] : typed) {
        edit->setText(text);
        emit edit->editingFinished();
    }
}

void TWorkDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

ToolButtons AddToolButtons(QBoxLayout* layout) {
    ToolButtons b;
    auto* row = new QHBoxLayout;
    auto make = [row](const QString& name, const QString& caption) {
        auto* button = new QPushButton(caption);
        button->setObjectName(name);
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
    delete window;
    return result;
}

EditWatch::EditWatch(QWidget* window, const QList<QWidget*>& ignored) : QObject(window) {
    const auto watched = [&ignored](QWidget* w) {
        for (QWidget* i : ignored)
            if (i && (w == i || i->isAncestorOf(w)))
                return false;
        return true;
    };
    for (QLineEdit* edit : window->findChildren<QLineEdit*>())
        if (watched(edit))
            connect(edit, &QLineEdit::textEdited, this, [this] { m_edited = true; });
    for (QComboBox* combo : window->findChildren<QComboBox*>())
        if (watched(combo))
            connect(combo, &QComboBox::activated, this, [this] { m_edited = true; });
    // A multi-line box tells no difference between typing and the program's writing: its keys do.
    for (QPlainTextEdit* memo : window->findChildren<QPlainTextEdit*>())
        if (!memo->isReadOnly() && watched(memo))
            memo->installEventFilter(this);
}

bool EditWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->text().isEmpty() || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete)
            m_edited = true;
    }
    return QObject::eventFilter(watched, event);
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
    default:
        return false;
    }
}

} // namespace nemosa
