#pragma once

#include "documents/workbook/CellRef.h"
#include "documents/workbook/FormulaRefs.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <map>
#include <memory>

namespace nemosa::xlsx {

class Workbook;

/// One cell as stored: its value (a number, a text, a truth value or an error), an optional
/// formula and its cell format.
struct Cell {
    enum class Kind { Blank,
                      Number,
                      Text,
                      Bool,
                      Error };
    Kind kind = Kind::Blank;
    double number = 0;
    QString text;           ///< text, or the error text
    int sharedIndex = -1;   ///< index in the shared-string table while the text is unchanged
    int style = -1;         ///< cell format index, -1 when the cell carries none
    QString formula;        ///< without the leading "="; empty when none
    QByteArray formulaType; ///< "array" for array formulas, else empty
    QString formulaRange;   ///< the range of an array formula
};

/// One row: its cells by column and its own attributes (height, format, hidden, ...).
struct SheetRow {
    std::map<int, Cell> cells;
    QList<QPair<QByteArray, QByteArray>> attributes; ///< in stored order, without r and spans
    QByteArray attribute(const char* name) const;
    void setAttribute(const char* name, const QByteArray& value);
};

/// One worksheet of a workbook held in memory. Rows and columns are 1-based.
class Worksheet {
public:
    Worksheet(Workbook* book, const QString& name, const QString& part);
    ~Worksheet();

    QString name() const { return m_name; }
    QString partName() const { return m_part; }

    bool load(const QByteArray& xml, QString* error);
    QByteArray save() const;

    // ---- cells
    const Cell* cell(int row, int col) const;
    /// The value as the spreadsheet program shows it in text form: numbers in their shortest
    /// decimal form, numbers under a date format as "yyyy-mm-dd", truth values as TRUE/FALSE.
    QString text(int row, int col) const;
    void setText(int row, int col, const QString& text);
    void setNumber(int row, int col, double value);
    /// Sets a formula (with or without the leading "="); the value is computed when the workbook opens.
    void setFormula(int row, int col, const QString& formula);
    /// Removes the value and formula; the format stays.
    void clearValue(int row, int col);
    /// The cell format in effect: the cell's own, else its row's, else its column's, else 0.
    int effectiveStyle(int row, int col) const;
    void setStyle(int row, int col, int style);

    // ---- rows, columns, merged ranges
    const std::map<int, SheetRow>& rows() const { return m_rows; }
    double rowHeight(int row) const; ///< 0 when the row has the default height
    void setRowHeight(int row, double height);
    void setColumnWidth(int firstCol, int lastCol, double width);
    /// A4 paper, landscape or portrait, printed one page wide.
    void setPageSetup(bool landscape, bool fitWidth);
    const QList<CellRange>& merges() const { return m_merges; }
    /// Merges the range: the top-left value stays, the other values are cleared, overlapping
    /// merged ranges are replaced.
    void merge(const CellRange& range);
    /// Bounding box of the cells that hold a value or a formula (invalid range when none).
    CellRange usedRange() const;

    // ---- moving cells (references and merged ranges on the sheet follow)
    /// Inserts `count` blank rows of cells at `atRow` over the columns firstCol..lastCol; cells below
    /// move down. When no cell outside those columns would have to stay, whole rows move (with
    /// their heights and formats).
    void insertCells(int atRow, int count, int firstCol, int lastCol);
    /// Deletes the cells of the rectangle; cells below it (same columns) move up. Whole rows move
    /// under the same rule as insertCells.
    void deleteCells(const CellRange& range);
    /// Copies whole rows fromRow..toRow and inserts the copies at atRow (existing rows move down):
    /// values, formulas (relative references follow), formats, heights and merged ranges.
    void copyInsertRows(int fromRow, int toRow, int atRow);
    /// Moves the cells of `from` so that its top-left corner lands on `to` (cut and paste).
    void moveBlock(const CellRange& from, const CellPos& to);

    /// Called by the workbook when rows move on any of its sheets.
    void adjustFormulas(const RowShift& shift, const QString& movedSheet);

private:
    Cell& cellRef(int row, int col);
    SheetRow& rowRef(int row);
    void applyShift(const RowShift& shift, bool wholeRows);
    bool onlyInside(int fromRow, int firstCol, int lastCol) const;

    Workbook* m_book;
    QString m_name;
    QString m_part;
    std::map<int, SheetRow> m_rows;
    QList<CellRange> m_merges;
    struct Xml;
    std::unique_ptr<Xml> m_xml;
};

} // namespace nemosa::xlsx
