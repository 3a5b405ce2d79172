#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace nemosa::test {

/// Acts on the modal window that the next action of a test opens.
///
/// Once armed, the driver looks at the active modal window on the first turn of the event loop (the
/// modal window's own loop, when the action opens one) or after the given delay, runs the action on it,
/// and rejects the window if the action left it open, so that a test never hangs on a window. The timer
/// belongs to the driver: a driver that goes out of scope before its turn never fires into a window of a
/// later step or test.
class ModalDriver : public QObject {
public:
    using Action = std::function<void(QWidget*)>;

    ModalDriver() = default;
    /// Armed at once with `act` (may be empty: the window is only looked at and closed).
    explicit ModalDriver(Action act, int delayMs = 0);

    /// Arms the driver (again) for the next modal window; none being open is no failure.
    void arm(Action act = {}, int delayMs = 0);
    /// Stops a pending look.
    void disarm() { m_timer.stop(); }

    /// Arms the driver for a window of type T: a failure when another window, or none, is active.
    template <class T>
    void armFor(std::function<void(T*)> act, int delayMs = 0) {
        arm([act = std::move(act)](QWidget* w) { actOn<T>(w, act); }, delayMs);
        m_required = true;
    }

    /// Whether a modal window was active at the driver's turn, and what it showed.
    bool met() const { return m_met; }
    QString title() const { return m_title; }
    QPoint pos() const { return m_pos; }
    QWidget* window() const { return m_window; }

private:
    void fire();
    static void failNotOfType(QWidget* w, const char* expected);
    template <class T>
    static void actOn(QWidget* w, const std::function<void(T*)>& act) {
        if (T* t = qobject_cast<T*>(w))
            act(t);
        else
            failNotOfType(w, T::staticMetaObject.className());
    }

    QTimer m_timer{this};
    Action m_act;
    bool m_required = false;
    bool m_met = false;
    QString m_title;
    QPoint m_pos;
    QPointer<QWidget> m_window;
};

} // namespace nemosa::test
