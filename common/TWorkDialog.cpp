/*
 * Runs the dialog's FormShow hook on its first show event only.
 */
#include "common/TWorkDialog.h"

namespace nemosa {

void TWorkDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

} // namespace nemosa
