#include "app/MainWindow.h"
#include "common/DesktopServices.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("nemosa3"));
    QApplication::setApplicationVersion(QStringLiteral(NEMOSA_VERSION_TEXT));

    nemosa::DialogMessageService messages;
    nemosa::DesktopLauncher launcher;
    nemosa::SetMessageService(&messages);
    nemosa::SetLauncher(&launcher);

    nemosa::MainWindow window;
    window.show();

    // --quit-after MS: closes the program by itself (smoke runs and screenshots).
    const QStringList args = QApplication::arguments();
    const qsizetype q = args.indexOf(QStringLiteral("--quit-after"));
    if (q >= 0 && q + 1 < args.size())
        QTimer::singleShot(args[q + 1].toInt(), &app, &QApplication::quit);
    return app.exec();
}
