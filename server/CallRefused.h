#pragma once

#include "common/Errors.h"

namespace nemosa::server {

/// A call the server does not carry out; the answer is {"error": text()} with this HTTP status.
class CallRefused : public InputError {
public:
    CallRefused(int status, const QString& text) : InputError(text), m_status(status) {}
    int status() const { return m_status; }

private:
    int m_status;
};

} // namespace nemosa::server
