/*
 * Replaces one month's pay rows of one kind through a registered stored procedure. ReplacePayMonth
 * packs each row as a JSON array in hx_pay's declared column order, sends the key and the rows
 * through RequestStoredProc into slot PayWork, and returns the answer's "reason" text. On the
 * serving side, InstallPayProcedures registers a handler that runs Replace under
 * BatchTransaction::RunAll: it deletes the key's rows, then inserts each array, and stops at the
 * first failure. Values are matched to columns by position only, so both sides depend on the same
 * column list from schema::FindTable("hx_pay"). An empty reason means success.
 */
#include "payroll/slots/PayMonthStore.h"

#include "common/Logs.h"
#include "data/BatchTransaction.h"
#include "data/DataSet.h"
#include "data/DataSetSlots.h"
#include "data/Requests.h"
#include "data/StoredProcedures.h"
#include "data/SqlDialect.h"
#include "data/schema/Schema.h"
#include "data/SlotNumbers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>

namespace nemosa::pay {

namespace {

// Falls back to the text "error", so a failing statement never yields the empty text that callers
// read as success.
QString Reason(const QSqlError& e) {
    const QString r = BatchTransaction::ErrorText(e);
    return r.isEmpty() ? QStringLiteral("error") : r;
}

// The statements of one replacement; the caller owns the transaction.
QString Replace(QSqlDatabase db, const ProcedureCall& call) {
    // The four key values are taken in the order of the delete's four placeholders: company, year,
    // month, kind.
    const QVariantList key{call.param(QStringLiteral("@fcomp")), call.param(QStringLiteral("@fye")),
                           call.param(QStringLiteral("@fmon")), call.param(QStringLiteral("@fdiv"))};
    QSqlQuery del(db);
    del.prepare(QStringLiteral("delete from hx_pay where comp_cd = ? and ye = ? and mon = ? and div = ?"));
    for (const QVariant& v : key)
        del.addBindValue(v);
    // A failed delete returns before any insert is tried.
    if (!del.exec())
        return Reason(del.lastError());

    // Text that does not parse as a JSON array gives an empty array, so only the delete takes
    // effect.
    const QJsonArray rows = QJsonDocument::fromJson(call.param(QStringLiteral("@frows")).toUtf8()).array();
    const schema::TableDef* table = schema::FindTable(QStringLiteral("hx_pay"));
    // One placeholder per declared column, e.g. "insert into hx_pay (a, b, c) values (?, ?, ?)".
    QStringList names, marks;
    for (const auto& c : table->columns) {
        names << c.name;
        marks << QStringLiteral("?");
    }
    QSqlQuery insert(db);
    if (!insert.prepare(QStringLiteral("insert into hx_pay (%1) values (%2)")
                            .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")))))
        return Reason(insert.lastError());
    // Each row is an array of values in the declared column order (see ReplacePayMonth).
    for (const QJsonValue& value : rows) {
        const QJsonArray row = value.toArray();
        // Values are bound by position. A row shorter than the column list yields undefined
        // values, which bind as a null text or as 0.0.
        for (int i = 0; i < table->columns.size(); ++i) {
            const auto& c = table->columns[i];
            const QJsonValue v = row.at(i);
            // state_chk is stored as 0 whatever the row carries.
            if (c.name == QStringLiteral("state_chk"))
                insert.bindValue(i, 0);
            else if (c.type == schema::ColumnType::Text)
                insert.bindValue(i, v.isUndefined() || v.isNull() ? QVariant(QMetaType(QMetaType::QString))
                                                                  : QVariant(v.toVariant().toString()));
            else
                insert.bindValue(i, v.isUndefined() || v.isNull() ? QVariant(0.0) : QVariant(v.toDouble()));
        }
        // The reason names the failing row by its second value. Earlier inserts exist only inside
        // the transaction that RunAll owns.
        if (!insert.exec())
            return Reason(insert.lastError()) + QStringLiteral(" (") + row.at(1).toString() + u')';
    }
    return QString();
}

} // namespace

// Registration and request both take the name from here, so the two cannot drift apart.
QString ReplacePayMonthProcedureName() {
    return QStringLiteral("SP_pay_month_replace");
}

void InstallPayProcedures() {
    // A non-empty reason is logged as "reason=SP_pay_month_replace". The reason, empty or not, is
    // then written into the answer dataset that ReplacePayMonth reads.
    StoredProcedures::Register(ReplacePayMonthProcedureName(), [](const ProcedureCall& call, DataSet& result) {
        const QString reason =
            BatchTransaction::RunAll(call.db, *call.dialect, [&call] { return Replace(call.db, call); });
        if (!reason.isEmpty())
            WriteErrorLog(reason + QStringLiteral("=") + ReplacePayMonthProcedureName());
        AnswerWithReason(result, reason);
    });
}

// A column missing from a row map gives an invalid QVariant. fromVariant turns it into JSON null,
// and the procedure stores that as a null text or 0.0.
QString ReplacePayMonth(const PayMonthKey& key, const QList<QVariantMap>& rows) {
    // Rows travel as arrays in the declared column order of hx_pay: far cheaper than objects.
    const schema::TableDef* table = schema::FindTable(QStringLiteral("hx_pay"));
    QJsonArray array;
    for (const QVariantMap& row : rows) {
        QJsonArray values;
        for (const auto& c : table->columns)
            values.append(QJsonValue::fromVariant(row.value(c.name)));
        array.append(values);
    }
    const QString json = QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
    const QStringList names{QStringLiteral("@fcomp"), QStringLiteral("@fye"), QStringLiteral("@fmon"),
                            QStringLiteral("@fdiv"), QStringLiteral("@frows")};
    const QStringList values{key.comp, key.ye, key.mon, key.div, json};
    // Each of the five parameters is declared with 10. A result of zero or less is taken as a
    // failed request.
    if (RequestStoredProc(ReplacePayMonthProcedureName(), slot::PayWork, names, values, QList<int>(names.size(), 10)) <= 0)
        return QStringLiteral("급여 자료를 저장하지 못했습니다.");
    DataSet& r = *AdoSets().at(slot::PayWork);
    // An inactive or empty answer is reported with the same message as a failed request.
    if (!r.Active() || r.IsEmpty())
        return QStringLiteral("급여 자료를 저장하지 못했습니다.");
    // The handler's reason: empty when the rows were stored.
    return r.Text(QStringLiteral("reason"));
}

} // namespace nemosa::pay
