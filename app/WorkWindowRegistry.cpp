/*
 * Maps menu captions to window factories in a QHash: add replaces any factory under the same
 * caption, and create calls the stored factory with the given parent.
 */
#include "app/WorkWindowRegistry.h"

#include <QDialog>

namespace nemosa {

void WorkWindowRegistry::add(const QString& entryCaption, Factory factory) {
    m_factories.insert(entryCaption, std::move(factory));
}

void WorkWindowRegistry::remove(const QString& entryCaption) {
    m_factories.remove(entryCaption);
}

bool WorkWindowRegistry::contains(const QString& entryCaption) const {
    return m_factories.contains(entryCaption);
}

QStringList WorkWindowRegistry::entries() const {
    QStringList out = m_factories.keys();
    // QHash order is arbitrary, so the keys are sorted to give a stable list.
    out.sort();
    return out;
}

QDialog* WorkWindowRegistry::create(const QString& entryCaption, QWidget* parent) const {
    const auto it = m_factories.constFind(entryCaption);
    // An empty std::function counts as a missing entry, so create returns nullptr instead of
    // throwing std::bad_function_call.
    if (it == m_factories.constEnd() || !it.value())
        return nullptr;
    return it.value()(parent);
}

WorkWindowRegistry& WorkWindows() {
    // Function-local static, built on first use and shared by every caller.
    static WorkWindowRegistry registry;
    return registry;
}

} // namespace nemosa
