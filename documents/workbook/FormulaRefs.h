#pragma once

#include <QString>

namespace nemosa::xlsx {

/// Rows inserted (count > 0, at atRow, existing rows move down) or deleted (count < 0, rows atRow ..
/// atRow - count - 1, rows below move up) over the columns firstCol..lastCol of one worksheet.
struct RowShift {
    int atRow = 1;
    int count = 0;
    int firstCol = 1;
    int lastCol = 16384;
};

/// Adjusts the cell references of a formula (no leading "=") after rows moved on worksheet
/// `movedSheet`, the way a spreadsheet program does: references below the change follow their cells,
/// ranges grow or shrink, references to deleted cells become #REF!. References without a sheet name
/// belong to `formulaSheet`. Text inside string literals is never touched.
QString ShiftFormulaRows(const QString& formula, const RowShift& shift, const QString& movedSheet,
                         const QString& formulaSheet);

/// The formula as it reads after copying its cell dRow rows down and dCol columns right: relative
/// references move, references with "$" stay.
QString TranslateFormula(const QString& formula, int dRow, int dCol);

} // namespace nemosa::xlsx
