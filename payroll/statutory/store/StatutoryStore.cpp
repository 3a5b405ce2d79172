/*
 * Reads and writes the dated statutory figures in hx_statutory through the shared GlobalTable data
 * road. Every read runs one select into the Statutory data-set slot and turns its rows into
 * DatedFigure values. The month lookups keep only rows effective on or before the month and pass
 * them to ValuesInForce or FiguresInForce, which pick the values in force. Saves validate the
 * month and value first, then update or insert by the key of figure name and effective month.
 */
#include "payroll/statutory/store/StatutoryStore.h"

#include "common/Errors.h"
#include "data/DataSetSlots.h"
#include "data/Requests.h"
#include "data/SqlText.h"
#include "data/TQZTable.h"
#include "data/SlotNumbers.h"

namespace nemosa::statutory {

namespace {

const QString kColumns = QStringLiteral("select fig_nm, eff_month, fig_value, source, verified from hx_statutory");

QList<DatedFigure> ReadRows(const QString& sql) {
    // The query result lands in the shared slot, so the data set read below is the one this call
    // just opened; a set left inactive means the select failed.
    GlobalTable().IsOpen_Data(slot::Statutory, sql);
    DataSet& ds = *AdoSets().at(slot::Statutory);
    QList<DatedFigure> rows;
    if (!ds.Active())
        throw InputError(QStringLiteral("법정요율을 읽을 수 없습니다."));
    for (int r = 0; r < ds.RecordCount(); ++r) {
        DatedFigure f;
        f.name = ds.TextAt(r, ds.FieldIndex(QStringLiteral("fig_nm")));
        f.month = ds.TextAt(r, ds.FieldIndex(QStringLiteral("eff_month")));
        f.value = ds.TextAt(r, ds.FieldIndex(QStringLiteral("fig_value"))).trimmed();
        f.source = ds.TextAt(r, ds.FieldIndex(QStringLiteral("source")));
        // Only the exact text NO counts as unverified; any other value, empty included, reads as
        // verified.
        f.verified = ds.TextAt(r, ds.FieldIndex(QStringLiteral("verified"))) != QStringLiteral("NO");
        rows << f;
    }
    return rows;
}

} // namespace

QString FigureInForce(const QString& name, const QString& month) {
    // Unlike LoadFiguresInForce, a malformed month gives an empty result instead of throwing.
    if (!IsMonthText(month))
        return QString();
    // eff_month <= month compares fixed-width YYYY-MM texts, which order like the calendar.
    const QList<DatedFigure> rows = ReadRows(kColumns + QStringLiteral(" where fig_nm = ") + SqlQuote(name) +
                                             QStringLiteral(" and eff_month <= ") + SqlQuote(month));
    return ValuesInForce(rows, month).value(name);
}

StatutoryFigures LoadFiguresInForce(const QString& month) {
    if (!IsMonthText(month))
        throw InputError(QStringLiteral("월은 YYYY-MM 형식입니다: ") + month);
    return FiguresInForce(ReadRows(kColumns + QStringLiteral(" where eff_month <= ") + SqlQuote(month)), month);
}

QList<DatedFigure> LoadDatedFigures() {
    return ReadRows(kColumns + QStringLiteral(" order by fig_nm, eff_month"));
}

QString SaveDatedFigure(const DatedFigure& row) {
    if (!IsMonthText(row.month))
        return QStringLiteral("적용월은 YYYY-MM 형식입니다: ") + row.month;
    if (const QString error = CheckFigureValue(row.name, row.value); !error.isEmpty())
        return error;
    const QString key = QStringLiteral(" where fig_nm = ") + SqlQuote(row.name) + QStringLiteral(" and eff_month = ") +
                        SqlQuote(row.month);
    const QString verified = SqlQuote(row.verified ? QStringLiteral("YES") : QStringLiteral("NO"));
    QString sql;
    // Whether a row with the same name and month exists decides between replacing it and adding a
    // new one; inserts start with state_chk 0.
    if (GlobalTable().IsOpen_CodeCheck(slot::StatutoryCheck, QStringLiteral("select fig_nm from hx_statutory") + key))
        sql = QStringLiteral("update hx_statutory set fig_value = %1, source = %2, verified = %3")
                  .arg(SqlQuote(row.value.trimmed()), SqlQuote(row.source), verified) +
              key;
    else
        sql = QStringLiteral("insert into hx_statutory (fig_nm, eff_month, fig_value, source, verified, state_chk) "
                             "values (%1, %2, %3, %4, %5, 0)")
                  .arg(SqlQuote(row.name), SqlQuote(row.month), SqlQuote(row.value.trimmed()), SqlQuote(row.source),
                       verified);
    // RequestExec returning 0 counts as failure. The database's message is preferred, with a
    // generic one when it has none.
    if (RequestExec(sql) == 0)
        return LastExecError().isEmpty() ? QStringLiteral("저장하지 못했습니다.") : LastExecError();
    return QString();
}

} // namespace nemosa::statutory
