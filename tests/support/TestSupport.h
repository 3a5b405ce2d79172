#pragma once

#include "common/Launcher.h"
#include "common/MessageService.h"

#include <QString>
#include <QTemporaryDir>

namespace nemosa::test {

/// Installs a scripted message service and a recording launcher for one test, and points the
/// program, installation and data folders into a temporary folder.
class ScriptedEnvironment {
public:
    ScriptedEnvironment();
    ~ScriptedEnvironment();

    ScriptedMessageService& messages() { return m_messages; }
    RecordingLauncher& launcher() { return m_launcher; }
    QString root() const { return m_dir.path(); }
    QString path(const QString& relative) const { return m_dir.filePath(relative); }

private:
    QTemporaryDir m_dir;
    ScriptedMessageService m_messages;
    RecordingLauncher m_launcher;
    MessageServiceGuard m_guard;
};

/// Reads a whole text file as UTF-8 (empty when missing).
QString ReadTextFile(const QString& path);

} // namespace nemosa::test
