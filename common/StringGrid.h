#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace nemosa {

/// A plain grid of texts addressed by (column, row), both from 0, as the string grids of the
/// windows and the workbook reader use it. Growing the grid keeps what is already there.
class StringGrid {
public:
    StringGrid() = default;
    StringGrid(int columns, int rows) { resize(columns, rows); }

    int columnCount() const { return m_columns; }
    int rowCount() const { return int(m_cells.size()); }
    void resize(int columns, int rows);

    /// Empty text outside the grid.
    QString cell(int column, int row) const;
    /// Grows the grid when (column, row) lies outside it.
    void setCell(int column, int row, const QString& text);

    QStringList row(int row) const;
    void clear() {
        m_cells.clear();
        m_columns = 0;
    }

private:
    int m_columns = 0;
    QList<QStringList> m_cells; // rows of m_columns texts
};

} // namespace nemosa
