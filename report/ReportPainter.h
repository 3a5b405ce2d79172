#pragma once

#include "report/ReportDocument.h"

#include <QString>

class QPagedPaintDevice;

namespace nemosa::report {

/// Lays a report out on the pages of a paint device (a PDF writer or a printer) and draws it:
/// page header (title, company name, period), blocks of facts and tables whose rows run over pages
/// with the title row repeated, and "n / N" page numbers. Hangul is drawn in NanumGothic.
/// Returns the number of pages drawn (0 when the device could not be painted on).
int PaintReport(const ReportDocument& doc, QPagedPaintDevice& device);

/// Writes the report as a PDF file; false with a Korean text in `error` when it could not be written.
bool WriteReportPdf(const ReportDocument& doc, const QString& path, QString* error);

/// The font every report uses.
QString ReportFontFamily();

} // namespace nemosa::report
