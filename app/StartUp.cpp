#include "app/StartUp.h"

#include "app/BuiltInProcedures.h"
#include "app/TDMLocal.h"
#include "app/InstalledConnection.h"
#include "common/Errors.h"
#include "common/Session.h"
#include "data/ConnectionPool.h"
#include "data/TMidServerService.h"
#include "data/Requests.h"
#include "data/ui/BusyCursor.h"
#include "documents/DocumentSteps.h"
#include "documents/SeedCellMaps.h"
#include "remote/RemoteDataPath.h"
#include "common/TfmMes.h"

namespace nemosa {

QString OpenDataRoad(TDMLocal& dm) {
    RequestHooks& hooks = DataRequestHooks();
    hooks.ProcServerRead = [] { TDMLocal::ProcServerRead(); };
    hooks.DMRead = [&dm] {
        try {
            dm.DMRead();
        } catch (const InputError&) {
            // The configuration read at start stays in force.
        }
    };
    InstallBusyCursor();
    // The built-in procedures the service answers besides the database's own.
    InstallBuiltInProcedures();
    SetBusyMessageHooks([](const QString& text) { ShowBusyMessage(text); }, [] { HideBusyMessage(); });
    if (dm.DataPath() == QStringLiteral("remote")) {
        // The shared server serves every request from its own database; the login opens the session.
        Session().DataPathMode = QStringLiteral("remote");
        remote::RemoteDataPath::SetUseTls(dm.RemoteTls());
        if (!dm.RemoteCaFile().isEmpty() && !remote::TRemoteChannel::AddTrustedCertificates(dm.RemoteCaFile()))
            return QStringLiteral("서버 인증서 파일을 읽을 수 없습니다: ") + dm.RemoteCaFile();
        remote::RemoteDataPath::Install();
        return QString();
    }
    try {
        const QString connection = InstalledConnectionText(dm);
        ConnectionPool::Handle handle = ConnectionPool::Acquire(connection);
        Session().ConnectionText = connection;
        // The template cell maps a fresh database needs; rows already there are kept.
        SeedCellMaps(handle.db);
    } catch (const InputError& e) {
        return QStringLiteral("데이터베이스를 열 수 없습니다.\n") + e.text();
    }
    return QString();
}

} // namespace nemosa
