#include "tests/support/GlobalStateGuard.h"

#include "common/AppPaths.h"
#include "common/Launcher.h"
#include "common/MessageService.h"
#include "data/ConnectionPool.h"
#include "data/DataSetSlots.h"
#include "data/TQZTable.h"

namespace nemosa::test {

namespace {
void ClearDataState() {
    AdoSets().clear();
    LayoutSets().clear();
    GlobalTable().ReturnStr.clear();
    ConnectionPool::CloseAll();
}
} // namespace

GlobalStateGuard::GlobalStateGuard()
    : m_session(Session()), m_messages(&Messages()), m_launcher(&ProgramLauncher()) {}

GlobalStateGuard::~GlobalStateGuard() {
    // The services first: the ones a test installed may already be gone.
    SetMessageService(m_messages);
    SetLauncher(m_launcher);
    ClearDataState();
    Session() = m_session;
    AppPaths::Reset();
}

} // namespace nemosa::test
