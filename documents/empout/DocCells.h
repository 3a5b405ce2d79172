#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace nemosa {

/// One cell a document writer fills: worksheet row and column (1-based) and the text written with
/// Write_Single. An empty text empties the cell.
struct DocCell {
    int row = 0;
    int col = 0;
    QString text;
    bool operator==(const DocCell& o) const { return row == o.row && col == o.col && text == o.text; }
};
using DocCells = QList<DocCell>;

/// The value of a column of a row (names without regard to case); invalid when the row has none.
QVariant RowValue(const QVariantMap& row, const QString& column);
/// The column as the documents print it (FieldText: empty for NULL, numbers in shortest form).
QString RowText(const QVariantMap& row, const QString& column);
/// The column as a number: 0 when missing, NULL or not a number.
double RowNumber(const QVariantMap& row, const QString& column);
/// The text of the cell the list holds for (row, col) last; empty when it holds none.
QString CellTextOf(const DocCells& cells, int row, int col);

} // namespace nemosa
