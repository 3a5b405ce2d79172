/*
 * Installs the environment's own services and creates program, install and data folders in its
 * temporary folder, pointing the application paths at them.
 */
#include "tests/support/TestSupport.h"

#include "common/AppPaths.h"

#include <QDir>
#include <QFile>

namespace nemosa::test {

ScriptedEnvironment::ScriptedEnvironment() {
    SetMessageService(&m_messages);
    SetLauncher(&m_launcher);
    QDir(m_dir.path()).mkpath(QStringLiteral("program"));
    QDir(m_dir.path()).mkpath(QStringLiteral("install"));
    QDir(m_dir.path()).mkpath(QStringLiteral("data"));
    AppPaths::SetProgramFolder(m_dir.filePath(QStringLiteral("program")));
    AppPaths::SetInstallRoot(m_dir.filePath(QStringLiteral("install")));
    AppPaths::SetDataRoot(m_dir.filePath(QStringLiteral("data")));
}

QString ReadTextFile(const QString& path) {
    QFile f(path);
    // A missing or unreadable file reads as an empty string.
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

} // namespace nemosa::test
