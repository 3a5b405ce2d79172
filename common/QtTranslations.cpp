/*
 * Loads and installs Qt's Korean qtbase translation, remembering the installed translator so later
 * calls only report its file.
 */
#include "common/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace nemosa {

QString InstallQtKoreanTranslations() {
    // Only a successful load is remembered; after a failure the next call tries again.
    static QTranslator* installed = nullptr;
    if (installed)
        return installed->filePath();
    // Parented to the application object so it is deleted with it.
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QLocale(QLocale::Korean, QLocale::SouthKorea), QStringLiteral("qtbase"),
                          QStringLiteral("_"), folder)) {
        delete translator;
        return QString();
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return translator->filePath();
}

} // namespace nemosa
