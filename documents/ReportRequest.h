#pragma once

#include <QString>

namespace nemosa {

/// The request text handed to the report program: report file, output mode, parameters and
/// company name joined by "^".
QString BuildReportRequest(const QString& reportFile, const QString& mode, const QString& parameters,
                           const QString& companyName);

/// The four pieces of a request text.
struct ReportRequestParts {
    QString reportFile; ///< "RptPayList1.rpt", ...
    QString mode;       ///< "EXCEL", "PDF", "PRINT" or empty
    QString parameters; ///< the report's own parameter text (fields joined by ";")
    QString companyName;
};

/// Splits a request text at "^" into its pieces; a company name holding "^" keeps it. False when
/// the text has fewer than four pieces.
bool ParseReportRequest(const QString& text, ReportRequestParts& parts);

/// Starts the report program ("nemosa3-report" in the program folder) with the request text as its
/// one argument when the text's second piece (the output mode) is longer than two characters;
/// otherwise starts nothing. Returns whether the program was started.
bool CallReportProgram(const QString& requestText);

/// A whole report request: asks the output mode (ChooseOutputMode), builds the text with the
/// session's ReportCompName and hands it to CallReportProgram. Returns the request text.
QString RequestReport(const QString& reportFile, const QString& parameters);

} // namespace nemosa
