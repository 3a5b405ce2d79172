/*
 * Flags a user's edits in a window. It connects line edits' textEdited and combo boxes' activated
 * signals, which fire only on user action. It installs itself as the event filter of editable
 * plain-text boxes, where key presses set the flag. Only widgets that exist at construction are
 * watched, and those inside an ignored widget are skipped.
 */
#include "common/EditWatch.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

namespace nemosa {

EditWatch::EditWatch(QWidget* window, const QList<QWidget*>& ignored) : QObject(window) {
    // A widget is skipped when it is, or lies inside, any non-null ignored widget.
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
        // Keys that type text, plus Backspace and Delete, count as edits; arrows and other
        // navigation keys do not.
        if (!key->text().isEmpty() || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete)
            m_edited = true;
    }
    // The event is never consumed, so the box still gets the key.
    return QObject::eventFilter(watched, event);
}

} // namespace nemosa
