/*
 * Declares the program's main window, a plain QMainWindow with one constructor.
 */
#pragma once

#include <QMainWindow>

namespace nemosa {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
};

} // namespace nemosa
