#pragma once

#include "common/MessageService.h"

namespace nemosa {

/// Installs a service for the lifetime of the guard and restores the previous one afterwards.
class MessageServiceGuard {
public:
    explicit MessageServiceGuard(MessageService* service);
    ~MessageServiceGuard();
    MessageServiceGuard(const MessageServiceGuard&) = delete;
    MessageServiceGuard& operator=(const MessageServiceGuard&) = delete;

private:
    MessageService* m_previous;
};

} // namespace nemosa
