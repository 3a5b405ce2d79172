#pragma once

#include "cli/CliCommands.h"

namespace nemosa::cli {

/// install-config --program-folder DIR [--data-root DIR]: writes the installation's my1.ini when missing.
int RunInstallConfig(const QStringList& args, CliIo& io);

} // namespace nemosa::cli
