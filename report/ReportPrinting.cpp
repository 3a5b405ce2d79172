/*
 * Prints a report through the system print dialog on A4 with 12 mm margins and the document's
 * orientation, the same page setup the PDF output uses, so both are laid out alike.
 */
#include "report/ReportPrinting.h"

#include "report/ReportPainter.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

namespace nemosa::report {

bool PrintReport(const ReportDocument& doc) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(doc.title);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                      doc.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
    QPrintDialog dialog(&printer);
    dialog.setWindowTitle(QStringLiteral("인쇄 - ") + doc.title);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return PaintReport(doc, printer) > 0;
}

} // namespace nemosa::report
