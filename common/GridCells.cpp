/*
 * Reads grid cells by 1-based column number: column 1 is grid column 0, trimmed. It converts a
 * cell to a number only when IsNumLead reports 1, and gives 0 otherwise.
 */
#include "common/GridCells.h"

#include "common/NumberText.h"

namespace nemosa {

QString GridCellText(int row, const StringGrid& grid, int col) {
    return grid.cell(col - 1, row).trimmed();
}

double GridCellToFloat(int row, const StringGrid& grid, int col) {
    const QString text = GridCellText(row, grid, col);
    return IsNumLead(text) == 1 ? TextToFloat(text) : 0.0;
}

} // namespace nemosa
