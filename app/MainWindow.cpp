/*
 * Builds the bare main window: object name, title, a 1024 by 700 size, and a caption label in the
 * centre.
 */
#include "app/MainWindow.h"

#include <QLabel>

namespace nemosa {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("ServerForm"));
    setWindowTitle(QStringLiteral("노무관리 NEMOSA3"));
    resize(1024, 700);
    setCentralWidget(new QLabel(QStringLiteral("노무관리 NEMOSA3"), this));
}

} // namespace nemosa
