/*
 * Computes the annual-leave ledger rows from plain employee and leave-day lists. Dates are read
 * from their first ten characters as yyyy-MM-dd. Leave days within the period are first counted
 * per employee code and month. Then one row is built per employee present in the period, with the
 * reference date in the start year and the completed years at that date.
 */
#include "documents/payreports/AnnualLeaveLedger.h"

#include <QDate>
#include <QHash>

namespace nemosa {

namespace {

// "2023-04-05 00:00:00" reads as 5 April 2023; text in any other form gives an invalid date.
QDate ReadDate(const QString& text) { return QDate::fromString(text.trimmed().left(10), QStringLiteral("yyyy-MM-dd")); }

QString DateText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// "2023-02" gives 2023-02-28. An unreadable month gives a null date, which makes BuildLeaveLedger
// return no rows.
QDate MonthEnd(const QString& month) {
    const QDate first = QDate::fromString(month.trimmed().left(7) + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
    return first.isValid() ? first.addMonths(1).addDays(-1) : QDate();
}

} // namespace

QString LeaveReferenceDate(int year, const QString& dtIpsa, bool perEmployee) {
    const QDate hired = ReadDate(dtIpsa);
    if (!perEmployee || !hired.isValid())
        return DateText(QDate(year, 1, 1));
    // Example: hired 2020-02-29, year 2023, so daysInMonth of February is 28 and the result is
    // 2023-02-28. In a leap year the day is used as is.
    const int day = QDate::isLeapYear(year) ? hired.day() : qMin(hired.day(), QDate(year, hired.month(), 1).daysInMonth());
    return DateText(QDate(year, hired.month(), day));
}

int CompletedYears(const QString& from, const QString& to) {
    const QDate a = ReadDate(from), b = ReadDate(to);
    if (!a.isValid() || !b.isValid() || b < a)
        return 0;
    int years = b.year() - a.year();
    // Example: 2020-05-10 to 2023-05-09 gives 3 - 1 = 2, since the anniversary has not been
    // reached.
    if (b.month() < a.month() || (b.month() == a.month() && b.day() < a.day()))
        --years;
    return years;
}

QList<LeaveLedgerRow> BuildLeaveLedger(const QString& fromMonth, const QString& toMonth, bool perEmployee,
                                       const QList<LeaveEmployee>& employees, const QList<LeaveDay>& leaveDays) {
    QList<LeaveLedgerRow> rows;
    const QDate start = QDate::fromString(fromMonth.trimmed().left(7) + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
    const QDate end = MonthEnd(toMonth);
    if (!start.isValid() || !end.isValid() || end < start)
        return rows;

    // Each leave day adds 1 to its code's month index (January is 0); a date listed twice counts
    // twice.
    QHash<QString, std::array<double, 12>> taken;
    for (const LeaveDay& d : leaveDays) {
        const QDate day = ReadDate(d.date);
        if (day.isValid() && day >= start && day <= end)
            taken[d.code][day.month() - 1] += 1;
    }
    for (const LeaveEmployee& e : employees) {
        const QDate hired = ReadDate(e.dtIpsa);
        const QDate out = ReadDate(e.dtOut);
        // An unreadable hiring or leaving date never excludes the employee.
        if ((hired.isValid() && hired > end) || (out.isValid() && out < start))
            continue;
        LeaveLedgerRow row;
        row.code = e.code;
        row.name = e.name;
        row.dtIpsa = e.dtIpsa;
        row.gisan = LeaveReferenceDate(start.year(), e.dtIpsa, perEmployee);
        row.years = CompletedYears(e.dtIpsa, row.gisan);
        row.tong = e.tong;
        // An employee without counted days gets the default array of twelve zeros.
        row.taken = taken.value(e.code);
        rows.append(row);
    }
    return rows;
}

} // namespace nemosa
