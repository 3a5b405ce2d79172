/*
 * Starts and stops programs chosen by name from the settings' map: detached, without arguments and
 * in the work folder. Each started process id is remembered under a mutex. Liveness is probed with
 * signal 0, and Stop sends SIGTERM.
 */
#include "server/ProgramList.h"

#include "server/CallRefused.h"

#include <QProcess>

#include <signal.h>
#include <sys/wait.h>

namespace nemosa::server {

ProgramList::ProgramList(QMap<QString, QString> programs, QString workFolder)
    : m_programs(std::move(programs)), m_workFolder(std::move(workFolder)) {}

ProgramList::~ProgramList() = default;

namespace {

// Signal 0 only checks that the process exists and can be signalled. A pid of 0 or below, as for a
// name never started, counts as not alive.
bool Alive(qint64 pid) { return pid > 0 && ::kill(pid_t(pid), 0) == 0; }

} // namespace

bool ProgramList::Start(const QString& name) {
    const auto it = m_programs.constFind(name);
    if (it == m_programs.cend())
        throw CallRefused(403, QStringLiteral("실행할 수 없는 프로그램입니다: ") + name);
    std::lock_guard lock(m_mutex);
    // A second Start while the first process lives starts nothing and reports success.
    if (Alive(m_running.value(name)))
        return true;
    qint64 pid = 0;
    if (!QProcess::startDetached(*it, {}, m_workFolder, &pid))
        return false;
    m_running.insert(name, pid);
    return true;
}

bool ProgramList::Stop(const QString& name) {
    if (!m_programs.contains(name))
        throw CallRefused(403, QStringLiteral("실행할 수 없는 프로그램입니다: ") + name);
    std::lock_guard lock(m_mutex);
    // take removes the entry even when the process has already ended, so a later Start begins
    // afresh.
    const qint64 pid = m_running.take(name);
    if (!Alive(pid))
        return false;
    return ::kill(pid_t(pid), SIGTERM) == 0;
}

} // namespace nemosa::server
