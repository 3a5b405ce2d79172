#pragma once

#include <QString>

namespace nemosa::server {

/// The folder every file operation of the server stays in. A name from a call is taken relative to
/// it; absolute names, drive names, ".." and links that lead out of the folder are refused.
class ConfinedRoot {
public:
    /// The folder must exist.
    explicit ConfinedRoot(const QString& root);
    const QString& Path() const { return m_root; }

    /// The absolute path of a relative name inside the root; throws CallRefused (403) for a name
    /// that is not allowed. An empty name is the root itself.
    QString Resolve(const QString& name) const;

private:
    bool inside(const QString& canonical) const;
    QString m_root; // canonical
};

} // namespace nemosa::server
