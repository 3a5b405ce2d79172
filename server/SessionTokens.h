#pragma once

#include <QHash>
#include <QString>

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>

namespace nemosa::server {

/// The member a session token stands for.
struct MemberSession {
    QString id;
    QString compCd;
    int grade = 0;
};

/// Session tokens of logged-in members: random, unguessable texts that end after a number of idle
/// minutes or at logout. Safe to use from several threads.
class SessionTokens {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    explicit SessionTokens(int idleMinutes, Clock clock = &std::chrono::steady_clock::now);

    QString Open(const MemberSession& member);
    /// The member of a live token (its idle time starts again); nothing for an unknown or expired one.
    std::optional<MemberSession> Check(const QString& token);
    void Close(const QString& token);

private:
    struct Entry {
        MemberSession member;
        std::chrono::steady_clock::time_point lastUse;
    };
    std::chrono::minutes m_idle;
    Clock m_clock;
    std::mutex m_mutex;
    QHash<QString, Entry> m_tokens;
};

} // namespace nemosa::server
