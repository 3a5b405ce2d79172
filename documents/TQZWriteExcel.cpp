/*
 * Fills a copy of a workbook template in memory. Create copies the template to the output folder
 * under a name built from the template path and the caller's name, opens the copy and keeps its
 * named worksheet; WriteActive saves the copy and opens it. Every write first passes ready or
 * checkCell, which throw InputError for an unusable writer or an off-sheet cell, and text values
 * go through writeValue, which takes them as typed input. Dataset and grid writes read and advance
 * the shared ExcelRowCursor, while Write_Select, Write_Allign and Write_paste share the selection
 * and cut fields.
 */
#include "documents/TQZWriteExcel.h"

#include "common/Errors.h"
#include "common/Launcher.h"
#include "common/MessageService.h"
#include "common/Session.h"
#include "documents/workbook/Workbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <functional>

namespace nemosa {

// There is one cursor for the whole program: consecutive Write_DataSet and Write_Grid calls, on
// any writer, place their blocks one below another.
int ExcelRowCursor = 0;

namespace {

const QString& NotReadyText() {
    static const QString t = QStringLiteral("엑셀 문서를 열지 못해 작성을 중단합니다.");
    return t;
}

/// A plain decimal number as typed: optional minus, digits (with correct thousands commas or none,
/// no leading zero), optional decimals. "0001", "09:00" and "2024-01-01" stay texts.
bool ParsePlainNumber(const QString& text, double* value, bool* grouped) {
    // "1,234.5" and "-.5" match; "1,23", "12,3456" and "0001" do not, because each group needs
    // exactly three digits and a leading zero must stand alone.
    static const QRegularExpression re(QStringLiteral(
        "^-?(?:(0|[1-9][0-9]*|[1-9][0-9]{0,2}(?:,[0-9]{3})+)(\\.[0-9]+)?|\\.[0-9]+)$"));
    if (!re.match(text).hasMatch())
        return false;
    *grouped = text.contains(QLatin1Char(','));
    QString plain = text;
    plain.remove(QLatin1Char(','));
    bool ok = false;
    *value = plain.toDouble(&ok);
    return ok;
}

} // namespace

QString TemplateBaseName(const QString& source) {
    const QString marker = QStringLiteral("출력자료");
    // Example: "C:/d/출력자료/a/b.xlsx" leaves "a/b.xlsx" (the +1 skips the separator after the
    // marker), then "a/b", then "a_b" from SafeFileNamePart.
    const qsizetype at = source.indexOf(marker);
    if (at < 0)
        return QFileInfo(source).completeBaseName();
    QString rest = source.mid(at + marker.size() + 1);
    const qsizetype dot = rest.lastIndexOf(QLatin1Char('.'));
    const qsizetype sep = qMax(rest.lastIndexOf(QLatin1Char('/')), rest.lastIndexOf(QLatin1Char('\\')));
    // Only a dot after the last separator starts an extension, so "v1.2/b" is kept whole.
    if (dot > sep)
        rest.truncate(dot);
    return SafeFileNamePart(rest);
}

QString SafeFileNamePart(const QString& text) {
    QString out;
    for (QChar c : text) {
        if (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c))
            out += QLatin1Char('_');
        else
            out += c;
    }
    // Replacing the first character ends the loop, so "..a" becomes "_.a"; the loop runs at most
    // once.
    while (out.startsWith(QLatin1Char('.')))
        out[0] = QLatin1Char('_');
    return out;
}

TQZWriteExcel::TQZWriteExcel() = default;
TQZWriteExcel::~TQZWriteExcel() = default;

