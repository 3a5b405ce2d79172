#pragma once

#include "common/RecordingLauncher.h"
#include "tests/support/GlobalStateGuard.h"
#include "tests/support/StrictMessages.h"

#include <QString>
#include <QTemporaryDir>

namespace nemosa::test {

/// Installs strict scripted messages and a recording launcher for one test, and points the program,
/// installation and data folders into a temporary folder. A question the test did not answer fails it;
/// every piece of global state (session, services, folders, dataset slots, connections) is put back when
/// the environment goes, also when an assertion ended the test half-way.
class ScriptedEnvironment {
public:
    ScriptedEnvironment();

    StrictMessages& messages() { return m_messages; }
    RecordingLauncher& launcher() { return m_launcher; }
    QString root() const { return m_dir.path(); }
    QString path(const QString& relative) const { return m_dir.filePath(relative); }

private:
    GlobalStateGuard m_state; // first: built before anything is changed, put back after everything is gone
    QTemporaryDir m_dir;
    StrictMessages m_messages;
    RecordingLauncher m_launcher;
};

/// Reads a whole text file as UTF-8 (empty when missing).
QString ReadTextFile(const QString& path);

} // namespace nemosa::test
