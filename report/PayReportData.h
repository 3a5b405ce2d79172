#pragma once

#include "report/ReportDocument.h"
#include "report/ReportParameters.h"

#include <QString>

// The documents of a month's pay rows: wage ledger, pay slips and transfer list. Each reads the
// rows through the wage ledger's query and row check; a month without rows, rows whose totals do
// not match their slots, or a selection that leaves nobody raise InputError with the Korean text.
namespace nemosa::report {

/// "RptPayList1.rpt": the wage ledger (landscape).
ReportDocument WageLedgerReport(const PayReportParameters& p);

/// "RptKBList1.rpt" / "RptKBList2.rpt": one pay slip per employee, `perPage` to a page.
ReportDocument PaySlipReport(const PayReportParameters& p, int perPage);

/// "RptKBList3.rpt": the transfer list; `csv` gets the bank-upload file (UTF-8 text without the
/// byte-order mark; the caller writes one).
ReportDocument TransferReport(const PayReportParameters& p, QString& csv);

/// One field of a CSV line, quoted when it holds a comma, a quote or a line break.
QString CsvField(const QString& text);

} // namespace nemosa::report
