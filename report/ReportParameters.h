#pragma once

#include <QString>
#include <QStringList>

// The parameter texts the report windows hand over, read back. Each reader returns an empty text
// when the parameters are sound, else the Korean message that ends the program.
namespace nemosa::report {

/// Wage ledger, pay slips and transfer list: company, year, month, pay kind, pay type (ledger),
/// pay date and the codes not to print.
struct PayReportParameters {
    QString comp;
    QString year;         ///< "2024"
    QString month;        ///< "01".."12"
    QString kind;         ///< "급여", "상여", "기타"
    QString payType;      ///< ledger only: "", "전체", "월급제", "시급제"
    QString payDate;      ///< "2024-01-25"
    QStringList excluded; ///< employee codes
};

/// comp;year;month;kind;pay type;pay date;exclusions ("RptPayList1.rpt").
QString ReadLedgerParameters(const QString& text, PayReportParameters& p);
/// comp;year;month;kind;kind;pay date;exclusions; ("RptKBList1.rpt", "RptKBList2.rpt").
QString ReadPaySlipParameters(const QString& text, PayReportParameters& p);
/// comp;year;month;kind;kind;pay date ("RptKBList3.rpt").
QString ReadTransferParameters(const QString& text, PayReportParameters& p);

/// comp;yyyy01-01;yyyy12-31;mode ("RptHyuList1.rpt"); mode 1 one reference date for the company,
/// 2 each employee's hiring anniversary.
struct LeaveReportParameters {
    QString comp;
    QString year;
    bool perEmployee = false;
};
QString ReadLeaveParameters(const QString& text, LeaveReportParameters& p);

/// The company code alone ("RptEMPList1.rpt").
QString ReadEmployeeListParameters(const QString& text, QString& comp);

} // namespace nemosa::report
