#pragma once

#include "common/Session.h"

namespace nemosa {
class Launcher;
class MessageService;
} // namespace nemosa

namespace nemosa::test {

/// Puts back the process-wide state a test may change: the session, the message service, the program
/// launcher, the program folders, the dataset slots, the shared table and the open connections. It
/// does so in its destructor, so the next test starts clean even when an assertion ended this one
/// half-way.
class GlobalStateGuard {
public:
    GlobalStateGuard();
    ~GlobalStateGuard();
    GlobalStateGuard(const GlobalStateGuard&) = delete;
    GlobalStateGuard& operator=(const GlobalStateGuard&) = delete;

private:
    SessionState m_session;
    MessageService* m_messages;
    Launcher* m_launcher;
};

} // namespace nemosa::test
