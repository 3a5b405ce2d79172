/*
 * Builds, parses and sends the "^"-joined request text for the external report program.
 * RequestReport asks for the output mode, builds the text with the session's company name and
 * launches the program through CallReportProgram.
 */
#include "documents/ReportRequest.h"

#include "common/AppPaths.h"
#include "common/Launcher.h"
#include "common/Questions.h"
#include "common/Session.h"

#include <QDir>
#include <QStringList>

namespace nemosa {

QString BuildReportRequest(const QString& reportFile, const QString& mode, const QString& parameters,
                           const QString& companyName) {
    return QStringList{reportFile, mode, parameters, companyName}.join(QLatin1Char('^'));
}

bool ParseReportRequest(const QString& text, ReportRequestParts& parts) {
    // Example: "a.rpt^PDF^x;y^A^B" gives companyName "A^B". The file and mode are trimmed, while
    // the parameters are kept exactly as written.
    const QStringList pieces = text.split(QLatin1Char('^'));
    if (pieces.size() < 4)
        return false;
    parts.reportFile = pieces[0].trimmed();
    parts.mode = pieces[1].trimmed();
    parts.parameters = pieces[2];
    parts.companyName = pieces.mid(3).join(QLatin1Char('^'));
    return true;
}

bool CallReportProgram(const QString& requestText) {
    const QStringList pieces = requestText.split(QLatin1Char('^'));
    // A mode of two characters or fewer, empty included, starts nothing and returns false.
    if (pieces.size() < 2 || pieces[1].size() <= 2)
        return false;
#ifdef Q_OS_WIN
    const QString program = QDir(AppPaths::ProgramFolder()).filePath(QStringLiteral("nemosa3-report.exe"));
#else
    const QString program = QDir(AppPaths::ProgramFolder()).filePath(QStringLiteral("nemosa3-report"));
#endif
    // The program runs with the program folder as its working directory and receives the whole
    // request text as one argument.
    return ProgramLauncher().startProgram(program, {requestText}, AppPaths::ProgramFolder());
}

QString RequestReport(const QString& reportFile, const QString& parameters) {
    // The launch result is ignored, so the text is returned whether or not the program started.
    const QString text = BuildReportRequest(reportFile, ChooseOutputMode(), parameters, Session().ReportCompName);
    CallReportProgram(text);
    return text;
}

} // namespace nemosa
