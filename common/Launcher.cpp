#include "common/Launcher.h"

namespace nemosa {

namespace {
RecordingLauncher g_recording;
Launcher* g_launcher = nullptr;
} // namespace

Launcher& ProgramLauncher() {
    return g_launcher ? *g_launcher : g_recording;
}

void SetLauncher(Launcher* launcher) {
    g_launcher = launcher;
}

bool RecordingLauncher::startProgram(const QString& program, const QStringList& arguments, const QString&) {
    m_calls.append({program, arguments, false});
    return m_result;
}

bool RecordingLauncher::openDocument(const QString& path) {
    m_calls.append({path, {}, true});
    return m_result;
}

} // namespace nemosa
