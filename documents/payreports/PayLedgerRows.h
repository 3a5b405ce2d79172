#pragma once

#include <QString>
#include <QStringList>

namespace nemosa {

class DataSet;

/// The pay rows of a month joined with the register fields the reports print. An empty pay type or
/// "전체" takes every employee; "월급제" or "시급제" only those of that pay type.
QString LedgerRowsSql(const QString& comp, const QString& year, const QString& month, const QString& kind,
                      const QString& payType = QString());
/// The pay rows of a month alone (the transfer list).
QString PayRowsSql(const QString& comp, const QString& year, const QString& month, const QString& kind);
/// select * of one company's row of a table ("hx_comp", "hx_payitem", "hx_emp").
QString CompanyRowsSql(const QString& table, const QString& comp);

/// The row check of every row: one message per row whose stored totals differ from its slots.
QStringList CheckLedgerRows(const DataSet& rows);
/// Codes of the rows whose print mark is not exactly "Yes", each followed by ",".
QString NotMarkedForPrint(const DataSet& rows);
/// Sets the print mark of every row to "Yes" or "no", posting each row in the loaded rows.
void MarkAllForPrint(DataSet& rows, bool marked);

} // namespace nemosa
