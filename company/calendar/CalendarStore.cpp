/*
 * Stores a regenerated calendar month through a registered procedure. ReplaceMonth packs the days
 * as JSON and calls the procedure with the company and the month. The procedure deletes that
 * month's hx_cal rows and inserts the new days as one batch. ReplaceMonth relies on
 * InstallProcedure having registered it under kProcedure. MonthStored checks for existing rows of
 * the month on the same slot.
 */
#include "company/calendar/CalendarStore.h"

#include "common/Logs.h"
#include "data/BatchTransaction.h"
#include "data/SqlText.h"
#include "data/StoredProcedures.h"
#include "data/TQZTable.h"
#include "data/SlotNumbers.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace nemosa {

namespace {

const QString kProcedure = QStringLiteral("nemosa_replace_calendar_month");

// Each day becomes a four-element array in the order cal_cd, cal_week, cal_div, cal_mon, and the
// procedure reads elements 0 to 3 in that same order.
QString DaysJson(const QList<CalendarDay>& days) {
    QJsonArray rows;
    for (const CalendarDay& d : days)
        rows.append(QJsonArray{d.cal_cd, d.cal_week, d.cal_div, d.cal_mon});
    return QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
}

} // namespace

bool CalendarStore::MonthStored(const QString& comp, const QString& month) {
    return GlobalTable().IsOpen_CodeCheck(slot::CalendarWork, QStringLiteral("select cal_cd from hx_cal where comp_cd = ") +
                                                                  SqlQuote(comp) + QStringLiteral(" and cal_mon = ") +
                                                                  SqlQuote(month));
}

void CalendarStore::InstallProcedure() {
    StoredProcedures::Register(kProcedure, [](const ProcedureCall& call, DataSet& result) {
        const QString comp = call.param(QStringLiteral("@fcomp"));
        const QString month = call.param(QStringLiteral("@fmon"));
        QList<BoundStatement> statements{
            {QStringLiteral("delete from hx_cal where comp_cd = ? and cal_mon = ?"), {comp, month}}};
        // Text that is not a JSON array gives an empty list, which leaves only the delete.
        const QJsonArray days = QJsonDocument::fromJson(call.param(QStringLiteral("@fdays")).toUtf8()).array();
        for (const QJsonValue& v : days) {
            const QJsonArray d = v.toArray();
            // A day of another month never goes in with this one.
            if (d.at(3).toString() != month)
                continue;
            // state_chk is always written as 0, and cal_mon is the requested month.
            statements.append({QStringLiteral("insert into hx_cal (comp_cd, cal_cd, cal_week, cal_div, cal_mon, "
                                              "state_chk) values (?, ?, ?, ?, ?, 0)"),
                               {comp, d.at(0).toString(), d.at(1).toString(), d.at(2).toString(), month}});
        }
        // An empty reason is taken as success. Any other text is logged with the procedure,
        // company and month and handed back in the result.
        const QString reason = BatchTransaction::RunAll(call.db, *call.dialect, statements);
        if (!reason.isEmpty())
            WriteErrorLog(reason + u'=' + kProcedure + u' ' + comp + u' ' + month);
        AnswerWithReason(result, reason);
    });
}

QString CalendarStore::ReplaceMonth(const QString& comp, const QString& month, const QList<CalendarDay>& days) {
    QString reason;
    if (CallWritingProcedure(kProcedure, slot::CalendarWork,
                             {QStringLiteral("@fcomp"), QStringLiteral("@fmon"), QStringLiteral("@fdays")},
                             {comp, month, DaysJson(days)}, &reason))
        return QString();
    return reason;
}

} // namespace nemosa
