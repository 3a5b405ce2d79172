/*
 * Reads values from an employee row map by column name and finds the text a cell list holds for a
 * position. RowValue tries the exact name first, then scans for a case-insensitive match. RowText
 * and RowNumber both go through it.
 */
#include "documents/empout/DocCells.h"

#include "common/NumberFormat.h"
#include "documents/RowSource.h"

namespace nemosa {

QVariant RowValue(const QVariantMap& row, const QString& column) {
    const auto exact = row.constFind(column);
    if (exact != row.constEnd())
        return exact.value();
    // Linear fallback. With several keys differing only in case, the first in the map's sorted key
    // order wins.
    for (auto it = row.constBegin(); it != row.constEnd(); ++it)
        if (it.key().compare(column, Qt::CaseInsensitive) == 0)
            return it.value();
    return QVariant();
}

QString RowText(const QVariantMap& row, const QString& column) {
    return FieldText(RowValue(row, column));
}

double RowNumber(const QVariantMap& row, const QString& column) {
    const QVariant v = RowValue(row, column);
    if (!v.isValid() || v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const double x = ParseNumberText(v.toString(), &ok);
        return ok ? x : 0;
    }
    return v.toDouble();
}

QString CellTextOf(const DocCells& cells, int row, int col) {
    // Scanning from the back makes the last cell appended for a position win over earlier ones.
    for (auto it = cells.crbegin(); it != cells.crend(); ++it)
        if (it->row == row && it->col == col)
            return it->text;
    return QString();
}

} // namespace nemosa
