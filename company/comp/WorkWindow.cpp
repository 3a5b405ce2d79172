/*
 * Gives the work windows their shared behaviour. Enter moves focus like Tab in tagged controls,
 * and typed text is pushed into bound fields. FormShow runs once on first show, and each window
 * gets the standard row of four tool buttons. An InputError is shown as a message, and windows
 * open modally at the session's child position.
 */
#include "company/comp/WorkWindow.h"

#include "common/Errors.h"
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
#include <QObject>
#include <QVariant>
#include <QWidget>

namespace nemosa {

namespace {

const char* const kTag = "tag";

// One filter serves every tagged control. It acts only on Return or Enter presses in widgets whose
// tag property equals kMoveOnTag, and consumes those keys by returning true.
class MoveOnEnterFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || w->property(kTag).toInt() != kMoveOnTag)
            return false;
        // What Tab does: the next control in the window's focus order.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &tab);
        return true;
    }
};

MoveOnEnterFilter* Filter() {
    // Created on first use and parented to the application object, so it lives as long as the
    // application.
    static MoveOnEnterFilter* filter = new MoveOnEnterFilter(QCoreApplication::instance());
    return filter;
}

} // namespace

void TagMoveOnEnter(QWidget* control) {
    if (!control)
        return;
    control->setProperty(kTag, kMoveOnTag);
    control->installEventFilter(Filter());
    // An editable combo box's inner line edit receives the keys itself, so it is tagged and
    // filtered too.
    if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit()) {
        combo->lineEdit()->setProperty(kTag, kMoveOnTag);
        combo->lineEdit()->installEventFilter(Filter());
    }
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
        // Setting the text again restores it after other boxes were refreshed. Emitting
        // editingFinished then acts as if the user had left the box.
        edit->setText(text);
        emit edit->editingFinished();
    }
}

void TWorkDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // FormShow runs on the first show only, not when a hidden window is shown again.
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
        // autoDefault is off, so Enter in a box never presses a tool button.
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

// Only InputError is caught, and false is returned after showing it. Any other exception passes to
// the caller.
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
    // exec() returns once the window closes, and the window is deleted here. Callers must pass a
    // window made with new and must not use it afterwards.
    delete window;
    return result;
}

} // namespace nemosa
