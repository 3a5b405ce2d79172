/*
 * Settles the connection text the session uses, either an explicitly given text or one resolved
 * from the installation's my1.ini settings, and stores it in the session.
 */
#include "app/InstalledConnection.h"

#include "app/TDMLocal.h"
#include "common/Session.h"
#include "common/SettingScrambler.h"
#include "data/TMidServerService.h"

namespace nemosa {

QString InstalledConnectionText(const TDMLocal& dm) {
    const quint16 key = dm.ScramblerKey();
    // The decoder captures the key by value, so it stays usable after dm is gone.
    TMidServerService::SetConnectionTextDecoder([key](const QString& hex) { return DecodeSetting(hex, key); });
    return TMidServerService::ResolveConnectionText(Session().StoredConnText);
}

QString UseGivenOrInstalledConnection(const QString& given, QString* why) {
    QString text = given;
    if (text.isEmpty()) {
        if (!TDMLocal::InstallFileExists()) {
            if (why)
                *why = QStringLiteral("설치 설정 파일 %1 이(가) 없습니다. install-config 로 만들거나 --connection 으로 "
                                      "연결 문자열을 주십시오.")
                           .arg(TDMLocal::IniFileName());
            return QString();
        }
        TDMLocal dm;
        dm.ReadInstall();
        text = InstalledConnectionText(dm);
    }
    // A given text is stored as it is, without being resolved.
    Session().StoredConnText = text;
    Session().ConnectionText = text;
    return text;
}

} // namespace nemosa
