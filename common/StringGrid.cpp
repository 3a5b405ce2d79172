/*
 * Keeps texts as rows of equal length, growing the grid on writes outside it and answering reads
 * outside it with an empty text.
 */
#include "common/StringGrid.h"

namespace nemosa {

void StringGrid::resize(int columns, int rows) {
    m_columns = qMax(0, columns);
    // Every row, old or new, is resized to the column count so rows stay equally long; shrinking
    // drops cells.
    m_cells.resize(qMax(0, rows));
    for (auto& r : m_cells)
        r.resize(m_columns);
}

QString StringGrid::cell(int column, int row) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_columns)
        return QString();
    return m_cells[row][column];
}

void StringGrid::setCell(int column, int row, const QString& text) {
    if (column < 0 || row < 0)
        return;
    if (column >= m_columns || row >= rowCount())
        resize(qMax(m_columns, column + 1), qMax(rowCount(), row + 1));
    m_cells[row][column] = text;
}

QStringList StringGrid::row(int row) const {
    return row >= 0 && row < rowCount() ? m_cells[row] : QStringList();
}

} // namespace nemosa
