#pragma once

#include <QString>

namespace nemosa::remote {

/// Library and service names as every call carries them.
inline QString MidServerLibrary() { return QStringLiteral("MidServerLibrary"); }
inline QString MidServiceLibrary() { return QStringLiteral("MidServiceLibrary"); }
inline QString MidServerServiceName() { return QStringLiteral("MidServerService"); }
inline QString LoginServiceName() { return QStringLiteral("LoginService"); }
inline QString MidServiceName() { return QStringLiteral("MidService"); }

/// Interface identifiers under which the proxies are known.
inline QString MidServerServiceId() { return QStringLiteral("{7766259A-2704-4F46-A3DD-4644D9279E01}"); }
inline QString LoginServiceId() { return QStringLiteral("{6EF29257-A9EF-405F-AD13-E6236C67AD1E}"); }
inline QString MidServiceId() { return QStringLiteral("{BC9B0BBA-86D4-4D77-B29E-C03CAC3BD60B}"); }

} // namespace nemosa::remote