void TQZWriteExcel::Create(const QString& WorkName, int WorkNo, const QString& source, const QString& name) {
    m_book.reset();
    m_sheet = nullptr;
    m_sheetName = WorkName;
    m_sheetNo = WorkNo;
    const QString base = TemplateBaseName(source);
    m_target = QDir(Session().OutputDataFolder).filePath(base + QLatin1Char('_') + SafeFileNamePart(name) + QStringLiteral(".xlsx"));

    // Each step runs only if the one before it succeeded: the source must be a file, an old target
    // must be removed, and then the copy is made.
    bool copied = QFileInfo(source).isFile();
    if (copied && QFileInfo::exists(m_target))
        copied = QFile::remove(m_target);
    if (copied)
        copied = QFile::copy(source, m_target);
    if (copied)
        QFile::setPermissions(m_target, QFile::permissions(m_target) | QFileDevice::WriteOwner);
    if (!copied) {
        // An old copy that could not be replaced is not filled: its contents belong to an earlier document.
        Messages().show(QStringLiteral("생성이 안됩니다..이름을 바꾸세요"));
        return;
    }
    auto book = std::make_unique<xlsx::Workbook>();
    if (!book->open(m_target)) {
        MessageRequest r;
        r.text = QStringLiteral("엑셀 양식을 열 수 없습니다: %1").arg(source);
        r.kind = MsgKind::Warning;
        Messages().ask(r);
        return;
    }
    xlsx::Worksheet* ws = book->sheet(WorkName);
    if (!ws) {
        MessageRequest r;
        r.text = QStringLiteral("엑셀 양식에 \"%1\" 시트가 없습니다: %2").arg(WorkName, source);
        r.kind = MsgKind::Warning;
        Messages().ask(r);
        return;
    }
    m_book = std::move(book);
    m_sheet = ws;
}

bool TQZWriteExcel::isReady() const {
    return m_sheet != nullptr;
}

xlsx::Worksheet& TQZWriteExcel::ready() const {
    // Every write reaches this check directly or through checkCell, so after a failed Create each
    // write throws InputError instead of touching a null sheet.
    if (!m_sheet)
        throw InputError(NotReadyText());
    return *m_sheet;
}

void TQZWriteExcel::checkCell(int row, int col) const {
    ready();
    if (row < 1 || row > xlsx::MaxRow || col < 1 || col > xlsx::MaxColumn)
        throw InputError(QStringLiteral("시트 범위를 벗어난 셀입니다 (행 %1, 열 %2).").arg(row).arg(col));
}

int TQZWriteExcel::columnOf(const QString& letters) const {
    const int c = xlsx::ColumnNumber(letters.trimmed());
    if (c == 0)
        throw InputError(QStringLiteral("잘못된 열 이름입니다: %1").arg(letters));
    return c;
}

void TQZWriteExcel::writeValue(int row, int col, const QString& value) {
    checkCell(row, col);
    xlsx::Worksheet& ws = *m_sheet;
    // The order matters: an empty text clears the cell, a leading quote forces text, a plain
    // number becomes a number, and anything else is text. So "'0012" is stored as the text "0012",
    // and "0012" without the quote also stays text.
    if (value.isEmpty()) {
        ws.clearValue(row, col);
        return;
    }
    if (value.startsWith(QLatin1Char('\''))) {
        ws.setText(row, col, value.mid(1));
        return;
    }
    double number = 0;
    bool grouped = false;
    if (ParsePlainNumber(value, &number, &grouped)) {
        ws.setNumber(row, col, number);
        const int style = ws.effectiveStyle(row, col);
        // Only a General format is replaced, so formatting already in the template wins:
        // "1,234.50" gets #,##0.00 and "1,234" gets #,##0, while "1234" keeps General.
        if (grouped && m_book->styles().numberFormat(style) == QLatin1String("General")) {
            const bool decimals = value.contains(QLatin1Char('.'));
            ws.setStyle(row, col, m_book->styles().withNumberFormat(style, decimals ? QStringLiteral("#,##0.00") : QStringLiteral("#,##0")));
        }
        return;
    }
    ws.setText(row, col, value);
}

void TQZWriteExcel::Write_Single(int Row, int Col, const QString& pValue, int) {
    writeValue(Row, Col, pValue);
}

void TQZWriteExcel::Write_Formula(const QString& FromCopyRow, const QString& ToCopyRow, const QString& ForStr) {
    ready();
    const xlsx::CellPos a = xlsx::ParseCell(FromCopyRow), b = xlsx::ParseCell(ToCopyRow);
    if (!a.valid() || !b.valid())
        throw InputError(QStringLiteral("잘못된 셀 주소입니다: %1:%2").arg(FromCopyRow, ToCopyRow));
    // The corners may come in any order: "B3" and "A1" give rows 1..3 and columns 1..2.
    const xlsx::CellRange r{qMin(a.row, b.row), qMin(a.col, b.col), qMax(a.row, b.row), qMax(a.col, b.col)};
    for (int row = r.top; row <= r.bottom; ++row)
        for (int col = r.left; col <= r.right; ++col) {
            if (ForStr.startsWith(QLatin1Char('=')))
                m_sheet->setFormula(row, col, xlsx::TranslateFormula(ForStr.mid(1), row - r.top, col - r.left));
            else
                writeValue(row, col, ForStr);
        }
}

