#pragma once

#include "common/MessageService.h"

namespace nemosa {

/// A message dialog of the given kind and buttons whose buttons carry the given captions in their
/// order, with the given caption and right-to-left reading order; returns the pressed button.
MsgButton AskWithButtons(const QString& message, MsgKind kind, const QList<MsgButton>& buttons,
                         const QString& caption, const QStringList& captions);

/// "출력방식!" with the buttons "EXCEL", "PDF" and "PRINT"; returns that text, or an empty text when
/// the dialog is closed otherwise.
QString ChooseOutputMode();

} // namespace nemosa
