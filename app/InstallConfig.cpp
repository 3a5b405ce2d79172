/*
 * Creates my1.ini for a fresh installation after making the program and data folders, never
 * touching an existing file: the server address goes scrambled under USER, and the connection and
 * other settings go under INSTALL.
 */
#include "app/InstallConfig.h"

#include "app/TDMLocal.h"
#include "common/SettingScrambler.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace nemosa {

QString WriteInstallConfig(const InstallSettings& settings, bool* written) {
    if (written)
        *written = false;
    const QString file = QDir(settings.programFolder).filePath(QStringLiteral("my1.ini"));
    // An existing file counts as success with written left false, which is how callers tell it
    // apart from a new one.
    if (QFileInfo::exists(file))
        return QString();
    if (!QDir().mkpath(settings.programFolder))
        return QStringLiteral("프로그램 폴더를 만들 수 없습니다: ") + settings.programFolder;
    // Made absolute so the stored data root and connection text do not depend on the working
    // folder.
    const QString dataRoot = QDir(settings.dataRoot).absolutePath();
    if (!QDir().mkpath(dataRoot))
        return QStringLiteral("자료 폴더를 만들 수 없습니다: ") + dataRoot;

    const quint16 key = DefaultSettingKey();
    QSettings ini(file, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("USER"));
    for (const char* name : {"IP1", "IP2", "IP3"})
        ini.setValue(QString::fromLatin1(name), EncodeSetting(settings.serverAddress, key));
    ini.endGroup();
    ini.beginGroup(QStringLiteral("INSTALL"));
    ini.setValue(QStringLiteral("CONNECTION"),
                 QStringLiteral("Provider=SQLite;Data Source=") + QDir(dataRoot).filePath(QStringLiteral("nemosa3.db")));
    ini.setValue(QStringLiteral("KEY"), key);
    ini.setValue(QStringLiteral("DATAROOT"), dataRoot);
    ini.setValue(QStringLiteral("LABOR"), settings.laborCode);
    ini.setValue(QStringLiteral("SUPPORT"), settings.supportText);
    ini.endGroup();
    // sync forces the write now, so that status reports a failure to write the file.
    ini.sync();
    if (ini.status() != QSettings::NoError)
        return QStringLiteral("설정 파일을 쓸 수 없습니다: ") + file;
    if (written)
        *written = true;
    return QString();
}

} // namespace nemosa
