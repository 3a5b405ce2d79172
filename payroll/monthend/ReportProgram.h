#pragma once

#include <QString>
#include <QStringList>

namespace nemosa::monthend {

/// What one run of the report program gave back.
struct ReportOutcome {
    bool ok = false;
    QStringList files; ///< the files written, as the program printed them
    QString error;     ///< why nothing (or not everything) was written
};

/// Writes reports without a window: the month-end runner hands it request texts
/// (BuildReportRequest) and a folder. Tests put a fake behind it.
class ReportWriter {
public:
    virtual ~ReportWriter() = default;
    virtual ReportOutcome write(const QString& request, const QString& outputDir) = 0;
};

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
