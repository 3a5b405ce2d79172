/*
 * Builds message requests whose buttons carry custom captions and sends them through the installed
 * message service, which returns the pressed standard button.
 */
#include "common/Questions.h"

namespace nemosa {

MsgButton AskWithButtons(const QString& message, MsgKind kind, const QList<MsgButton>& buttons,
                         const QString& caption, const QStringList& captions) {
    MessageRequest r;
    r.text = message;
    r.kind = kind;
    r.buttons = buttons;
    r.caption = caption;
    r.buttonCaptions = captions;
    r.rightToLeft = true;
    return Messages().ask(r);
}

QString ChooseOutputMode() {
    const MsgButton b = AskWithButtons(QStringLiteral("출력방식!"), MsgKind::Information,
                                       {MsgButton::Yes, MsgButton::No, MsgButton::Abort},
                                       QStringLiteral("출력방식"),
                                       {QStringLiteral("EXCEL"), QStringLiteral("PDF"), QStringLiteral("PRINT")});
    // Captions map to buttons by position: EXCEL rides on Yes, PDF on No, PRINT on Abort; any
    // other answer, None when the dialog is closed included, gives an empty text.
    switch (b) {
    case MsgButton::Yes: return QStringLiteral("EXCEL");
    case MsgButton::No: return QStringLiteral("PDF");
    case MsgButton::Abort: return QStringLiteral("PRINT");
    default: return QString();
    }
}

} // namespace nemosa
