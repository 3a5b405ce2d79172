#include "server/ConfinedRoot.h"

#include "server/CallRefused.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace nemosa::server {

namespace {

[[noreturn]] void Refuse(const QString& name) {
    throw CallRefused(403, QStringLiteral("허용되지 않는 경로입니다: ") + name);
}

} // namespace

ConfinedRoot::ConfinedRoot(const QString& root) : m_root(QFileInfo(root).canonicalFilePath()) {}

bool ConfinedRoot::inside(const QString& canonical) const {
    return !m_root.isEmpty() && (canonical == m_root || canonical.startsWith(m_root + u'/'));
}

QString ConfinedRoot::Resolve(const QString& name) const {
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    QString text = name;
    text.replace(u'\\', u'/');
    if (m_root.isEmpty() || text.contains(QChar(0)) || text.startsWith(u'/') || drive.match(text).hasMatch())
        Refuse(name);
    QStringList parts;
    for (const QString& part : text.split(u'/', Qt::SkipEmptyParts)) {
        if (part == QStringLiteral(".."))
            Refuse(name);
        if (part != QStringLiteral("."))
            parts.append(part);
    }
    const QString path = parts.isEmpty() ? m_root : m_root + u'/' + parts.join(u'/');

    // The nearest part of the path that exists, with its links followed, must lie inside the root;
    // a link that leads nowhere is refused outright (writing through it would create its target).
    QString probe = path;
    while (true) {
        const QFileInfo info(probe);
        if (info.isSymLink() && !info.exists())
            Refuse(name);
        if (info.exists()) {
            if (!inside(info.canonicalFilePath()))
                Refuse(name);
            break;
        }
        const QString parent = QFileInfo(probe).path();
        if (parent == probe)
            Refuse(name);
        probe = parent;
    }
    return path;
}

} // namespace nemosa::server
