/*
 * Hooks the data requests so the busy cursor is pushed when one starts and popped when it ends,
 * with no effect when there is no application object.
 */
#include "data/ui/BusyCursor.h"

#include "data/Requests.h"

#include <QCursor>
#include <QGuiApplication>

namespace nemosa {

void InstallBusyCursor() {
    DataRequestHooks().Busy = [](bool on) {
        if (!QGuiApplication::instance())
            return;
        if (on)
            QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    };
}

} // namespace nemosa
