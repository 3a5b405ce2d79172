#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace nemosa {

/// The tracing switch: tracing to the history log happens only while it holds "true".
QString HistoryLogOn();
void SetHistoryLogOn(const QString& value);

/// Appends "hh:mm:ss:zzz", three blanks and the text, ending in CR LF, to
/// log root + "Histoty/YYYYMMDD/Histoty.log" (missing folders are created; the text is UTF-8 and
/// written unchanged, so a text with line breaks spans several lines). The log folders and files are
/// readable by their owner only (0700 folders, 0600 files).
/// A log that cannot be written is reported on standard error and false is returned; logging never
/// throws, so a data error being handled is not turned into a crash by a full disk.
bool WriteHistoryLog(const QString& text);
/// The same into log root + "Err/YYYYMMDD/Err.log".
bool WriteErrorLog(const QString& text);
/// When HistoryLogOn() is "true": WriteHistoryLog(program file path + "=>" + text).
void TraceHistory(const QString& text);

/// The clock of the logs: the local time of the line and of the dated folder.
using LogClock = std::function<QDateTime()>;
/// Replaces the clock (tests); an empty function restores the system clock.
void SetLogClock(LogClock clock);

} // namespace nemosa
