#pragma once

#include <QString>

#include <stdexcept>

namespace nemosa {

/// An error raised by a helper for bad input (a conversion error, a date-format error, ...).
/// Carries the text the user is shown; callers that do not catch it let it reach the window,
/// which shows text() in a message box.
class InputError : public std::runtime_error {
public:
    explicit InputError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const noexcept { return m_text; }

private:
    QString m_text;
};

} // namespace nemosa
