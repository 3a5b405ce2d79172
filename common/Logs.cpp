#include "common/Logs.h"

// Placeholder bodies; the log files are written by the common-utilities work.
namespace nemosa {

namespace {
QString g_historyLogOn;
}

QString HistoryLogOn() { return g_historyLogOn; }
void SetHistoryLogOn(const QString& value) { g_historyLogOn = value; }
void WriteHistoryLog(const QString&) {}
void WriteErrorLog(const QString&) {}
void TraceHistory(const QString& text) {
    if (g_historyLogOn == QStringLiteral("true"))
        WriteHistoryLog(text);
}

} // namespace nemosa
