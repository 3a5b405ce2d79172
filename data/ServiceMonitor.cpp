/*
 * Keeps the data service's monitoring sinks and process-wide counters in file-level state; each
 * setter replaces the earlier sink. History rows and SQL texts reach their sinks only while
 * tracing is on and a sink is set, while Clear runs whenever its sink is set.
 */
#include "data/ServiceMonitor.h"

#include "common/Logs.h"

#include <QDateTime>

namespace nemosa {

namespace {
ServiceMonitor::RowSink g_rows;
ServiceMonitor::TextSink g_sql;
std::function<void()> g_clear;
} // namespace

void ServiceMonitor::SetRowSink(RowSink sink) { g_rows = std::move(sink); }
void ServiceMonitor::SetSqlBoxSink(TextSink sink) { g_sql = std::move(sink); }
void ServiceMonitor::SetClearSink(std::function<void()> sink) { g_clear = std::move(sink); }

bool ServiceMonitor::Tracing() { return HistoryLogOn() == QStringLiteral("true"); }

void ServiceMonitor::AddHistoryRow(const QString& store, const QString& action, const QString& status,
                                   const QString& comment, int dir) {
    if (!Tracing() || !g_rows)
        return;
    HistoryRow row;
    row.Store = store;
    row.Action = action;
    row.Dir = QString::number(dir);
    // Only direction 1 shows as checked.
    row.Checked = dir == 1;
    row.Comment = comment;
    row.Date = QDateTime::currentDateTime().toString(QStringLiteral(" hh:mm:ss ; yyyy-MM-dd"));
    row.Status = status;
    g_rows(row);
}

void ServiceMonitor::ShowSql(const QString& text) {
    if (Tracing() && g_sql)
        g_sql(text);
}

void ServiceMonitor::Clear() {
    if (g_clear)
        g_clear();
}

// Each counter is a function-local static shared by every caller and returned by reference, so
// callers change it in place.
int& ServiceMonitor::RequestCounter() {
    static int n = 0;
    return n;
}
int& ServiceMonitor::MonitorTicks() {
    static int n = 0;
    return n;
}
int& ServiceMonitor::PreparedCount() {
    static int n = 0;
    return n;
}
int& ServiceMonitor::DestroyedCount() {
    static int n = 0;
    return n;
}

} // namespace nemosa
