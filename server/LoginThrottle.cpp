/*
 * Counts failed logins per address and per lowercased id, as lists of failure times guarded by one
 * mutex. Each check first drops the times older than the window. A key is refused once it holds
 * m_max failures from the last window. A success clears only the id's list; the address list
 * stays.
 */
#include "server/LoginThrottle.h"

namespace nemosa::server {

LoginThrottle::LoginThrottle(int maxFailures, std::chrono::seconds window, Clock clock)
    : m_max(maxFailures), m_window(window), m_clock(std::move(clock)) {}

int LoginThrottle::recent(Times& times, std::chrono::steady_clock::time_point now) const {
    // Prunes in place and returns the count left: with a 60 s window, a failure exactly 60 s old
    // no longer counts.
    times.removeIf([&](auto t) { return now - t >= m_window; });
    return int(times.size());
}

bool LoginThrottle::Refused(const QString& address, const QString& id) {
    const auto now = m_clock();
    std::lock_guard lock(m_mutex);
    auto a = m_byAddress.find(address);
    if (a != m_byAddress.end() && recent(*a, now) >= m_max)
        return true;
    auto i = m_byId.find(id.toLower());
    return i != m_byId.end() && recent(*i, now) >= m_max;
}

void LoginThrottle::Failed(const QString& address, const QString& id) {
    const auto now = m_clock();
    std::lock_guard lock(m_mutex);
    // Many distinct ids or addresses must not grow the tables without end: drop the quiet ones.
    for (QHash<QString, Times>* table : {&m_byAddress, &m_byId})
        if (table->size() > 10000)
            table->removeIf([&](QHash<QString, Times>::iterator it) { return recent(it.value(), now) == 0; });
    Times& a = m_byAddress[address];
    recent(a, now);
    a.append(now);
    Times& i = m_byId[id.toLower()];
    recent(i, now);
    i.append(now);
}

void LoginThrottle::Succeeded(const QString& id) {
    std::lock_guard lock(m_mutex);
    m_byId.remove(id.toLower());
}

} // namespace nemosa::server