void TQZWriteExcel::Write_CopyInsert(int FromCopyRow, int ToCopyRow, int FromInsertRow, int ToInsertRow) {
    checkCell(FromCopyRow, 1);
    checkCell(ToCopyRow, 1);
    checkCell(FromInsertRow, 1);
    checkCell(ToInsertRow, 1);
    if (ToCopyRow < FromCopyRow)
        std::swap(FromCopyRow, ToCopyRow);
    // The copied rows go in at the smaller insert row; the larger insert row is only
    // range-checked.
    m_sheet->copyInsertRows(FromCopyRow, ToCopyRow, qMin(FromInsertRow, ToInsertRow));
}

void TQZWriteExcel::Row_Delete(int FRow1, int FRow2, const QString& FCol1, const QString& FCol2) {
    const int c1 = columnOf(FCol1), c2 = columnOf(FCol2);
    checkCell(FRow1, c1);
    checkCell(FRow2, c2);
    m_sheet->deleteCells({qMin(FRow1, FRow2), qMin(c1, c2), qMax(FRow1, FRow2), qMax(c1, c2)});
}

void TQZWriteExcel::Write_Merge(int FRow1, int FRow2, const QString& FCol1, const QString& FCol2) {
    const int c1 = columnOf(FCol1), c2 = columnOf(FCol2);
    checkCell(FRow1, c1);
    checkCell(FRow2, c2);
    m_sheet->merge({qMin(FRow1, FRow2), qMin(c1, c2), qMax(FRow1, FRow2), qMax(c1, c2)});
}

void TQZWriteExcel::Write_Allign(int FRow1, int FRow2, const QString& FCol1, const QString& FCol2, const QString& xlDiv) {
    Write_Merge(FRow1, FRow2, FCol1, FCol2);
    const int c1 = qMin(columnOf(FCol1), columnOf(FCol2)), c2 = qMax(columnOf(FCol1), columnOf(FCol2));
    const QString h = xlDiv == QLatin1String("Center") ? QStringLiteral("center") : QStringLiteral("left");
    for (int r = qMin(FRow1, FRow2); r <= qMax(FRow1, FRow2); ++r)
        for (int c = c1; c <= c2; ++c)
            m_sheet->setStyle(r, c, m_book->styles().withHorizontal(m_sheet->effectiveStyle(r, c), h));
    // The merged range becomes the selection, so a later Write_paste moves a pending cut here.
    m_selTop = qMin(FRow1, FRow2);
    m_selBottom = qMax(FRow1, FRow2);
    m_selLeft = c1;
    m_selRight = c2;
}

void TQZWriteExcel::Write_Single_Append(int Row, int, const QString&, int) {
    checkCell(Row, 1);
    // One row of cells is inserted at Row over columns 1 to 40; the other arguments are ignored.
    m_sheet->insertCells(Row, 1, 1, 40);
}

void TQZWriteExcel::Write_Single_AppendN(int FRow, int SRow, int FCol, int SCol) {
    checkCell(FRow, FCol);
    checkCell(SRow, SCol);
    // Example: rows 5 and 3 with columns 2 and 4 insert 3 rows of cells at row 3 over columns 2 to
    // 4.
    m_sheet->insertCells(qMin(FRow, SRow), qAbs(SRow - FRow) + 1, qMin(FCol, SCol), qMax(FCol, SCol));
}

void TQZWriteExcel::Write_Select(int FRow, int SRow, int FCol, int SCol) {
    checkCell(FRow, FCol);
    checkCell(SRow, SCol);
    // The block becomes both the cut source and the paste target; Write_Allign is the other method
    // that moves the target before Write_paste.
    m_selTop = m_cutTop = qMin(FRow, SRow);
    m_selBottom = m_cutBottom = qMax(FRow, SRow);
    m_selLeft = m_cutLeft = qMin(FCol, SCol);
    m_selRight = m_cutRight = qMax(FCol, SCol);
    m_haveCut = true;
}

void TQZWriteExcel::Write_paste(int, int, int, int) {
    ready();
    if (!m_haveCut)
        return;
    // The cut is used up: another paste needs a new Write_Select first.
    m_sheet->moveBlock({m_cutTop, m_cutLeft, m_cutBottom, m_cutRight}, {m_selTop, m_selLeft});
    m_haveCut = false;
}

