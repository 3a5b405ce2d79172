#pragma once

#include "documents/RowSource.h"

#include <QString>
#include <QVariantList>

#include <memory>

namespace nemosa {

namespace xlsx {
class Workbook;
class Worksheet;
} // namespace xlsx

/// Program-wide row cursor of the grid-oriented writes; the caller sets it before the call.
extern int ExcelRowCursor;

/// Fills a copy of a workbook template. Create makes the copy in the company's output folder and
/// opens it; the write operations change the copy in memory; WriteActive saves it and opens it
/// with the desktop's spreadsheet program. A writer destroyed without WriteActive leaves the copy as
/// the template was.
///
/// Writes on a writer whose Create failed, to a cell outside the worksheet or with a malformed
/// address raise InputError with a Korean text; the document command shows it and stops.
class TQZWriteExcel {
public:
    TQZWriteExcel();
    ~TQZWriteExcel();
    TQZWriteExcel(const TQZWriteExcel&) = delete;
    TQZWriteExcel& operator=(const TQZWriteExcel&) = delete;

    /// Copies `source` to OutputDataFolder + base name + "_" + `name` + ".xlsx" (an old copy of that
    /// name is replaced) and opens worksheet `WorkName` of the copy. Failures are shown to the user;
    /// the writer then stays unusable (isReady() false).
    void Create(const QString& WorkName, int WorkNo, const QString& source, const QString& name);
    bool isReady() const;
    /// The filled copy's path (empty before Create).
    QString targetPath() const { return m_target; }
    QString SheetNameWr() const { return m_sheetName; }
    int SheetNoWr() const { return m_sheetNo; }

    /// Sets the cell as a spreadsheet program takes a typed text: a plain number (also with
    /// thousands commas) becomes a number, a leading "'" keeps the rest as text, an empty text
    /// empties the cell, anything else is text. pSize has no effect.
    void Write_Single(int Row, int Col, const QString& pValue, int pSize = 11);
    /// Sets the formula of every cell of the range; relative references follow each cell as when a
    /// formula is entered into a selection. A text without "=" is written as a value.
    void Write_Formula(const QString& FromCopyRow, const QString& ToCopyRow, const QString& ForStr);
    void Write_CopyInsert(int FromCopyRow, int ToCopyRow, int FromInsertRow, int ToInsertRow);
    void Row_Delete(int FRow1, int FRow2, const QString& FCol1, const QString& FCol2);
    void Write_Merge(int FRow1, int FRow2, const QString& FCol1, const QString& FCol2);
    /// Merges the range and aligns it centred when xlDiv is exactly "Center", else left.
    void Write_Allign(int FRow1, int FRow2, const QString& FCol1, const QString& FCol2, const QString& xlDiv);
    void Write_Single_Append(int Row, int Col, const QString& pValue, int pSize);
    void Write_Single_AppendN(int FRow, int SRow, int FCol, int SCol);
    /// Selects the block and cuts it; Write_paste moves it to the current selection.
    void Write_Select(int FRow, int SRow, int FCol, int SCol);
    void Write_paste(int FRow, int SRow, int FCol, int SCol);
    /// "A".."Z" for 1..26, "QQ" for every other value.
    static QString Calc_IntToStr(int aInt);
    void Write_Variant(const QVariantList& TitleVar, int Row);
    void Write_DataSet(const RowSource& DataSet, const QVariantList& TitleVar, const QVariantList& ValueVar,
                       const QVariantList& ColVar);
    void Write_Grid(const GridSource& Grid, bool PaintTitle);
    /// Saves the filled copy and opens it for the user. False (with a message) when it could not be
    /// saved; nothing is opened then.
    bool WriteActive();

    /// The text of a cell of the filled worksheet (for writers that read back what they wrote).
    QString cellText(int Row, int Col) const;
    /// Direct access for tests and writers that need more than the operations above.
    xlsx::Worksheet* sheet() const { return m_sheet; }

private:
    xlsx::Worksheet& ready() const;
    void checkCell(int row, int col) const;
    int columnOf(const QString& letters) const;
    void writeValue(int row, int col, const QString& value);

    std::unique_ptr<xlsx::Workbook> m_book;
    xlsx::Worksheet* m_sheet = nullptr;
    QString m_sheetName;
    int m_sheetNo = 0;
    QString m_target;
    int m_selTop = 0, m_selLeft = 0, m_selBottom = 0, m_selRight = 0;
    bool m_haveCut = false;
    int m_cutTop = 0, m_cutLeft = 0, m_cutBottom = 0, m_cutRight = 0;
};

/// Base name of a template path: the part after "출력자료" and its separator without the extension,
/// or the file's own base name when the path has no "출력자료".
QString TemplateBaseName(const QString& source);
/// A text made safe as part of a file name (separators and reserved characters become "_").
QString SafeFileNamePart(const QString& text);

} // namespace nemosa
