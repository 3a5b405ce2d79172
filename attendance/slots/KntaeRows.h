#pragma once

#include "attendance/engine/KntaeDay.h"
#include "attendance/engine/KntaeMonth.h"
#include "attendance/engine/KntaeWeek.h"
#include "data/DataSet.h"

#include <QList>
#include <QSet>
#include <QString>

// Attendance rows between the dataset slots and the engine, and the SQL texts the attendance
// windows and the batch share.
namespace nemosa {

/// The day of the current row of an hx_kntae dataset.
KntaeDay ReadKntaeDay(const DataSet& ds);
/// The same for a visible row.
KntaeDay ReadKntaeDayAt(const DataSet& ds, int row);
/// Writes the times, absence and figures of a day into the current row (edit state; not posted).
void WriteKntaeDay(DataSet& ds, const KntaeDay& day);

/// Appends a generated day of an employee to an hx_kntae dataset and posts it.
void AppendKntaeDay(DataSet& ds, const QString& compCode, const QString& month, const QString& empCode,
                    const QString& empName, const KntaeDay& day);

/// The calculation's figures of the current hx_emp row.
KntaeEmp ReadKntaeEmp(const DataSet& emp);
/// Month generation's figures of the current hx_emp row.
KntaeSchedule ReadKntaeSchedule(const DataSet& emp);
/// The calculation's figures of the current hx_comp row (empty figures for an empty dataset).
KntaeComp ReadKntaeComp(const DataSet& comp);
/// The calendar rows of an hx_cal dataset, in its order.
QList<KntaeCalendarDay> ReadCalendar(const DataSet& cal);

/// select * from hx_kntae of the company, month and employee (all employees when empCode is empty),
/// by employee and date.
QString KntaeMonthSql(const QString& compCode, const QString& month, const QString& empCode);
/// The calendar of the company's month, by date.
QString CalendarMonthSql(const QString& compCode, const QString& month);
/// The employed employees (div_tae "재직") of the company, by code.
QString EmployedSql(const QString& compCode);

/// Key text of a stored day: "emp_cd|dt".
QString KntaeKey(const QString& empCode, const QString& dt);
/// The keys of the days stored for a month (one query; all employees when empCode is empty).
QSet<QString> StoredKntaeKeys(const QString& compCode, const QString& month, const QString& empCode);

/// The weekly-paid-holiday marks of the rows of a dataset (any order), ascending by date.
QList<KntaeMark> MarksOf(const QList<KntaeDay>& days);

/// Whether weeks above 52 hours are marked: the key "WeeklyHoursCheck" of section "USER" in
/// my1.ini in the program folder; "NO" (for companies under 5 employees) turns the check off.
bool WeeklyHoursCheckOn();

/// The weeks above the limit that overlap the month ("yyyy-mm"), given the employee's days of the
/// month and of the days before it.
QList<LongWeek> MonthLongWeeks(const QList<KntaeDay>& days, const QString& month);

/// The week texts of an employee's weeks above the limit in a month: the days shown in `monthDays`
/// (rows of hx_kntae; a row without a date, such as a totals row, is left out) and the employee's
/// stored days of the month before (read into slot 27). Empty when the check is turned off.
QStringList EmployeeLongWeekTexts(const DataSet& monthDays, const QString& compCode, const QString& month,
                                  const QString& empCode);

/// "yyyy-mm" of the month before.
QString PreviousMonth(const QString& month);

} // namespace nemosa
