#pragma once

#include "common/StringGrid.h"

#include <QString>
#include <QVariantList>

#include <memory>

namespace nemosa {

namespace xlsx {
class Workbook;
class Worksheet;
} // namespace xlsx

/// Reads a workbook (.xlsx) or a comma-separated file (.csv, taken as one worksheet named
/// WorkName). Reads on a reader whose Create failed give empty texts.
class TQZReadExcel {
public:
    TQZReadExcel();
    ~TQZReadExcel();
    TQZReadExcel(const TQZReadExcel&) = delete;
    TQZReadExcel& operator=(const TQZReadExcel&) = delete;

    /// Opens `source`; worksheet `WorkName` serves the single-cell reads and worksheet number
    /// `WorkNo` (from 1) the grid reads. Failures are shown to the user; returns false then.
    bool Create(const QString& WorkName, int WorkNo, const QString& source);
    bool isReady() const { return m_named != nullptr || m_numbered != nullptr; }
    QString SheetNameRe() const { return m_sheetName; }
    int SheetNoRe() const { return m_sheetNo; }

    /// The cell's value as text (numbers in their shortest form, dates as yyyy-mm-dd).
    QString Read_Single(int Row, int Col) const;
    /// Elements 0..LastCol-StartCol hold columns StartCol..LastCol of the row; empty when LastCol < StartCol.
    QVariantList Read_Variant(int Row, int StartCol, int LastCol) const;
    /// The whole used part of the worksheet: grid cell (c - 1, r - 1) receives sheet cell (r, c).
    StringGrid& Read_StringGrid(StringGrid& grid) const;
    /// The same from worksheet row StartRow and column StartCol on; cells keep their positions.
    StringGrid& Read_StringGrid_StartRow(StringGrid& grid, int StartRow, int StartCol) const;

private:
    std::unique_ptr<xlsx::Workbook> m_book;
    xlsx::Worksheet* m_named = nullptr;
    xlsx::Worksheet* m_numbered = nullptr;
    QString m_sheetName;
    int m_sheetNo = 0;
};

} // namespace nemosa
