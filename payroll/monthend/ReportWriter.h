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

} // namespace nemosa::monthend
