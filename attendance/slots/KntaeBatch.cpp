/*
 * Runs the monthly attendance batch. It opens the company, calendar, employed staff, the previous
 * month's days and this month's days into fixed dataset slots. For each employee it generates and
 * calculates the missing days, appending them to the month dataset. It then sets the weekly paid
 * holiday on Sunday rows and optionally collects weeks over the limit. One final save writes the
 * month; any earlier failure returns before that save.
 */
#include "attendance/slots/KntaeBatch.h"

#include "attendance/slots/KntaeRows.h"
#include "common/Errors.h"
#include "data/DataSetSlots.h"
#include "data/Requests.h"
#include "data/SqlText.h"
#include "data/TQZTable.h"
#include "data/SlotNumbers.h"
#include "data/StandardQueries.h"

#include <QDate>
#include <QHash>

namespace nemosa {

namespace {

const QString kEmpCd = QStringLiteral("emp_cd");

// The employee's days of a dataset, with their rows.
struct EmployeeDays {
    QList<KntaeDay> days;
    QList<int> rows;
};

// Rows are grouped by trimmed emp_cd, keeping each day with its row index so figures can be
// written back later. A dataset without emp_cd gives an empty hash.
QHash<QString, EmployeeDays> DaysByEmployee(const DataSet& ds) {
    QHash<QString, EmployeeDays> by;
    const int emp = ds.FindField(kEmpCd);
    for (int r = 0; emp >= 0 && r < ds.RecordCount(); ++r) {
        EmployeeDays& e = by[ds.TextAt(r, emp).trimmed()];
        e.days.append(ReadKntaeDayAt(ds, r));
        e.rows.append(r);
    }
    return by;
}

} // namespace

KntaeBatchSummary GenerateAttendanceMonth(const QString& compCode, const QString& month, const QString& empCode,
                                          bool checkWeeks) {
    KntaeBatchSummary summary;
    // Returns a copy of the summary, so counts gathered so far go out with the error.
    auto fail = [&summary](const QString& error) {
        summary.ok = false;
        summary.error = error;
        return summary;
    };
    // "2024-7" fails on length. "2024-13" fails because "2024-13-01" is no date.
    if (month.size() != 7 || !QDate::fromString(month + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd")).isValid())
        return fail(QStringLiteral("월은 yyyy-mm 형식으로 입력하세요: %1").arg(month));

    TQZTable& table = GlobalTable();
    table.IsOpen_Data(slot::Company, CompanyRowSql(compCode));
    DataSet& company = AdoSets()[slot::Company];
    // Company figures come from the slot's current row, read just after opening it.
    if (!company.Active() || company.IsEmpty())
        return fail(QStringLiteral("회사 %1 자료가 없습니다.").arg(compCode));
    const KntaeComp comp = ReadKntaeComp(company);

    table.IsOpen_Data(slot::Calendar, CalendarMonthSql(compCode, month));
    const QList<KntaeCalendarDay> calendar = ReadCalendar(AdoSets()[slot::Calendar]);
    if (calendar.isEmpty())
        return fail(QStringLiteral("달력관리에서 해당월을 생성하세요."));

    table.IsOpen_Data(slot::Emp, EmployedSql(compCode));
    DataSet& emps = AdoSets()[slot::Emp];
    if (!emps.Active())
        return fail(QStringLiteral("직원 자료를 읽지 못했습니다."));
    // A code missing from the employed list stops the run instead of silently generating nothing.
    if (!empCode.isEmpty() && !emps.Locate(kEmpCd, empCode))
        return fail(QStringLiteral("재직중인 직원 %1이(가) 없습니다.").arg(empCode));

    // The days before the month, for the weekly paid holiday and the first week's hours.
    table.IsOpen_Data(slot::PrevMonthDays, KntaeMonthSql(compCode, PreviousMonth(month), empCode));
    // Missing or unreadable previous-month data only gives an empty hash. The weekly rules then
    // see no earlier days.
    const QHash<QString, EmployeeDays> before = DaysByEmployee(AdoSets()[slot::PrevMonthDays]);

    table.IsOpen_Data(slot::Days, KntaeMonthSql(compCode, month, empCode));
    DataSet& days = AdoSets()[slot::Days];
    if (!days.Active())
        return fail(QStringLiteral("근태 자료를 읽지 못했습니다."));
    const QHash<QString, EmployeeDays> stored = DaysByEmployee(days);
    const int dtField = days.FieldIndex(QStringLiteral("dt"));
    const int weekField = days.FieldIndex(QStringLiteral("dt_week"));
    const int ki2Field = days.FieldIndex(QStringLiteral("ki_time2"));

    try {
        for (int i = 0; i < emps.RecordCount(); ++i) {
            // Moving to the row is needed because ReadKntaeEmp and ReadKntaeSchedule read the
            // current record.
            emps.MoveTo(i);
            const QString code = emps.Text(kEmpCd).trimmed();
            if (!empCode.isEmpty() && code != empCode)
                continue;
            const QString name = emps.Text(QStringLiteral("emp_nm"));
            ++summary.employees;
            const KntaeEmp emp = ReadKntaeEmp(emps);
            // Stored dates are skipped during generation, so a rerun never duplicates or
            // overwrites a kept day.
            QSet<QString> have;
            const EmployeeDays mine = stored.value(code);
            for (const KntaeDay& d : mine.days)
                have.insert(d.dt);
            summary.kept += int(have.size());

            // The combined list spans the previous month and the whole of this one. Its order does
            // not matter, because MarksOf sorts it and OverlongWeeks groups by week.
            QList<KntaeDay> all = before.value(code).days + mine.days;
            QList<int> rows = mine.rows; // the employee's rows of the month in `days`
            for (KntaeDay d : GenerateKntaeMonth(calendar, ReadKntaeSchedule(emps))) {
                if (have.contains(d.dt))
                    continue;
                // The employee's name and code are prefixed to the error. The outer catch then
                // ends the run before FuncSave, so no employee's rows are saved.
                try {
                    CalcDay(d, emp, comp);
                } catch (const InputError& e) {
                    throw InputError(QStringLiteral("%1(%2): %3").arg(name, code, e.text()));
                }
                all.append(d);
                AppendKntaeDay(days, compCode, month, code, name, d);
                // The appended row is taken to be the last record, so its index joins the
                // employee's rows.
                rows.append(days.RecordCount() - 1);
                ++summary.added;
            }

            // Every Sunday of the month gets its weekly paid holiday.
            const QList<KntaeMark> marks = MarksOf(all);
            // Stored Sundays are rechecked too, so an absence added earlier in the week changes
            // their credit.
            for (int r : rows) {
                if (days.TextAt(r, weekField) != QStringLiteral("일"))
                    continue;
                const QString dt = days.TextAt(r, dtField);
                const double hours = WeeklyHolidayHours(marks, dt);
                summary.holidays += hours > 0 ? 1 : 0;
                // A row is edited only when its figure is null or different, so a stored Sunday
                // that already matches is left as it was.
                if (days.ValueAt(r, ki2Field).isNull() || days.ValueAt(r, ki2Field).toDouble() != hours) {
                    days.MoveTo(r);
                    days.SetValueAt(ki2Field, hours);
                    days.Post();
                }
                // This keeps the in-memory days in step with the dataset figure.
                for (KntaeDay& d : all)
                    if (d.dt == dt)
                        d.ki(2) = hours;
            }
            // Previous-month days are included, so a week that starts before the 1st is counted in
            // full.
            if (checkWeeks)
                for (const LongWeek& w : MonthLongWeeks(all, month))
                    summary.longWeeks.append({code, name, w});
        }
        // The save runs once for all employees, after every calculation succeeded.
        table.FuncSave(slot::Days, KntaeMonthSql(compCode, month, empCode),
                       QStringLiteral("comp_cd;dt_mon;dt;emp_cd"), QStringLiteral("hx_kntae"), 4);
    } catch (const InputError& e) {
        return fail(e.text());
    }
    // A save that reports failed rows turns the whole run into a failure carrying their count.
    if (!LastApplyFailedRows().isEmpty())
        return fail(QStringLiteral("근태 %1건을 저장하지 못했습니다.").arg(LastApplyFailedRows().size()));
    return summary;
}

} // namespace nemosa
