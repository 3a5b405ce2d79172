/*
 * Emits left after the base focus-out handling has run.
 */
#include "employees/register/MemoEdit.h"

namespace nemosa {

void MemoEdit::focusOutEvent(QFocusEvent* e) {
    QPlainTextEdit::focusOutEvent(e);
    emit left();
}

} // namespace nemosa
