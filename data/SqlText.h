#pragma once

#include <QString>

namespace nemosa {

/// The one quoting helper: a value written as an SQL string literal, wrapped in single quotes with
/// every single quote inside doubled. Every value from user input or data goes through it (or a
/// bound parameter).
QString SqlQuote(const QString& value);

} // namespace nemosa
