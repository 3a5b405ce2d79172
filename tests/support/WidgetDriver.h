#pragma once

#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

class QPushButton;

namespace nemosa::test {

/// Works a window the way the clerk does: finds its controls by name or caption, types into boxes,
/// chooses from drop-downs and presses keys. A control that is missing fails the test.
class WidgetDriver {
public:
    explicit WidgetDriver(QWidget* root) : m_root(root) {}

    /// The child of that object name (a failure, and nullptr, when there is none).
    template <class T>
    T* child(const QString& name) const {
        T* c = m_root ? m_root->findChild<T*>(name) : nullptr;
        EXPECT_NE(c, nullptr) << "no control " << name.toStdString();
        return c;
    }
    /// The push button with that caption.
    QPushButton* button(const QString& caption) const;

    /// Puts the text into the named box and leaves it (editing finished).
    void type(const QString& name, const QString& text) const;
    /// Picks the item of that text in the named drop-down, as a click on it does.
    void choose(const QString& name, const QString& text) const;
    /// Sends a key press to the root window.
    void press(Qt::Key key) const { press(m_root, key); }

    /// Replaces what a box holds by typing it key by key (Hangul too: the key event carries the text).
    static void typeKeys(QWidget* box, const QString& text);
    /// Sends one key press to a widget.
    static void press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

private:
    QWidget* m_root;
};

} // namespace nemosa::test
