/*
 * Fails the test on a question with no answer ready, then still lets the scripted service answer
 * it, so the test runs on.
 */
#include "tests/support/StrictMessages.h"

#include <gtest/gtest.h>

namespace nemosa::test {

MsgButton StrictMessages::ask(const MessageRequest& request) {
    if (m_strict && !hasAnswerReady() && request.buttons.size() > 1)
        ADD_FAILURE() << "unexpected question (no answer queued): " << request.text.toStdString();
    return ScriptedMessageService::ask(request);
}

} // namespace nemosa::test
