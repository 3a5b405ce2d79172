#pragma once

#include "common/StringGrid.h"

#include <QString>

// Reading cells of a string grid by the 1-based column numbers the windows use.
namespace nemosa {

/// The trimmed text of column col - 1 in the given row (empty outside the grid or for a grid
/// without columns).
QString GridCellText(int row, const StringGrid& grid, int col);

/// The same cell as a number when it starts with a digit, else 0. A cell that starts with a digit
/// but is no number throws InputError like TextToFloat.
double GridCellToFloat(int row, const StringGrid& grid, int col);

} // namespace nemosa
