#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QWidget;

namespace nemosa {

/// Which window each menu entry opens: entry caption -> a factory of the (modal) work window.
/// Work-window libraries register their factories at start-up (see RegisterWorkWindows); an entry
/// without a factory tells the user that its window is not built yet.
class WorkWindowRegistry {
public:
    using Factory = std::function<QDialog*(QWidget* parent)>;

    /// Adds or replaces the factory of an entry.
    void add(const QString& entryCaption, Factory factory);
    void remove(const QString& entryCaption);
    bool contains(const QString& entryCaption) const;
    /// Every entry with a factory, sorted.
    QStringList entries() const;
    /// A new window for the entry, or nullptr when none is registered.
    QDialog* create(const QString& entryCaption, QWidget* parent) const;

private:
    QHash<QString, Factory> m_factories;
};

/// The program's registry.
WorkWindowRegistry& WorkWindows();

/// Registers every work window the program links (the shell's own windows and those of the
/// subsystem libraries). Called once by the program entry and by tests.
void RegisterWorkWindows(WorkWindowRegistry& registry);

} // namespace nemosa
