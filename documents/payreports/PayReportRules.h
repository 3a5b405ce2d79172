#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The rules the pay reports share: the row check of the pay totals, the print selection, the pay
// date and the parameter texts handed to the report program. Plain code, no data access.
namespace nemosa {

/// The slots and stored totals of one pay row.
struct PayRowFigures {
    QString name;
    std::array<double, 16> kb{};   ///< kb01..kb16
    std::array<double, 16> kong{}; ///< kong01..kong16
    double kbhap = 0;
    double konghap = 0;
};

/// The message of a pay row whose stored totals differ from its slots by more than 0.001 won,
/// ending with the request to correct it; empty when the row is sound.
QString PayRowMismatch(const PayRowFigures& row);

/// The codes of the rows not marked for printing (mark other than exactly "Yes"), each followed by ",".
QString ExclusionList(const QStringList& codes, const QStringList& marks);

/// "yyyy-mm-" + pay day: the month before the selected one when the company pays in the following
/// month (knro_type3 "1"), else the selected month. Year and month are read as whole numbers
/// (0 when not numbers).
QString PayDateText(const QString& year, const QString& month, const QString& knroType3, const QString& dtPay);

/// The pay day cell of the ledger form 1: "급여지급일:" + year + "년" + month + "월" + day + "일" of the
/// month after the selected one, without leading zeros.
QString LedgerPayDayCell(const QString& year, const QString& month, const QString& dtPay);

/// Wage ledger: comp;year;month;kind;pay type;pay date;exclusions.
QString LedgerParameters(const QString& comp, const QString& year, const QString& month, const QString& kind,
                         const QString& payType, const QString& payDate, const QString& exclusions);
/// Pay slips: comp;year;month;kind;kind;pay date;exclusions; (always ends with ";").
QString PaySlipParameters(const QString& comp, const QString& year, const QString& month, const QString& kind,
                          const QString& payDate, const QString& exclusions);
/// The report file of a pay slip layout: two slips a page, one slip a page, else empty.
QString PaySlipReportFile(const QString& layout);
/// Transfer list: comp;year;month;kind;kind;year-month-pay day (the month as typed).
QString TransferParameters(const QString& comp, const QString& year, const QString& month, const QString& kind,
                           const QString& dtPay);
/// Annual-leave ledger: comp;yyyy01-01;yyyy12-31;mode digit (1 common reference date, 2 each
/// employee's own).
QString LeaveLedgerParameters(const QString& comp, const QString& year, int reckoningIndex);

/// The deduction total of the ledger forms 2 and 3: the deductions they show, kong01..kong07.
double ShownDeductions(const std::array<double, 16>& kong);

/// Paid annual leave by completed years of service (Labour Standards Act art. 60): 15 days from one
/// year on, one more day for every two years beyond the first, at most 25 days in all.
struct LeaveEntitlement {
    int base = 0;
    int added = 0;
    int total = 0;
};
LeaveEntitlement AnnualLeaveEntitlement(double years);

/// "###": a whole number without grouping, empty for zero.
QString WholeOrEmpty(double value);

} // namespace nemosa
