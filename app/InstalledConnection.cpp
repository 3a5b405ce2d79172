#include "app/InstalledConnection.h"

#include "app/TDMLocal.h"
#include "common/Session.h"
#include "common/SettingScrambler.h"
#include "data/TMidServerService.h"

namespace nemosa {

QString InstalledConnectionText(const TDMLocal& dm) {
    const quint16 key = dm.ScramblerKey();
    TMidServerService::SetConnectionTextDecoder([key](const QString& hex) { return DecodeSetting(hex, key); });
    return TMidServerService::ResolveConnectionText(Session().StoredConnText);
}

} // namespace nemosa
