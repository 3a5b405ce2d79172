#pragma once

#include "attendance/engine/KntaeWeek.h"

#include <QList>
#include <QString>

namespace nemosa {

/// A week above the weekly limit of one employee.
struct EmployeeLongWeek {
    QString empCode;
    QString empName;
    LongWeek week;
};

/// The outcome of one month generation.
struct KntaeBatchSummary {
    bool ok = true;
    QString error;     ///< why the run stopped; nothing was saved then
    int employees = 0; ///< employees generated for
    int added = 0;     ///< days generated and inserted
    int kept = 0;      ///< days already stored, left as they were
    int holidays = 0;  ///< Sundays credited with the weekly paid holiday
    QList<EmployeeLongWeek> longWeeks;
};

/// Generates, calculates and saves a month ("yyyy-mm") for the company's employed employees, or for
/// one of them when empCode is not empty: days already stored are kept as they are, missing days are
/// generated from the calendar and the schedule and calculated, every Sunday of the month is credited
/// with the weekly paid holiday, and all of it goes to the database in one change request. With
/// checkWeeks the weeks above 52 worked hours are listed. A month without a calendar, a time that is
/// no time of day or a failed save stops the run before anything is written.
KntaeBatchSummary GenerateAttendanceMonth(const QString& compCode, const QString& month, const QString& empCode,
                                          bool checkWeeks);

} // namespace nemosa
