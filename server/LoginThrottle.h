#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <mutex>

namespace nemosa::server {

/// Refuses logins from an address, or for an id, that failed five times within the last minute.
/// Safe to use from several threads.
class LoginThrottle {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    explicit LoginThrottle(int maxFailures = 5, std::chrono::seconds window = std::chrono::seconds(60),
                           Clock clock = &std::chrono::steady_clock::now);

    /// True when the address or the id has used up its failures of the window.
    bool Refused(const QString& address, const QString& id);
    void Failed(const QString& address, const QString& id);
    /// A good login clears the failures of its id.
    void Succeeded(const QString& id);

private:
    using Times = QList<std::chrono::steady_clock::time_point>;
    int recent(Times& times, std::chrono::steady_clock::time_point now) const;

    int m_max;
    std::chrono::seconds m_window;
    Clock m_clock;
    std::mutex m_mutex;
    QHash<QString, Times> m_byAddress;
    QHash<QString, Times> m_byId;
};

} // namespace nemosa::server
