/*
 * Starts a program detached, so it keeps running after this process ends, and opens a local file
 * with the desktop's handler for its type; each call returns whether the start or the open
 * succeeded.
 */
#include "common/DesktopLauncher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace nemosa {

bool DesktopLauncher::startProgram(const QString& program, const QStringList& arguments,
                                   const QString& workingFolder) {
    return QProcess::startDetached(program, arguments, workingFolder);
}

bool DesktopLauncher::openDocument(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace nemosa
