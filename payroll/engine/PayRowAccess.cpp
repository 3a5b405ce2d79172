/*
 * Reads and writes pay-row columns whatever the case of their keys. A lowercase key is read
 * directly, while a key in another case is copied into a one-column row under its lowercase name
 * before the wage helpers read it. Writes reuse an existing key of any case.
 */
#include "payroll/engine/PayRowAccess.h"

#include "common/NumberFormat.h"
#include "employees/WageRows.h"

namespace nemosa::pay {

QString Slot(const QString& prefix, int n) {
    // Pads single digits with a zero, so ("isbo", 9) becomes "isbo09".
    return prefix + (n < 10 ? QStringLiteral("0") : QString()) + QString::number(n);
}

namespace {

// Rows reach the pay calculation with names in any case (requests, callers); the wage helpers read
// folded names. A name found only in another case is read through a one-column folded row.
QMap<QString, QVariant>::const_iterator FindAnyCase(const QVariantMap& row, const QString& column) {
    // Returns the first case-insensitive match in the map's key order, or cend.
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        if (it.key().compare(column, Qt::CaseInsensitive) == 0)
            return it;
    return row.cend();
}

QVariantMap OneFoldedColumn(const QVariantMap& row, const QString& column) {
    const auto it = FindAnyCase(row, column);
    // With no match, the helper is given an empty row to read.
    return it == row.cend() ? QVariantMap() : QVariantMap{{column.toLower(), it.value()}};
}

} // namespace

double Num(const QVariantMap& row, const QString& column) {
    // Fast path when the row already holds the lowercase name.
    if (row.contains(column.toLower()))
        return wage::ColumnNumber(row, column, column);
    return wage::ColumnNumber(OneFoldedColumn(row, column), column, column);
}

QString Text(const QVariantMap& row, const QString& column) {
    if (row.contains(column.toLower()))
        return wage::ColumnText(row, column);
    return wage::ColumnText(OneFoldedColumn(row, column), column);
}

bool Yes(const QVariantMap& row, const QString& column) {
    return Text(row, column).trimmed().compare(QStringLiteral("YES"), Qt::CaseInsensitive) == 0;
}

void Set(QVariantMap& row, const QString& column, const QVariant& value) {
    // A key in another case is overwritten under its own spelling, so no column appears twice.
    // Only an absent column goes through wage::SetColumn.
    if (auto it = row.find(column); it != row.end()) {
        it.value() = value;
        return;
    }
    if (const auto other = FindAnyCase(row, column); other != row.cend()) {
        row[other.key()] = value;
        return;
    }
    wage::SetColumn(row, column, value);
}

QString Won(double v) {
    // Thousands separators and at most two decimals.
    return FormatFloat(QStringLiteral("#,##0.##"), v);
}

} // namespace nemosa::pay
