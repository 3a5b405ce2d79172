#pragma once

#include "common/Launcher.h"

namespace nemosa {

/// Starts programs detached and opens documents with the desktop's handler.
class DesktopLauncher : public Launcher {
public:
    bool startProgram(const QString& program, const QStringList& arguments,
                      const QString& workingFolder = QString()) override;
    bool openDocument(const QString& path) override;
};

} // namespace nemosa
