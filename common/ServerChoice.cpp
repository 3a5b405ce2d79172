/*
 * Copies the chosen server address and service port from the loaded settings into the session's
 * active fields.
 */
#include "common/ServerChoice.h"

namespace nemosa {

void PickServerAndPort(SessionState& s) {
    switch (s.ServerNo) {
    case 1: s.ServerIp = s.ServerIp1; break;
    case 2: s.ServerIp = s.ServerIp2; break;
    case 3: s.ServerIp = s.ServerIp3; break;
    default: break;
    }
    // The range check keeps PortNo inside the ten ServicePorts.
    if (s.PortNo >= 0 && s.PortNo <= 9)
        s.ServicePort = s.ServicePorts[s.PortNo];
}

} // namespace nemosa