QString TQZWriteExcel::Calc_IntToStr(int aInt) {
    if (aInt >= 1 && aInt <= 26)
        return QString(QChar(u'A' + aInt - 1));
    return QStringLiteral("QQ");
}

void TQZWriteExcel::Write_Variant(const QVariantList& TitleVar, int Row) {
    for (int i = 0; i < TitleVar.size(); ++i)
        writeValue(Row, i + 1, FieldText(TitleVar[i]));
}

void TQZWriteExcel::Write_DataSet(const RowSource& DataSet, const QVariantList& TitleVar, const QVariantList& ValueVar,
                                  const QVariantList& ColVar) {
    ready();
    // Titles go to the cursor row itself; a missing or non-numeric ColVar entry gives column 0,
    // which checkCell rejects with InputError.
    for (int i = 0; i < TitleVar.size(); ++i)
        writeValue(ExcelRowCursor, ColVar.value(i).toInt(), FieldText(TitleVar[i]));
    // The cursor moves before the end test, so it ends one past the last data row: starting from 5
    // with two rows, the data go to rows 6 and 7 and the cursor ends at 8.
    for (int r = 0;; ++r) {
        ++ExcelRowCursor;
        if (r >= DataSet.rowCount())
            break;
        for (int i = 0; i < ValueVar.size(); ++i) {
            const QString field = ValueVar[i].toString();
            const int c = DataSet.columnIndex(field);
            if (c < 0)
                throw InputError(QStringLiteral("%1 항목이 자료에 없습니다.").arg(field));
            const QVariant v = DataSet.value(r, c);
            // Text fields get a leading quote so that writeValue keeps them as text, and a code
            // "0012" is not turned into 12; a NULL in such a field writes an empty text instead of
            // clearing the cell.
            const QString text = DataSet.columnKind(c) == FieldKind::Text
                                     ? QLatin1Char('\'') + FieldText(v)
                                     : FieldText(v);
            writeValue(ExcelRowCursor, ColVar.value(i).toInt(), text);
        }
    }
}

void TQZWriteExcel::Write_Grid(const GridSource& Grid, bool PaintTitle) {
    ready();
    if (!Grid.data)
        return;
    auto eachColumn = [&](const std::function<void(int k, int col)>& write) {
        // The offset a tracks the worksheet column for grid column k: with widths 80, 120 and 60,
        // the columns go to worksheet columns 1, 2 and 4.
        int a = 1;
        for (int k = 0; k < Grid.columns.size(); ++k) {
            write(k, k + a);
            if (Grid.columns[k].widthPx > 100)
                ++a; // the worksheet column after a wide grid column stays empty
        }
    };
    if (PaintTitle) {
        // Titles are quoted so that a title such as "100" stays text.
        eachColumn([&](int k, int col) { writeValue(ExcelRowCursor, col, QLatin1Char('\'') + Grid.columns[k].title); });
        ++ExcelRowCursor;
    }
    for (int r = 0; r < Grid.data->rowCount(); ++r) {
        eachColumn([&](int k, int col) {
            const int c = Grid.data->columnIndex(Grid.columns[k].field);
            if (c < 0)
                throw InputError(QStringLiteral("%1 항목이 자료에 없습니다.").arg(Grid.columns[k].field));
            const QVariant v = Grid.data->value(r, c);
            QString text = FieldText(v);
            // Unlike Write_DataSet, a NULL in a text column clears the cell.
            if (Grid.data->columnKind(c) == FieldKind::Text)
                text = (v.isNull() || !v.isValid()) ? QString() : QLatin1Char('\'') + text;
            writeValue(ExcelRowCursor, col, text);
        });
        ++ExcelRowCursor;
    }
}

bool TQZWriteExcel::WriteActive() {
    if (!m_book)
        return false;
    if (!m_book->save(m_target)) {
        MessageRequest r;
        r.text = QStringLiteral("엑셀 파일을 저장할 수 없습니다: %1\n다른 프로그램에서 열려 있으면 닫은 뒤 다시 하세요.").arg(m_target);
        r.kind = MsgKind::Warning;
        Messages().ask(r);
        return false;
    }
    // A copy that was saved but could not be opened still returns false.
    if (!ProgramLauncher().openDocument(m_target)) {
        Messages().show(QStringLiteral("엑셀 파일을 열 수 없습니다: %1").arg(m_target));
        return false;
    }
    return true;
}

QString TQZWriteExcel::cellText(int Row, int Col) const {
    return m_sheet ? m_sheet->text(Row, Col) : QString();
}

} // namespace nemosa
