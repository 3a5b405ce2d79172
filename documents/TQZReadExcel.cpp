/*
 * Loads a .xlsx workbook, or a .csv file turned into a one-sheet workbook, and keeps two of its
 * sheets: one found by name for single-cell reads and one by 1-based number for grid reads. Both
 * pointers live only as long as m_book, which owns the workbook. Create clears them first and
 * keeps them only on success, so reads after a failed Create give empty texts.
 */
#include "documents/TQZReadExcel.h"

#include "common/MessageService.h"
#include "documents/CsvReader.h"
#include "documents/workbook/ReadLimits.h"
#include "documents/workbook/Workbook.h"

#include <QFileInfo>

namespace nemosa {

namespace {

void Warn(const QString& text) {
    MessageRequest r;
    r.text = text;
    r.kind = MsgKind::Warning;
    Messages().ask(r);
}

} // namespace

TQZReadExcel::TQZReadExcel() = default;
TQZReadExcel::~TQZReadExcel() = default;

bool TQZReadExcel::Create(const QString& WorkName, int WorkNo, const QString& source) {
    m_book.reset();
    m_named = m_numbered = nullptr;
    m_sheetName = WorkName;
    m_sheetNo = WorkNo;
    auto book = std::make_unique<xlsx::Workbook>();
    if (QFileInfo(source).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0) {
        CsvReader csv;
        if (!csv.readFile(source)) {
            Warn(csv.error());
            return false;
        }
        book->createBlank({WorkName});
        xlsx::Worksheet* ws = book->sheetAt(0);
        // CSV fields are 0-based and sheet cells 1-based, so field [0][0] lands in A1; empty
        // fields are skipped and create no cells.
        for (int r = 0; r < csv.rows().size(); ++r)
            for (int c = 0; c < csv.rows()[r].size(); ++c)
                if (!csv.rows()[r][c].isEmpty())
                    ws->setText(r + 1, c + 1, csv.rows()[r][c]);
    } else if (!book->open(source)) {
        Warn(QStringLiteral("엑셀 파일을 읽을 수 없습니다: %1\n%2").arg(source, book->error()));
        return false;
    }
    // A grid is made of the whole used part of a sheet: one cell far out would ask for billions.
    for (int i = 0; i < int(book->sheetNames().size()); ++i) {
        const xlsx::CellRange used = book->sheetAt(i)->usedRange();
        // This is checked for every sheet, not only for the two that are read.
        if (used.valid() && (used.bottom > xlsx::kMaxReadRows || used.right > xlsx::kMaxReadColumns)) {
            Warn(QStringLiteral("엑셀 파일의 \"%1\" 시트가 너무 큽니다: %2행 %3열까지 쓰여 있습니다 (최대 %4행, %5열).\n%6")
                     .arg(book->sheetAt(i)->name())
                     .arg(used.bottom)
                     .arg(used.right)
                     .arg(xlsx::kMaxReadRows)
                     .arg(xlsx::kMaxReadColumns)
                     .arg(source));
            return false;
        }
    }
    m_named = book->sheet(WorkName);
    // If sheetAt yields null here, single-cell reads still work and the grid reads give an empty
    // grid.
    m_numbered = book->sheetAt(WorkNo - 1);
    if (!m_named) {
        Warn(QStringLiteral("엑셀 파일에 \"%1\" 시트가 없습니다: %2").arg(WorkName, source));
        m_numbered = nullptr;
        return false;
    }
    m_book = std::move(book);
    return true;
}

QString TQZReadExcel::Read_Single(int Row, int Col) const {
    return m_named ? m_named->text(Row, Col) : QString();
}

QVariantList TQZReadExcel::Read_Variant(int Row, int StartCol, int LastCol) const {
    QVariantList out;
    for (int c = StartCol; c <= LastCol; ++c)
        out.append(Read_Single(Row, c));
    return out;
}

StringGrid& TQZReadExcel::Read_StringGrid(StringGrid& grid) const {
    return Read_StringGrid_StartRow(grid, 1, 1);
}

StringGrid& TQZReadExcel::Read_StringGrid_StartRow(StringGrid& grid, int StartRow, int StartCol) const {
    // The used part is counted up to its last row and column, so a sheet whose data does not start
    // in A1 is still read to its end.
    const xlsx::CellRange used = m_numbered ? m_numbered->usedRange() : xlsx::CellRange{};
    // Sizes come from the last used row and column, not from the range's extent: a used range
    // C5:E9 gives a grid of 6 columns and 10 rows, so sheet cell (r, c) fits at (c - 1, r - 1).
    const int rows = used.valid() ? used.bottom : 0;
    const int cols = used.valid() ? used.right : 0;
    grid.resize(cols + 1, rows + 1);
    if (!m_numbered)
        return grid;
    // Starts below 1 count as 1; cells before the start keep whatever resize left in them.
    for (int r = qMax(1, StartRow); r <= rows; ++r)
        for (int c = qMax(1, StartCol); c <= cols; ++c)
            grid.setCell(c - 1, r - 1, m_numbered->text(r, c));
    return grid;
}

} // namespace nemosa
