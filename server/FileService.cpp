/*
 * Implements the file calls against a ConfinedRoot. AreaOf picks the area from the member's grade
 * and company code. The static operations resolve every name through that area, so a refused name
 * throws CallRefused before any disk access. Program start and stop are passed on to the
 * ProgramList built over the same absolute root.
 */
#include "server/FileService.h"

#include "server/CallRefused.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace nemosa::server {

FileService::FileService(const QString& root, const QMap<QString, QString>& programs)
    : m_root(QFileInfo(root).absoluteFilePath()), m_programs(programs, QFileInfo(root).absoluteFilePath()) {}

// A company code must be 1 to 20 letters, digits, '_' or '-', so a non-administrator with an empty
// code is refused with 403 here. The pattern leaves out '/', '\' and '.', so the code names one
// folder directly under the root, e.g. "A01" gives <root>/A01.
ConfinedRoot FileService::AreaOf(const QString& compCd, bool admin) const {
    if (admin)
        return ConfinedRoot(m_root);
    static const QRegularExpression code(QStringLiteral("^[A-Za-z0-9_-]{1,20}$"));
    if (!code.match(compCd).hasMatch())
        throw CallRefused(403, QStringLiteral("회사 파일 폴더를 쓸 수 없습니다."));
    const ConfinedRoot root(m_root);
    const QString area = root.Resolve(compCd);
    // The folder is created before the ConfinedRoot is built, since that constructor requires an
    // existing folder.
    QDir().mkpath(area);
    return ConfinedRoot(area);
}

bool FileService::UploadAfile(const ConfinedRoot& area, const QString& FileName, const QByteArray& FileBin) {
    const QString path = area.Resolve(FileName);
    // An empty name resolves to the area itself, and a folder cannot be replaced by a file; both
    // are refused with 403 rather than reported as a failed write.
    if (path == area.Path() || QFileInfo(path).isDir())
        throw CallRefused(403, QStringLiteral("파일 이름이 아닙니다: ") + FileName);
    // Missing parent folders of a nested name such as "a/b/c.txt" are created first.
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    // Written beside and moved into place, so a reader never sees half a file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(FileBin);
    return file.commit();
}

bool FileService::DownloadAFile(const ConfinedRoot& area, const QString& FileName, QByteArray& FileBin) {
    // The output is cleared first, so every false return leaves it empty; a refused name still
    // throws from Resolve.
    FileBin.clear();
    QFile file(area.Resolve(FileName));
    // A missing name or a folder gives false, not an error.
    if (!QFileInfo(file.fileName()).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    FileBin = file.readAll();
    return true;
}

QString FileService::GetVersion(const ConfinedRoot& area, const QStringList& names) {
    static const QStringList own{QStringLiteral("nemosa3"), QStringLiteral("nemosa3-server"),
                                 QStringLiteral("nemosa3-cli"), QStringLiteral("nemosa3-report")};
    QStringList out;
    for (const QString& name : names) {
        QString version;
        // The program names of this system answer the build version compiled in, not a file time.
        if (own.contains(name)) {
            version = QStringLiteral(NEMOSA_VERSION_TEXT);
        } else if (!name.isEmpty()) {
            try {
                // Resolve throws for a refused name; the throw is caught below, so only that
                // name's slot stays empty.
                const QFileInfo info(area.Resolve(name));
                if (info.isFile())
                    version = info.lastModified().toString(QStringLiteral("yyyy.MM.dd.HHmm"));
            } catch (const CallRefused&) {
                // A name outside the root has no version here.
            }
        }
        // Every name adds one entry, even an empty one, so answer positions match request
        // positions: names "a", "", "b" give "va^^vb".
        out.append(version);
    }
    return out.join(u'^');
}

QString FileService::GetDirFile(const ConfinedRoot& area, const QString& aDir1) {
    const QString path = area.Resolve(aDir1);
    // A missing path, or a path to a file, gives 404.
    if (!QFileInfo(path).isDir())
        throw CallRefused(404, QStringLiteral("폴더가 없습니다: ") + aDir1);
    QStringList lines;
    // Hidden entries are listed too; '.' and '..' are left out.
    const QFileInfoList entries =
        QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QFileInfo& e : entries)
        lines.append((e.isDir() ? e.fileName() + u'/' : e.fileName()) + u'\t' + QString::number(e.size()) + u'\t' +
                     e.lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    return lines.join(u'\n');
}

bool FileService::Server_mkdir(const ConfinedRoot& area, const QString& aDir) {
    // mkpath also creates missing parents, and it returns true when the folder already exists.
    const QString path = area.Resolve(aDir);
    return QDir().mkpath(path);
}

} // namespace nemosa::server
