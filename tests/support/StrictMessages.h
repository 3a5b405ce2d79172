#pragma once

#include "common/ScriptedMessageService.h"

namespace nemosa::test {

/// The scripted messages of a test in strict mode: a question (more than one button) that finds no
/// answer queued and no default answer fails the test, naming the question, instead of quietly taking
/// its first button. relax() turns strict mode off.
class StrictMessages : public ScriptedMessageService {
public:
    MsgButton ask(const MessageRequest& request) override;

    void relax() { m_strict = false; }

private:
    bool m_strict = true;
};

} // namespace nemosa::test
