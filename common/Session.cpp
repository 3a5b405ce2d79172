/*
 * Holds the single process-wide session object behind an accessor and a reset.
 */
#include "common/Session.h"

namespace nemosa {

namespace {
SessionState g_session;
}

SessionState& Session() {
    return g_session;
}

void ResetSession() {
    g_session = SessionState();
}

} // namespace nemosa
