/*
 * Records each start or open request instead of carrying it out, answering every call with the
 * result set beforehand.
 */
#include "common/RecordingLauncher.h"

namespace nemosa {

bool RecordingLauncher::startProgram(const QString& program, const QStringList& arguments, const QString&) {
    m_calls.append({program, arguments, false});
    return m_result;
}

bool RecordingLauncher::openDocument(const QString& path) {
    m_calls.append({path, {}, true});
    return m_result;
}

} // namespace nemosa
