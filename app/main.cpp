/*
 * Program entry: sets application names, font and Korean Qt translations, installs the message and
 * launcher services, strips the program's own options, opens the data module and database,
 * registers the work windows and shows TServerForm with the login arguments. The services are set
 * before anything can show a message, and any failure while opening data shows its text and exits
 * with code 1.
 */
#include "app/TDMLocal.h"
#include "app/TServerForm.h"
#include "app/StartUp.h"
#include "app/WorkWindowRegistry.h"
#include "common/DesktopLauncher.h"
#include "common/DialogMessageService.h"
#include "common/Errors.h"
#include "common/MessageService.h"
#include "common/QtTranslations.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QScreen>
#include <QTimer>

namespace {

// The program's own options (smoke runs and screenshots: --quit-after MS, --grab FILE saves the screen
// shortly before the program quits) are taken out of the arguments so that the
// first two remaining ones are the command-line login.
QStringList LoginArguments(const QStringList& all, int& quitAfter, QString& grabFile) {
    QStringList out;
    // Index 0 is the program name. An option without a following value stays an ordinary argument:
    // "a b --quit-after 2000" gives {a, b} with quitAfter 2000, while a trailing lone "--grab" is
    // kept.
    for (qsizetype i = 1; i < all.size(); ++i) {
        if (all[i] == QStringLiteral("--quit-after") && i + 1 < all.size()) {
            // A non-numeric value gives 0, which starts no timers.
            quitAfter = all[++i].toInt();
            continue;
        }
        if (all[i] == QStringLiteral("--grab") && i + 1 < all.size()) {
            grabFile = all[++i];
            continue;
        }
        out.append(all[i]);
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("nemosa3"));
    QApplication::setApplicationDisplayName(QStringLiteral("누리솔 노무관리"));
    QApplication::setApplicationVersion(QStringLiteral(NEMOSA_VERSION_TEXT));
    if (QFontDatabase::families().contains(QStringLiteral("NanumGothic")))
        QApplication::setFont(QFont(QStringLiteral("NanumGothic"), 10));
    // Qt's standard buttons and the file dialog in Korean, before the first window.
    nemosa::InstallQtKoreanTranslations();

    nemosa::DialogMessageService messages;
    nemosa::DesktopLauncher launcher;
    // Both service objects live on main's stack until app.exec() returns, so the installed
    // pointers stay valid for the whole run.
    nemosa::SetMessageService(&messages);
    nemosa::SetLauncher(&launcher);

    int quitAfter = 0;
    QString grabFile;
    const QStringList args = LoginArguments(QApplication::arguments(), quitAfter, grabFile);
    if (quitAfter > 0) {
        if (!grabFile.isEmpty())
            QTimer::singleShot(qMax(0, quitAfter - 300), &app, [grabFile] {
                if (QScreen* screen = QGuiApplication::primaryScreen())
                    screen->grabWindow(0).save(grabFile);
            });
        QTimer::singleShot(quitAfter, &app, [] {
            QApplication::closeAllWindows();
            QApplication::quit();
        });
    }

    nemosa::TDMLocal dm;
    // Only InputError is caught here; its text is shown before exiting.
    try {
        dm.DataModuleCreate();
    } catch (const nemosa::InputError& e) {
        nemosa::Messages().show(e.text());
        return 1;
    }
    // An empty text means the database opened.
    const QString dbError = nemosa::OpenDataRoad(dm);
    if (!dbError.isEmpty()) {
        nemosa::Messages().show(dbError);
        return 1;
    }
    nemosa::RegisterWorkWindows(nemosa::WorkWindows());

    nemosa::TServerForm window(dm);
    window.setCommandLine(args);
    window.show();
    return app.exec();
}
