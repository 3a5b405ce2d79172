#pragma once

#include <QList>
#include <QString>

#include <array>

// The annual-leave ledger figures of one year: per employee the reference date of the leave year,
// the completed years of service at that date, the ordinary wage and the leave days taken in each
// month. Plain code; the stored procedures read the rows and hand them in.
namespace nemosa {

struct LeaveEmployee {
    QString code;
    QString name;
    QString dtIpsa;  ///< hiring date "yyyy-mm-dd"
    QString dtOut;   ///< leaving date, empty while employed
    double tong = 0; ///< monthly ordinary wage
};

struct LeaveDay {
    QString code;
    QString date; ///< "yyyy-mm-dd"
};

struct LeaveLedgerRow {
    QString code;
    QString name;
    QString dtIpsa;
    QString gisan;
    int years = 0;
    double tong = 0;
    std::array<double, 12> taken{}; ///< January .. December
};

/// The reference date of the leave year `year`: 1 January for the whole company, or the
/// anniversary of the hiring date in that year (29 February becomes 28 February in other years;
/// an unreadable hiring date falls back to 1 January).
QString LeaveReferenceDate(int year, const QString& dtIpsa, bool perEmployee);

/// Whole years from `from` to `to` (both "yyyy-mm-dd"); 0 when either is unreadable or to < from.
int CompletedYears(const QString& from, const QString& to);

/// The ledger rows of the year of `fromMonth` ("yyyy-mm") through `toMonth`: every employee hired
/// by the end of the period and not gone before its start, in the order given; leave days outside
/// the period or of other employees are not counted.
QList<LeaveLedgerRow> BuildLeaveLedger(const QString& fromMonth, const QString& toMonth, bool perEmployee,
                                       const QList<LeaveEmployee>& employees, const QList<LeaveDay>& leaveDays);

} // namespace nemosa
