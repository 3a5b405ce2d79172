/*
 * Runs a test's action on the modal window that is active at the timer's turn: arm resets the last
 * look and restarts a single-shot timer, and fire records that window, runs the action and closes
 * whatever is still visible.
 */
#include "tests/support/ModalDriver.h"

#include <QApplication>
#include <QDialog>

#include <gtest/gtest.h>

namespace nemosa::test {

ModalDriver::ModalDriver(Action act, int delayMs) {
    arm(std::move(act), delayMs);
}

void ModalDriver::arm(Action act, int delayMs) {
    m_act = std::move(act);
    m_required = false;
    m_met = false;
    m_title.clear();
    m_pos = QPoint();
    m_window = nullptr;
    m_timer.setSingleShot(true);
    // Drops the earlier timeout connection, so arming twice still fires only once.
    m_timer.disconnect(this);
    connect(&m_timer, &QTimer::timeout, this, &ModalDriver::fire);
    m_timer.start(delayMs);
}

void ModalDriver::fire() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) {
        if (m_required)
            ADD_FAILURE() << "no modal window was open for the test to act on";
        return;
    }
    m_met = true;
    m_title = w->windowTitle();
    m_pos = w->pos();
    m_window = w;
    if (m_act)
        m_act(w);
    // The QPointer turns null if the action destroyed the window.
    if (m_window && m_window->isVisible()) {
        if (auto* d = qobject_cast<QDialog*>(m_window.data()))
            d->reject();
        else
            m_window->close();
    }
}

void ModalDriver::failNotOfType(QWidget* w, const char* expected) {
    ADD_FAILURE() << "the modal window is a " << w->metaObject()->className() << ", not a " << expected;
}

} // namespace nemosa::test
