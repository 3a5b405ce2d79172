#include "data/StoredProcedures.h"

#include <QHash>

namespace nemosa {

namespace {
QHash<QString, StoredProcedures::Procedure>& Registry() {
    static QHash<QString, StoredProcedures::Procedure> r;
    return r;
}
QString Bare(const QString& n) {
    QString s = n.trimmed().toLower();
    if (s.startsWith(u'@'))
        s.remove(0, 1);
    return s;
}
} // namespace

QString ProcedureCall::param(const QString& name) const {
    for (const auto& p : params)
        if (Bare(p.name) == Bare(name))
            return p.value;
    return QString();
}

void StoredProcedures::Register(const QString& name, Procedure proc) {
    Registry().insert(name.trimmed().toLower(), std::move(proc));
}

void StoredProcedures::Unregister(const QString& name) { Registry().remove(name.trimmed().toLower()); }

const StoredProcedures::Procedure* StoredProcedures::Find(const QString& name) {
    auto it = Registry().constFind(name.trimmed().toLower());
    return it == Registry().cend() ? nullptr : &it.value();
}

} // namespace nemosa
