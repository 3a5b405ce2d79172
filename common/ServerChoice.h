#pragma once

#include "common/Session.h"

namespace nemosa {

/// ServerNo 1..3 picks ServerIp, PortNo 0..9 picks ServicePort; other values leave them as they were.
void PickServerAndPort(SessionState& s);

} // namespace nemosa
