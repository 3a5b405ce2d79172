#pragma once

#include "common/Launcher.h"
#include "common/MessageService.h"

class QWidget;

namespace nemosa {

/// Message boxes on the screen.
class DialogMessageService : public MessageService {
public:
    MsgButton ask(const MessageRequest& request) override;
};

/// Starts programs detached and opens documents with the desktop's handler.
class DesktopLauncher : public Launcher {
public:
    bool startProgram(const QString& program, const QStringList& arguments,
                      const QString& workingFolder = QString()) override;
    bool openDocument(const QString& path) override;
};

} // namespace nemosa
