/*
 * Holds the process-wide launcher pointer; until SetLauncher installs one, every call goes to a
 * file-level RecordingLauncher.
 */
#include "common/Launcher.h"
#include "common/RecordingLauncher.h"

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

} // namespace nemosa
