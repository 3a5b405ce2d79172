#pragma once

#include <QString>

namespace nemosa::xlsx {

/// Largest row and column numbers of a worksheet.
constexpr int MaxRow = 1048576;
constexpr int MaxColumn = 16384;

/// Column number (1 = A) of a column-letter text ("A", "AB"); 0 when the text is not one.
int ColumnNumber(const QString& letters);
/// Column-letter text of a column number (1 = A, 27 = AA); empty outside 1..MaxColumn.
QString ColumnLetters(int column);

/// One cell position, 1-based.
struct CellPos {
    int row = 0;
    int col = 0;
    bool valid() const { return row >= 1 && col >= 1 && row <= MaxRow && col <= MaxColumn; }
    bool operator==(const CellPos&) const = default;
};

/// A rectangle of cells, corners included.
struct CellRange {
    int top = 0, left = 0, bottom = 0, right = 0;
    bool valid() const { return top >= 1 && left >= 1 && bottom >= top && right >= left && bottom <= MaxRow && right <= MaxColumn; }
    bool contains(int row, int col) const { return row >= top && row <= bottom && col >= left && col <= right; }
    bool intersects(const CellRange& o) const {
        return !(o.right < left || o.left > right || o.bottom < top || o.top > bottom);
    }
    int rows() const { return bottom - top + 1; }
    int cols() const { return right - left + 1; }
    bool operator==(const CellRange&) const = default;
};

/// "E16" -> (16, 5); "$E$16" is accepted too. Invalid position when the text is not an address.
CellPos ParseCell(const QString& address);
/// "A1:C3" or a single "B2"; invalid range when the text is neither.
CellRange ParseRange(const QString& text);
QString CellAddress(int row, int col);
QString RangeAddress(const CellRange& range);

} // namespace nemosa::xlsx
