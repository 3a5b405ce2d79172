#include "app/InstalledConnection.h"

#include "app/DMLocal.h"
#include "common/Session.h"
#include "common/SettingScrambler.h"
#include "data/MidServerService.h"

namespace nemosa {

QString InstalledConnectionText(const TDMLocal& dm) {
    const quint16 key = dm.ScramblerKey();
    TMidServerService::SetConnectionTextDecoder([key](const QString& hex) { return DecodeSetting(hex, key); });
    return TMidServerService::ResolveConnectionText(Session().StoredConnText);
}

} // namespace nemosa
