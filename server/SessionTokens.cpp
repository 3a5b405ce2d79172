/*
 * Keeps a table of random tokens, each mapped to its member and last use time, under one mutex.
 * Open makes a 64-hex-digit token from 32 system random bytes and sweeps out expired entries.
 * Check refreshes the last use of a live token, so expiry counts idle time, and removes a token it
 * finds expired. Close removes a token.
 */
#include "server/SessionTokens.h"

#include <QByteArray>
#include <QRandomGenerator>

namespace nemosa::server {

SessionTokens::SessionTokens(int idleMinutes, Clock clock) : m_idle(idleMinutes), m_clock(std::move(clock)) {}

QString SessionTokens::Open(const MemberSession& member) {
    QByteArray bytes(32, '\0');
    // generate fills the buffer as eight 32-bit words, the 32 bytes in all.
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(bytes.data()),
                                         reinterpret_cast<quint32*>(bytes.data() + bytes.size()));
    const QString token = QString::fromLatin1(bytes.toHex());
    const auto now = m_clock();
    std::lock_guard lock(m_mutex);
    // Expired sessions are dropped as new ones come.
    for (auto it = m_tokens.begin(); it != m_tokens.end();)
        it = now - it->lastUse > m_idle ? m_tokens.erase(it) : std::next(it);
    m_tokens.insert(token, Entry{member, now});
    return token;
}

std::optional<MemberSession> SessionTokens::Check(const QString& token) {
    // An empty token never matches and returns before taking the lock.
    if (token.isEmpty())
        return std::nullopt;
    const auto now = m_clock();
    std::lock_guard lock(m_mutex);
    auto it = m_tokens.find(token);
    if (it == m_tokens.end())
        return std::nullopt;
    if (now - it->lastUse > m_idle) {
        m_tokens.erase(it);
        return std::nullopt;
    }
    it->lastUse = now;
    return it->member;
}

void SessionTokens::Close(const QString& token) {
    std::lock_guard lock(m_mutex);
    m_tokens.remove(token);
}

} // namespace nemosa::server
