#pragma once

#include "common/MessageService.h"

namespace nemosa::test {

/// The scripted messages of a test in strict mode: a question (more than one button) that finds no
/// answer queued and no default answer fails the test, naming the question, instead of quietly taking
/// its first button. relax() turns strict mode off.
class StrictMessages : public ScriptedMessageService {
public:
    MsgButton ask(const MessageRequest& request) override;

    void answer(MsgButton button) {
        ++m_queued;
        ScriptedMessageService::answer(button);
    }
    void setDefaultAnswer(MsgButton button) {
        m_hasDefault = true;
        ScriptedMessageService::setDefaultAnswer(button);
    }
    void clear() {
        m_queued = 0;
        ScriptedMessageService::clear();
    }
    void relax() { m_strict = false; }

private:
    int m_queued = 0;
    bool m_hasDefault = false;
    bool m_strict = true;
};

} // namespace nemosa::test
