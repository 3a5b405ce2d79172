/*
 * Parses the install-config options into InstallSettings and fills in a default data root. It asks
 * WriteInstallConfig to write my1.ini, then reports whether the file was written or kept.
 */
#include "cli/InstallConfigCommand.h"

#include "app/InstallConfig.h"

#include <QDir>

namespace nemosa::cli {

int RunInstallConfig(const QStringList& args, CliIo& io) {
    InstallSettings settings;
    for (qsizetype i = 0; i < args.size(); ++i) {
        // A flag with no following value falls to the else branch, as does any unknown argument.
        // Both are usage errors.
        if (args[i] == QStringLiteral("--program-folder") && i + 1 < args.size())
            settings.programFolder = args[++i];
        else if (args[i] == QStringLiteral("--data-root") && i + 1 < args.size())
            settings.dataRoot = args[++i];
        else {
            io.err << "usage: nemosa3-cli install-config --program-folder DIR [--data-root DIR]\n";
            io.err.flush();
            return 2;
        }
    }
    if (settings.programFolder.isEmpty()) {
        io.err << "usage: nemosa3-cli install-config --program-folder DIR [--data-root DIR]\n";
        io.err.flush();
        return 2;
    }
    if (settings.dataRoot.isEmpty())
        settings.dataRoot = QDir::home().filePath(QStringLiteral("노무관리"));
    bool written = false;
    const QString error = WriteInstallConfig(settings, &written);
    if (!error.isEmpty()) {
        io.err << error << "\n";
        io.err.flush();
        return 1;
    }
    // The printed path is built here from programFolder, not taken from WriteInstallConfig.
    io.out << (written ? "written: " : "kept: ") << settings.programFolder << "/my1.ini\n";
    io.out.flush();
    return 0;
}

} // namespace nemosa::cli
