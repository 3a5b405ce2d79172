/*
 * Gives the program, installation, data and log folders. Each comes from a value set at run time,
 * or else from a default based on the executable's folder or the home folder. The setters fill
 * file-level globals that the getters check first, and Reset clears all of them.
 */
#include "common/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace nemosa {

namespace {
QString g_program;
QString g_install;
QString g_data;
} // namespace

QString AppPaths::ProgramFolder() {
    if (!g_program.isEmpty())
        return g_program;
    // Without an application object, the current folder stands in for the executable's folder.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void AppPaths::SetProgramFolder(const QString& folder) {
    g_program = folder;
}

QString AppPaths::InstallRoot() {
    if (!g_install.isEmpty())
        return g_install;
    QDir dir(ProgramFolder());
    // A program folder "/opt/x/bin" gives "/opt/x"; any other program folder is its own
    // installation root.
    if (dir.dirName() == QStringLiteral("bin") && dir.cdUp())
        return dir.absolutePath();
    return ProgramFolder();
}

void AppPaths::SetInstallRoot(const QString& folder) {
    g_install = folder;
}

QString AppPaths::DataRoot() {
    if (!g_data.isEmpty())
        return g_data;
    return QDir::home().filePath(QStringLiteral("노무관리"));
}

void AppPaths::SetDataRoot(const QString& folder) {
    g_data = folder;
}

QString AppPaths::LogRoot() {
    const QFileInfo info(ProgramFolder());
    // Logs go beside the program only when that folder exists and can be written.
    if (info.isDir() && info.isWritable())
        return ProgramFolder();
    return DataRoot();
}

void AppPaths::Reset() {
    g_program.clear();
    g_install.clear();
    g_data.clear();
}

} // namespace nemosa
