#pragma once

#include "company/calendar/CalendarMonth.h"

#include <QList>
#include <QString>

namespace nemosa {

/// Where the calendar window writes a regenerated month.
class CalendarStore {
public:
    /// True when the company has stored days of the month ("yyyy-mm").
    static bool MonthStored(const QString& comp, const QString& month);
    /// Replaces the stored days of the month by `days` in one transaction: the old days are deleted
    /// and the new ones written, or nothing changes. Empty on success, else the database's text.
    static QString ReplaceMonth(const QString& comp, const QString& month, const QList<CalendarDay>& days);
    /// Registers the built-in procedure ReplaceMonth runs (the service's start does it).
    static void InstallProcedure();
};

} // namespace nemosa
