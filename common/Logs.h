#pragma once

#include <QString>

namespace nemosa {

/// The tracing switch: tracing to the history log happens only while it holds "true".
QString HistoryLogOn();
void SetHistoryLogOn(const QString& value);

/// Appends "hh:nn:ss:zzz", three blanks and the text, ending in CR LF, to
/// log root + "Histoty/YYYYMMDD/Histoty.log".
void WriteHistoryLog(const QString& text);
/// The same into log root + "Err/YYYYMMDD/Err.log".
void WriteErrorLog(const QString& text);
/// When HistoryLogOn() is "true": WriteHistoryLog(program path + "=>" + text).
void TraceHistory(const QString& text);

} // namespace nemosa
