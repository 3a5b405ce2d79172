#include "app/RegistryValues.h"

#include <QSettings>

#include <memory>

namespace nemosa {

namespace {

// "\SOFTWARE\VELTRIX" -> the settings of organisation "VELTRIX" in the user's native scope
// (the machine-wide scope needs rights a clerk's account lacks).
std::unique_ptr<QSettings> Open(const QString& key) {
    QString org = key;
    while (org.startsWith(QLatin1Char('\\')))
        org.remove(0, 1);
    if (org.startsWith(QStringLiteral("SOFTWARE\\"), Qt::CaseInsensitive))
        org = org.mid(9);
#ifdef Q_OS_WIN
    return std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\Software\\") + org,
                                       QSettings::NativeFormat);
#else
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, org, org);
#endif
}

} // namespace

void WriteRegistryValue(const QString& key, const QString& name, const QString& value) {
    auto settings = Open(key);
    settings->setValue(name, value);
    settings->sync();
}

QString ReadRegistryValue(const QString& key, const QString& name) {
    return Open(key)->value(name).toString();
}

} // namespace nemosa
