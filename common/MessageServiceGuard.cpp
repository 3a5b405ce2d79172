/*
 * Installs a message service while the guard lives, restoring whichever was active before.
 */
#include "common/MessageServiceGuard.h"

namespace nemosa {

MessageServiceGuard::MessageServiceGuard(MessageService* service) : m_previous(&Messages()) {
    SetMessageService(service);
}

MessageServiceGuard::~MessageServiceGuard() {
    SetMessageService(m_previous);
}

} // namespace nemosa
