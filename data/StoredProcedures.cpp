#include "data/StoredProcedures.h"

#include "data/CompanyScope.h"
#include "data/DataSetSlots.h"
#include "data/Requests.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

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

QString RunInTransaction(QSqlDatabase db, const QList<QPair<QString, QVariantList>>& statements) {
    // A procedure called inside a batch or a scoped request nests under a savepoint: a BEGIN/COMMIT
    // of its own would end the outer transaction (and with it the request's company scope).
    const bool nested = OuterTransactionOpenOn(db.connectionName());
    auto plain = [&db](const QString& sql) { return QSqlQuery(db).exec(sql); };
    if (nested ? !plain(QStringLiteral("SAVEPOINT nemosa_proc")) : !db.transaction())
        return db.lastError().text();
    for (const auto& [sql, values] : statements) {
        QSqlQuery q(db);
        q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        if (!q.exec()) {
            const QSqlError e = q.lastError();
            const QString reason = e.databaseText().isEmpty() ? e.text() : e.databaseText();
            if (nested) {
                plain(QStringLiteral("ROLLBACK TO SAVEPOINT nemosa_proc"));
                plain(QStringLiteral("RELEASE SAVEPOINT nemosa_proc"));
            } else {
                db.rollback();
            }
            return reason.isEmpty() ? QStringLiteral("error") : reason;
        }
    }
    if (nested) {
        plain(QStringLiteral("RELEASE SAVEPOINT nemosa_proc"));
        return QString();
    }
    if (!db.commit()) {
        const QString reason = db.lastError().text();
        db.rollback();
        return reason.isEmpty() ? QStringLiteral("commit") : reason;
    }
    return QString();
}

void AnswerWithReason(DataSet& result, const QString& reason) {
    result.SetFields({FieldDef(QStringLiteral("reason"), FieldType::Text, 0)});
    result.Open();
    result.AppendRecord({reason});
}

bool CallWritingProcedure(const QString& name, int slot, const QStringList& names, const QStringList& values,
                          QString* reason) {
    const QList<int> sizes(names.size(), 10);
    if (RequestStoredProc(name, slot, names, values, sizes) <= 0) {
        if (reason)
            *reason = QStringLiteral("request");
        return false;
    }
    DataSet& r = *AdoSets().at(slot);
    const QString why = r.Active() && !r.IsEmpty() ? r.Text(QStringLiteral("reason")) : QStringLiteral("request");
    if (reason)
        *reason = why;
    return why.isEmpty();
}

} // namespace nemosa
