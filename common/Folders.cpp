/*
 * Creates each missing level of an absolute folder path, from the root down, and reports the first
 * level that cannot be made through the message service.
 */
#include "common/Folders.h"

#include "common/MessageService.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace nemosa {

bool ForceDirPath(const QString& path) {
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(path));
    // An empty or relative path is refused before anything is created.
    if (clean.isEmpty() || QDir::isRelativePath(clean))
        return false;

    // Walk the levels from the root: "/a/b/c" -> "/a", "/a/b", "/a/b/c" ("C:/" is a root too).
    const QString root = clean.left(clean.indexOf(u'/') + 1);
    const QStringList levels = clean.mid(root.size()).split(u'/', Qt::SkipEmptyParts);
    QString level = root;
    for (const QString& name : levels) {
        if (!level.endsWith(u'/'))
            level += u'/';
        level += name;
        // Existing levels are skipped, so calling it again on a path that is there creates nothing
        // and returns true.
        if (QFileInfo(level).isDir())
            continue;
        if (!QDir().mkdir(level)) {
            Messages().show(QDir::toNativeSeparators(level) + QStringLiteral("디렉토리 생성실패"));
            return false;
        }
    }
    return true;
}

} // namespace nemosa
