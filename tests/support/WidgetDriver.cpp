/*
 * Works a test window through its controls: missing controls fail the test, and each action sends
 * the signals or key events a user's edit would.
 */
#include "tests/support/WidgetDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace nemosa::test {

// Compares the caption exactly, so any & mnemonic must be part of it; the first match in
// findChildren order wins.
QPushButton* WidgetDriver::button(const QString& caption) const {
    for (QPushButton* b : m_root->findChildren<QPushButton*>())
        if (b->text() == caption)
            return b;
    ADD_FAILURE() << "no button " << caption.toStdString();
    return nullptr;
}

void WidgetDriver::type(const QString& name, const QString& text) const {
    if (QLineEdit* e = child<QLineEdit>(name)) {
        e->setText(text);
        // setText alone does not emit editingFinished, so it is emitted here for handlers that
        // wait on it.
        emit e->editingFinished();
    }
}

void WidgetDriver::choose(const QString& name, const QString& text) const {
    if (QComboBox* c = child<QComboBox>(name)) {
        const int i = c->findText(text);
        if (i < 0) {
            ADD_FAILURE() << "no item " << text.toStdString() << " in " << name.toStdString();
            return;
        }
        c->setCurrentIndex(i);
        // setCurrentIndex emits only currentIndexChanged, so activated, the user-choice signal, is
        // emitted here.
        emit c->activated(i);
    }
}

void WidgetDriver::typeKeys(QWidget* box, const QString& text) {
    if (auto* e = qobject_cast<QLineEdit*>(box))
        e->selectAll();
    // Delete clears the selected text, so the typed keys replace the old contents.
    press(box, Qt::Key_Delete);
    for (const QChar ch : text) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(box, &key);
    }
}

void WidgetDriver::press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent e(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &e);
}

} // namespace nemosa::test
