#pragma once

#include "report/ReportDocument.h"

#include <QString>

namespace nemosa::report {

/// Writes the report as a workbook of one worksheet: title, company name and period in the first
/// rows, then each block's caption, facts (label and value side by side) and table; figures of
/// number columns are written as numbers with grouping. False with a Korean text in `error` when
/// the file could not be written.
bool WriteReportWorkbook(const ReportDocument& doc, const QString& path, QString* error);

/// The number a figure text of a number column holds ("2,400,000" -> 2400000); false when the text
/// is empty or not a number.
bool FigureValue(const QString& text, double& value);

} // namespace nemosa::report
