/*
 * Makes Enter act as Tab: MoveOnEnter tags a control and installs one shared filter, which acts
 * only on Return or Enter presses in tagged widgets.
 */
#include "app/FormKeys.h"

#include <QKeyEvent>
#include <QVariant>
#include <QWidget>

namespace nemosa {

FormKeys* FormKeys::Instance() {
    // Built on first use and never deleted; every tagged control shares this one filter.
    static FormKeys* filter = new FormKeys();
    return filter;
}

void FormKeys::MoveOnEnter(QWidget* control) {
    control->setProperty("tag", kMoveOnTag);
    control->installEventFilter(Instance());
}

bool FormKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->property("tag").toInt() != kMoveOnTag)
        return false;
    if (QWidget* next = widget->nextInFocusChain()) {
        // Skips hidden, disabled or non-Tab controls; after a full loop it lands back on the
        // widget itself.
        while (next != widget && !(next->focusPolicy() & Qt::TabFocus && next->isEnabled() && next->isVisible()))
            next = next->nextInFocusChain();
        next->setFocus(Qt::TabFocusReason);
    }
    return true;
}

} // namespace nemosa
