#pragma once

#include "server/ConfinedRoot.h"
#include "server/ProgramList.h"

#include <QByteArray>
#include <QDateTime>

namespace nemosa::server {

/// The operations of MidService behind the remote contract. Every name is confined to the file area
/// of the calling member: the whole root for the administrator grade, the company's folder under
/// the root (created when first used) for every other member. Refusals throw CallRefused.
class FileService {
public:
    FileService(const QString& root, const QMap<QString, QString>& programs);

    /// The file area of a member's company (empty company: the administrator's whole root).
    ConfinedRoot AreaOf(const QString& compCd, bool admin) const;

    static int Sum(int A, int B) { return A + B; }
    static bool UploadAfile(const ConfinedRoot& area, const QString& FileName, const QByteArray& FileBin);
    static bool DownloadAFile(const ConfinedRoot& area, const QString& FileName, QByteArray& FileBin);
    static QDateTime GetServerTime() { return QDateTime::currentDateTime(); }
    /// For each name: the build version for this system's own programs, the modification time
    /// ("yyyy.MM.dd.HHmm") of a file in the area, else empty; joined by "^".
    static QString GetVersion(const ConfinedRoot& area, const QStringList& names);
    /// One line per entry, sorted by name: name (folders end in "/"), tab, size, tab, modification time.
    static QString GetDirFile(const ConfinedRoot& area, const QString& aDir1);
    static bool Server_mkdir(const ConfinedRoot& area, const QString& aDir);
    /// Programs of the settings' list only, and only for the administrator grade.
    bool Server_Excute(const QString& aFile) { return m_programs.Start(aFile); }
    bool Server_KillExcute(const QString& aFile) { return m_programs.Stop(aFile); }

private:
    QString m_root;
    ProgramList m_programs;
};

} // namespace nemosa::server
