#pragma once

#include <QString>

#include <cstdio>
#include <mutex>

namespace nemosa::server {

/// One line per request: time, address, operation, member, HTTP status and milliseconds. Never a
/// parameter, password, token or SQL text.
class RequestLog {
public:
    /// Appends to the file, or writes to standard error when the name is empty.
    explicit RequestLog(const QString& file);
    ~RequestLog();
    RequestLog(const RequestLog&) = delete;
    RequestLog& operator=(const RequestLog&) = delete;

    void Write(const QString& address, const QString& operation, const QString& member, int status, qint64 ms);

private:
    std::mutex m_mutex;
    FILE* m_out = nullptr;
    bool m_own = false;
};

} // namespace nemosa::server
