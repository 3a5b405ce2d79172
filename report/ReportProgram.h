#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace nemosa::report {

/// A report the program renders: its report file and the document's Korean name.
struct ReportKind {
    QString file;
    QString title;
};
const QList<ReportKind>& ReportKinds();

/// nemosa3-report [--connection TEXT] [--no-open] [--output-dir DIR] "REQUEST" | --list
/// (arguments without the program name). On success every written file's path goes to `out`, one a
/// line, and the status is 0; a bad request (missing pieces or parameters, an unknown report or
/// mode, a company or month without rows) writes a Korean message to `err`, writes no file and
/// returns 1. PDF and workbook files are opened with the desktop's handler unless --no-open.
int RunReportProgram(const QStringList& args, QTextStream& out, QTextStream& err);

} // namespace nemosa::report
