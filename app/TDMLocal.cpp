/*
 * Loads the start-up configuration from two INI files in the program folder into the shared
 * session and into this object. ReadInstall takes the INSTALL section: scrambler key, folder
 * roots, office code, support text, connection text and the remote-path settings. DMRead calls
 * ReadInstall first, then reads the USER section and ends with ProcServerRead, FirstURLRead and
 * SecondURLRead in that order. ProcServerRead is static and also runs on its own before requests.
 * Both URL builders read ServerIp, FilePort and ServicePort from the session, so they must run
 * after the server pick.
 */
#include "app/TDMLocal.h"

#include "common/AppPaths.h"
#include "common/SettingScrambler.h"
#include "common/ServerChoice.h"
#include "common/Session.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace nemosa {

QString TDMLocal::IniFileName() {
    return QDir(AppPaths::ProgramFolder()).filePath(QStringLiteral("my1.ini"));
}

QString TDMLocal::PatchFileName() {
    return QDir(AppPaths::ProgramFolder()).filePath(QStringLiteral("NEMOSA_patch.ini"));
}

bool TDMLocal::InstallFileExists() {
    return QFileInfo::exists(IniFileName());
}

void TDMLocal::ReadInstall() {
    QSettings ini(IniFileName(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("INSTALL"));
    // A missing KEY falls back to DefaultSettingKey(). The quint16 cast keeps only the low 16
    // bits, so a stored 65537 becomes 1.
    m_key = quint16(ini.value(QStringLiteral("KEY"), DefaultSettingKey()).toUInt());
    const QString installRoot = ini.value(QStringLiteral("INSTALLROOT")).toString();
    const QString dataRoot = ini.value(QStringLiteral("DATAROOT")).toString();
    m_laborCode = ini.value(QStringLiteral("LABOR"), QStringLiteral("0001")).toString();
    m_supportText = ini.value(QStringLiteral("SUPPORT")).toString();
    const QString connection = ini.value(QStringLiteral("CONNECTION")).toString();
    // Trimmed and lower-cased, so " REMOTE " is also matched by callers that compare DataPath()
    // with "remote".
    m_dataPath = ini.value(QStringLiteral("DATAPATH")).toString().trimmed().toLower();
    // Only a case-insensitive "YES" turns TLS on. Any other text, or no entry at all, leaves it
    // off.
    m_remoteTls = ini.value(QStringLiteral("REMOTETLS")).toString().compare(QStringLiteral("YES"), Qt::CaseInsensitive) == 0;
    m_remoteCa = ini.value(QStringLiteral("REMOTECA")).toString();
    ini.endGroup();
    // Empty roots are not passed on, so an absent setting leaves AppPaths' current roots
    // unchanged.
    if (!installRoot.isEmpty())
        AppPaths::SetInstallRoot(installRoot);
    if (!dataRoot.isEmpty())
        AppPaths::SetDataRoot(dataRoot);
    // Stored even when empty. The connection text is not interpreted here.
    Session().StoredConnText = connection;
}

void TDMLocal::DMRead() {
    // Must run first, because the addresses below are unscrambled with the m_key it reads.
    ReadInstall();
    SessionState& s = Session();
    QSettings ini(IniFileName(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("USER"));
    s.IniCompCode = ini.value(QStringLiteral("COMP"), QStringLiteral("100")).toString();
    // The defaults are not scrambled texts: unscrambling them fails and stops the start.
    s.ServerIp1 = DecodeSetting(ini.value(QStringLiteral("IP1"), QStringLiteral("1번")).toString(), m_key);
    s.ServerIp2 = DecodeSetting(ini.value(QStringLiteral("IP2"), QStringLiteral("2번")).toString(), m_key);
    s.ServerIp3 = DecodeSetting(ini.value(QStringLiteral("IP3"), QStringLiteral("3번")).toString(), m_key);
    s.FilePort = ini.value(QStringLiteral("FPort"), QStringLiteral("7088")).toString();
    // Reads ten service ports, SPORT0..SPORT9. An absent entry n defaults to 2180+n, so a missing
    // SPORT3 gives "2183".
    for (int n = 0; n < 10; ++n)
        s.ServicePorts[n] =
            ini.value(QStringLiteral("SPORT%1").arg(n), QString::number(2180 + n)).toString();
    ini.endGroup();

    ProcServerRead();
    FirstURLRead();
    SecondURLRead();
}

void TDMLocal::ProcServerRead() {
    SessionState& s = Session();
    QSettings patch(PatchFileName(), QSettings::IniFormat);
    patch.beginGroup(QStringLiteral("FILEINFO"));
    // QSettings reads a missing file as empty, so without the patch file SERVER is 1 and PORT is
    // 0.
    s.ServerNo = patch.value(QStringLiteral("SERVER"), 1).toInt();
    s.PortNo = patch.value(QStringLiteral("PORT"), 0).toInt();
    patch.endGroup();
    PickServerAndPort(s);
}

void TDMLocal::FirstURLRead() {
    const SessionState& s = Session();
    m_channelServiceUrl = QStringLiteral("http://") + s.ServerIp + QLatin1Char(':') + s.FilePort + QStringLiteral("/BIN");
}

void TDMLocal::SecondURLRead() {
    const SessionState& s = Session();
    m_channelUrl = QStringLiteral("http://") + s.ServerIp + QLatin1Char(':') + s.ServicePort + QStringLiteral("/BIN");
}

} // namespace nemosa
