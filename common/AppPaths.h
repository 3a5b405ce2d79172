#pragma once

#include <QString>

namespace nemosa {

/// Where the program keeps things. The Windows installation's fixed "C:\NEMOSA3\..." paths are built
/// from the installation root and its "C:\노무관리\..." paths from the data root; both are settings.
class AppPaths {
public:
    /// Folder of the program file (default: the running executable's folder).
    static QString ProgramFolder();
    static void SetProgramFolder(const QString& folder);

    /// Installation root (default: the parent of a "bin" program folder, else the program folder).
    static QString InstallRoot();
    static void SetInstallRoot(const QString& folder);

    /// Data root (default: "노무관리" in the user's home folder).
    static QString DataRoot();
    static void SetDataRoot(const QString& folder);

    /// Root of the "Histoty" and "Err" log folders: the program folder when writable, else the data root.
    static QString LogRoot();

    /// Restores every default (tests).
    static void Reset();
};

} // namespace nemosa
