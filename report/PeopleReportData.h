#pragma once

#include "report/ReportDocument.h"
#include "report/ReportParameters.h"

// The documents of the employees themselves: the annual-leave ledger and the employee list. A
// company without rows raises InputError with the Korean text.
namespace nemosa::report {

/// "RptHyuList1.rpt": the leave ledger of a year from the leave procedures (one reference date for
/// the company or each employee's own), with entitlement, leave taken per month, used and left.
ReportDocument LeaveLedgerReport(const LeaveReportParameters& p);

/// "RptEMPList1.rpt": every employee of the company (resident numbers shown to the birth date and
/// sex digit only).
ReportDocument EmployeeListReport(const QString& comp);

/// "900101-1234567" -> "900101-1******"; texts too short to hold a sex digit are masked entirely.
QString MaskedResidentNumber(const QString& jumin);

} // namespace nemosa::report
