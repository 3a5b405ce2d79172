#pragma once

#include <QString>

#include <functional>

namespace nemosa {

/// One row of the main window's hidden history list.
struct HistoryRow {
    QString Store;
    QString Action;
    QString Dir; ///< decimal text
    bool Checked = false;
    QString Comment;
    QString Date; ///< " hh:mm:ss ; yyyy-mm-dd"
    QString Status;
};

/// The data service's monitoring: history rows and the SQL box of the main window's hidden page,
/// and the process-wide counters. Rows and SQL texts are handed on only while HistoryLogOn() is "true".
class ServiceMonitor {
public:
    using RowSink = std::function<void(const HistoryRow&)>;
    using TextSink = std::function<void(const QString&)>;

    static void SetRowSink(RowSink sink);
    static void SetSqlBoxSink(TextSink sink);
    /// Told to clear the history list and the monitor's log (Timer1Timer).
    static void SetClearSink(std::function<void()> sink);

    static void AddHistoryRow(const QString& store, const QString& action, const QString& status,
                              const QString& comment, int dir);
    static void ShowSql(const QString& text);
    /// Clears the history list and the monitor's log.
    static void Clear();
    static bool Tracing();

    static int& RequestCounter();
    static int& MonitorTicks();
    static int& PreparedCount();
    static int& DestroyedCount(); ///< cycles 0..9
};

} // namespace nemosa
