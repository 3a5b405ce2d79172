#pragma once

#include "server/DbExecutor.h"
#include "server/FileService.h"
#include "server/LoginThrottle.h"
#include "server/ServerSettings.h"
#include "server/SessionTokens.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>

namespace nemosa::server {

/// What the server answers to one call, and what the request log says of it.
struct CallOutcome {
    int status = 200;
    QByteArray body;   ///< {"result": …, "out": […]} or {"error": text}
    QString operation; ///< "Service.Operation" when the envelope named one
    QString member;    ///< the session's member id, when known
};

/// Reads one call envelope (docs/remote.md), checks its session token, and runs the operation of
/// MidServerService, LoginService or MidService. Never throws: a malformed envelope, a refused call
/// or a failure inside an operation becomes an error answer.
class CallDispatcher {
public:
    CallDispatcher(const ServerSettings& settings, DbExecutor& db, SessionTokens& tokens, LoginThrottle& throttle,
                   FileService& files);

    CallOutcome Handle(const QByteArray& body, const QString& address);

private:
    QJsonObject login(const QJsonArray& params, const QString& address, CallOutcome& outcome);
    QJsonObject midServerService(const QString& operation, const QJsonArray& params, const MemberSession& member);
    QJsonObject midService(const QString& operation, const QJsonArray& params, const MemberSession& member);

    const ServerSettings& m_settings;
    DbExecutor& m_db;
    SessionTokens& m_tokens;
    LoginThrottle& m_throttle;
    FileService& m_files;
};

} // namespace nemosa::server
