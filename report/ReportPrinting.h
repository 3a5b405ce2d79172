#pragma once

#include "report/ReportDocument.h"

namespace nemosa::report {

/// Shows the system's print dialog and prints the report on the printer chosen. False when the
/// user cancelled the dialog or nothing could be printed.
bool PrintReport(const ReportDocument& doc);

} // namespace nemosa::report
