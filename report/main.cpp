#include "common/DesktopLauncher.h"
#include "common/QtTranslations.h"
#include "report/ReportProgram.h"

#include <QApplication>

#include <cstdio>

// Starts the report program. It installs Korean translations and a desktop launcher for opening
// written files, then runs RunReportProgram on the arguments after the program name. It flushes
// both streams and returns that status.
int main(int argc, char** argv) {
#ifdef Q_OS_LINUX
    // Started by a batch run (the month-end command) without a display: render without one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("nemosa3-report"));
    nemosa::InstallQtKoreanTranslations();
    nemosa::DesktopLauncher launcher;
    nemosa::SetLauncher(&launcher);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int rc = nemosa::report::RunReportProgram(QApplication::arguments().mid(1), out, err);
    out.flush();
    err.flush();
    // The launcher is a local object, so it is unregistered before it goes out of scope.
    nemosa::SetLauncher(nullptr);
    return rc;
}
