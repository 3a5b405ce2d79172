#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace nemosa::xlsx {

/// The entries of a zip package held in memory, in their stored order.
class ZipPackage {
public:
    /// Reads every entry; on failure returns false and sets error().
    bool load(const QString& path);
    /// Writes every entry to a temporary file next to `path` and then puts it in place, so a failed
    /// save never leaves a half-written file behind. On failure returns false and sets error().
    bool save(const QString& path) const;

    bool contains(const QString& name) const;
    QByteArray entry(const QString& name) const;
    void setEntry(const QString& name, const QByteArray& data);
    QList<QString> names() const;
    QString error() const { return m_error; }

private:
    struct Entry {
        QString name;
        QByteArray data;
    };
    QList<Entry> m_entries;
    mutable QString m_error;
};

} // namespace nemosa::xlsx
