#pragma once

#include "common/MessageService.h"

namespace nemosa {

/// Writes every message to standard error and answers with the first button (for batch use).
class StderrMessageService : public MessageService {
public:
    MsgButton ask(const MessageRequest& request) override;
};

} // namespace nemosa
