#include "common/ScriptedMessageService.h"

namespace nemosa {

MsgButton ScriptedMessageService::ask(const MessageRequest& request) {
    m_shown.append(request);
    // A plain message has nothing to choose: it leaves the queued answers to the questions.
    if (request.buttons.size() <= 1)
        return FirstButton(request);
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    return m_default == MsgButton::None ? FirstButton(request) : m_default;
}

QStringList ScriptedMessageService::texts() const {
    QStringList out;
    for (const auto& r : m_shown)
        out << r.text;
    return out;
}

} // namespace nemosa
