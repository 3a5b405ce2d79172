/*
 * Keeps a process-wide table of built-in procedures, keyed by the trimmed, lower-cased name. Runs
 * lists of bound statements inside one transaction, which may nest. Builds the one-row reason
 * answer of writing procedures, which CallWritingProcedure reads back from a request slot.
 */
#include "data/StoredProcedures.h"

#include "data/DataSetSlots.h"
#include "data/NestedTransaction.h"
#include "data/Requests.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace nemosa {

namespace {
// A function-local static, so the table exists before the first Register whatever the order of
// static start-up.
QHash<QString, StoredProcedures::Procedure>& Registry() {
    static QHash<QString, StoredProcedures::Procedure> r;
    return r;
}
// Example: " @FComp " becomes "fcomp", so param("fcomp") finds a parameter sent as "@FComp".
QString Bare(const QString& n) {
    QString s = n.trimmed().toLower();
    if (s.startsWith(u'@'))
        s.remove(0, 1);
    return s;
}
} // namespace

// When a name is sent twice, the first matching parameter wins.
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

// Values bind by position in list order. The first failing statement rolls back the whole list and
// returns the database's text, else the driver's, else "error". An empty result means every
// statement was committed.
QString RunInTransaction(QSqlDatabase db, const QList<QPair<QString, QVariantList>>& statements) {
    // Inside a batch or a scoped request this nests under a savepoint.
    NestedTransaction transaction(db);
    if (!transaction.IsOpen())
        return transaction.Error();
    for (const auto& [sql, values] : statements) {
        QSqlQuery q(db);
        q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        if (!q.exec()) {
            const QSqlError e = q.lastError();
            const QString reason = e.databaseText().isEmpty() ? e.text() : e.databaseText();
            transaction.Rollback();
            return reason.isEmpty() ? QStringLiteral("error") : reason;
        }
    }
    return transaction.Commit() ? QString() : transaction.Error();
}

void AnswerWithReason(DataSet& result, const QString& reason) {
    result.SetFields({FieldDef(QStringLiteral("reason"), FieldType::Text, 0)});
    result.Open();
    result.AppendRecord({reason});
}

bool CallWritingProcedure(const QString& name, int slot, const QStringList& names, const QStringList& values,
                          QString* reason) {
    // Every parameter is sent with size 10.
    const QList<int> sizes(names.size(), 10);
    if (RequestStoredProc(name, slot, names, values, sizes) <= 0) {
        if (reason)
            *reason = QStringLiteral("request");
        return false;
    }
    DataSet& r = *AdoSets().at(slot);
    // An inactive or empty result slot counts as a failed request. Otherwise the reason column
    // decides, and an empty reason means success.
    const QString why = r.Active() && !r.IsEmpty() ? r.Text(QStringLiteral("reason")) : QStringLiteral("request");
    if (reason)
        *reason = why;
    return why.isEmpty();
}

} // namespace nemosa
