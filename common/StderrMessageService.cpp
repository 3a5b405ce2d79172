/*
 * Prints each message text as one UTF-8 line on standard error, flushed at once, and answers with
 * the request's first button.
 */
#include "common/StderrMessageService.h"

#include <cstdio>

namespace nemosa {

MsgButton StderrMessageService::ask(const MessageRequest& request) {
    const QByteArray line = request.text.toUtf8();
    std::fprintf(stderr, "%s\n", line.constData());
    std::fflush(stderr);
    return FirstButton(request);
}

} // namespace nemosa
