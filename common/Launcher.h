#pragma once

#include <QString>
#include <QStringList>

namespace nemosa {

/// Starts outside programs and opens documents with the desktop's handler.
class Launcher {
public:
    virtual ~Launcher() = default;
    virtual bool startProgram(const QString& program, const QStringList& arguments,
                              const QString& workingFolder = QString()) = 0;
    virtual bool openDocument(const QString& path) = 0;
};

/// The program's launcher. Until one is installed, a recording launcher is used (nothing starts).
Launcher& ProgramLauncher();
/// Installs a launcher (not owned); nullptr restores the recording default.
void SetLauncher(Launcher* launcher);

} // namespace nemosa
