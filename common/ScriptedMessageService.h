#pragma once

#include "common/MessageService.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace nemosa {

/// Records every message and answers the questions (more than one button) from a queue; for tests
/// and scripted runs. A plain message takes its only button and leaves the queue alone.
class ScriptedMessageService : public MessageService {
public:
    MsgButton ask(const MessageRequest& request) override;

    /// Queues the answer for the next question.
    void answer(MsgButton button) { m_answers.append(button); }
    /// Answer given when the queue is empty (default: the first button of the request).
    void setDefaultAnswer(MsgButton button) { m_default = button; }
    /// Whether the next question finds an answer queued or a default answer set.
    bool hasAnswerReady() const { return !m_answers.isEmpty() || m_default != MsgButton::None; }

    const QList<MessageRequest>& shown() const { return m_shown; }
    QStringList texts() const;
    QString lastText() const { return m_shown.isEmpty() ? QString() : m_shown.last().text; }
    void clear() {
        m_shown.clear();
        m_answers.clear();
    }

private:
    QList<MessageRequest> m_shown;
    QList<MsgButton> m_answers;
    MsgButton m_default = MsgButton::None;
};

} // namespace nemosa
