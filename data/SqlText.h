#pragma once

#include "data/schema/Schema.h"

#include <QString>

namespace nemosa {

/// The one quoting helper: a value written as an SQL string literal, wrapped in single quotes with
/// every single quote inside doubled. On SQL Server the literal is a national one (N'…'), so Hangul
/// reaches nvarchar columns unchanged; the other backends get the plain form. Every value from user
/// input or data goes through it (or a bound parameter).
QString SqlQuote(const QString& value, schema::Backend backend);
/// The same for the backend of the current connection (Session().ConnectionText; the embedded
/// default when it is empty).
QString SqlQuote(const QString& value);

/// A statement as the logs keep it: every string literal (also N'…') and every number written in it
/// replaced by "?", so that passwords, resident numbers and wages never reach a log file. Names
/// (tables, columns such as kb01) stay readable.
QString SqlForLog(const QString& sql);

/// The backend the current connection text names (SQLite when it is empty or unreadable).
schema::Backend CurrentBackend();

} // namespace nemosa
