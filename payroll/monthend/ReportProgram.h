#pragma once

#include "payroll/monthend/ReportWriter.h"

#include <QString>

namespace nemosa::monthend {

/// The report program as a separate process: `PROGRAM --connection TEXT --no-open --output-dir DIR
/// REQUEST`. It prints each written file on its own line and exits 0, or writes a message on its error
/// stream and exits 1. A program that is missing, does not start, crashes or hangs is a failure with a
/// Korean message, never an exception.
class ReportProgram : public ReportWriter {
public:
    ReportProgram(QString program, QString connectionText, int timeoutMs = 300000);
    ReportOutcome write(const QString& request, const QString& outputDir) override;

    /// "nemosa3-report" beside the running program.
    static QString DefaultProgram();

private:
    QString m_program;
    QString m_connection;
    int m_timeoutMs;
};

} // namespace nemosa::monthend
