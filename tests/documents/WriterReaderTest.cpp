/*
 * Exercises the spreadsheet writer and reader against a small generated template. Each fixture
 * test rebuilds the template, lets TQZWriteExcel copy it into the output folder under a suffix,
 * and applies writes, row copies, deletes, merges or cut-and-paste. It then either saves with
 * WriteActive and reopens the copy through the workbook layer, or checks the writer's in-memory
 * sheet directly. A save also requests a launch through the environment, so tests count launches
 * as well as cells. Failure paths check the shown message and that later calls throw InputError;
 * TemplateBaseName, Calc_IntToStr and TQZReadExcel are checked at the end.
 */
#include "common/Errors.h"
#include "common/Session.h"
#include "documents/MemoryRowSource.h"
#include "documents/TQZReadExcel.h"
#include "documents/TQZWriteExcel.h"
#include "documents/workbook/Workbook.h"
#include "tests/documents/DocumentsTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace nemosa;
using nemosa::test::DocumentEnvironment;

namespace {

// gtest builds a new fixture for each test, so SetUp writes the template afresh every time and
// each test starts from the same cells.
class WriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        templatePath = env.path(QStringLiteral("tpl/출력자료/표.xlsx"));
        test::WriteSmallTemplate(templatePath);
    }
    /// Opens the saved copy again with the workbook layer.
    xlsx::Worksheet* reopen(xlsx::Workbook& book, const QString& path, const QString& sheet = QStringLiteral("표")) {
        // EXPECT is used rather than ASSERT because a helper that returns a value cannot use
        // ASSERT. The book's error text is streamed so a failed open shows its cause, and callers
        // must still check the returned sheet for null.
        EXPECT_TRUE(book.open(path)) << book.error().toStdString();
        return book.sheet(sheet);
    }
    DocumentEnvironment env;
    QString templatePath;
};

TEST_F(WriterTest, FilledCopyKeepsTextsAsTextsAndNumbersAsNumbers) {
    TQZWriteExcel w;
    // The copy's file name is the name, an underscore and the suffix: 표 with 0001 gives
    // 표_0001.xlsx in the output folder, as the next check shows.
    w.Create(QStringLiteral("표"), 1, templatePath, QStringLiteral("0001"));
    ASSERT_TRUE(w.isReady());
    EXPECT_EQ(w.targetPath(), QDir(env.outputFolder()).filePath(QStringLiteral("표_0001.xlsx")));
    // Text that reads as a number becomes a number cell: 2,090,000 is stored as 2090000 with the
    // #,##0 format. The 0001 with its leading zero, the apostrophe-prefixed '123 (stored as 123),
    // the time and the date all stay text.
    w.Write_Single(6, 1, QStringLiteral("2,090,000"), 11);
    w.Write_Single(6, 2, QStringLiteral("0001"), 11);
    w.Write_Single(6, 3, QStringLiteral("'123"), 11);
    w.Write_Single(6, 4, QStringLiteral("09:00"), 11);
    w.Write_Single(6, 5, QStringLiteral("-12.5"), 11);
    w.Write_Single(6, 6, QStringLiteral("2024-01-15"), 11);
    w.Write_Single(3, 2, QString(), 11); // empties the cell
    ASSERT_TRUE(w.WriteActive());
    // One save leads to exactly one launch, flagged as a document open of the saved path.
    ASSERT_EQ(env.launcher().calls().size(), 1);
    EXPECT_TRUE(env.launcher().calls()[0].document);
    EXPECT_EQ(env.launcher().calls()[0].program, w.targetPath());

    xlsx::Workbook book;
    xlsx::Worksheet* ws = reopen(book, w.targetPath());
    ASSERT_NE(ws, nullptr);
    using K = xlsx::Cell::Kind;
    EXPECT_EQ(ws->cell(6, 1)->kind, K::Number);
    EXPECT_EQ(ws->cell(6, 1)->number, 2090000);
    EXPECT_EQ(book.styles().numberFormat(ws->effectiveStyle(6, 1)), QStringLiteral("#,##0"));
    EXPECT_EQ(ws->cell(6, 2)->kind, K::Text);
    EXPECT_EQ(ws->text(6, 2), QStringLiteral("0001"));
    EXPECT_EQ(ws->cell(6, 3)->kind, K::Text);
    EXPECT_EQ(ws->text(6, 3), QStringLiteral("123"));
    EXPECT_EQ(ws->text(6, 4), QStringLiteral("09:00"));
    EXPECT_EQ(ws->cell(6, 5)->number, -12.5);
    EXPECT_EQ(ws->cell(6, 6)->kind, K::Text);
    EXPECT_EQ(ws->text(3, 2), QString());
    // the template's formula is still there and carries no stale value
    EXPECT_EQ(ws->cell(3, 3)->formula, QStringLiteral("B3*2"));
    EXPECT_EQ(ws->cell(3, 3)->kind, K::Blank);
    // the template itself is untouched
    xlsx::Workbook original;
    EXPECT_EQ(reopen(original, templatePath)->cell(3, 2)->number, 1000);
}

TEST_F(WriterTest, CopyInsertKeepsLooksAndMovesWhatIsBelow) {
    TQZWriteExcel w;
    w.Create(QStringLiteral("표"), 1, templatePath, QStringLiteral("0001"));
    // Row 3 is copied and inserted at row 5. The second identical call inserts again at 5, pushing
    // the first copy to 6, so rows 5 and 6 both carry row 3's text, style, height 30 and a formula
    // rewritten to their own row (B5*2, B6*2).
    w.Write_CopyInsert(3, 3, 5, 5);
    w.Write_CopyInsert(3, 3, 5, 5);
    ASSERT_TRUE(w.WriteActive());
    xlsx::Workbook book;
    xlsx::Worksheet* ws = reopen(book, w.targetPath());
    for (int row : {5, 6}) {
        EXPECT_EQ(ws->text(row, 1), QStringLiteral("기본급"));
        EXPECT_EQ(ws->effectiveStyle(row, 1), ws->effectiveStyle(3, 1));
        EXPECT_EQ(ws->rowHeight(row), 30);
        EXPECT_EQ(ws->cell(row, 3)->formula, QStringLiteral("B%1*2").arg(row));
    }
    // the merged "합계" row and the formula below moved down by two rows
    EXPECT_EQ(ws->text(7, 2), QStringLiteral("합계"));
    EXPECT_TRUE(ws->merges().contains(xlsx::CellRange({7, 2, 7, 3})));
    EXPECT_FALSE(ws->merges().contains(xlsx::CellRange({5, 2, 5, 3})));
    // The SUM at B4 lies above the inserted rows, so its range B3:B3 is unchanged.
    EXPECT_EQ(ws->cell(4, 2)->formula, QStringLiteral("SUM(B3:B3)"));
    // a formula on another sheet follows the moved cell
    EXPECT_EQ(book.sheet(QStringLiteral("다른시트"))->cell(1, 1)->formula, QStringLiteral("표!B7+표!B3"));
}

TEST_F(WriterTest, CopyInsertCopiesMergedRanges) {
    TQZWriteExcel w;
    w.Create(QStringLiteral("표"), 1, templatePath, QStringLiteral("0001"));
    w.Write_CopyInsert(5, 5, 7, 7);
    // This reads the writer's sheet before any save. Copying row 5 to row 7 also copies its B:C
    // merge, and the source merge at row 5 stays.
    EXPECT_TRUE(w.sheet()->merges().contains(xlsx::CellRange({7, 2, 7, 3})));
    EXPECT_TRUE(w.sheet()->merges().contains(xlsx::CellRange({5, 2, 5, 3})));
}

TEST_F(WriterTest, RowDeleteMovesCellsUpAndAdjustsReferences) {
    TQZWriteExcel w;
    w.Create(QStringLiteral("표"), 1, templatePath, QStringLiteral("0001"));
    w.Write_Single(10, 1, QStringLiteral("아래"), 11);
    // Write_Formula takes a start cell, an end cell and a formula with a leading '='; the stored
    // formula has no '='.
    w.Write_Formula(QStringLiteral("A11"), QStringLiteral("A11"), QStringLiteral("=B5&A10"));
    // Rows 6 to 8 are deleted in columns A through Z. Row 10's text moves up three rows to 7, the
    // formula at A11 moves to A8, and its A10 reference becomes A7, while B5 above the deletion is
    // untouched.
    w.Row_Delete(6, 8, QStringLiteral("A"), QStringLiteral("Z"));
    ASSERT_TRUE(w.WriteActive());
    xlsx::Workbook book;
    xlsx::Worksheet* ws = reopen(book, w.targetPath());
    EXPECT_EQ(ws->text(7, 1), QStringLiteral("아래"));
    EXPECT_EQ(ws->cell(8, 1)->formula, QStringLiteral("B5&A7"));
    EXPECT_EQ(ws->text(10, 1), QString());
    // deleting the rows a formula points at leaves #REF!
    TQZWriteExcel w2;
    w2.Create(QStringLiteral("표"), 1, templatePath, QStringLiteral("0002"));
    // Deleting row 3 removes the only cell the SUM referred to, so the SUM, now moved up to B3,
    // reads SUM(#REF!), and 합계 moves from row 5 to row 4.
    w2.Row_Delete(3, 3, QStringLiteral("A"), QStringLiteral("Z"));
    EXPECT_EQ(w2.sheet()->cell(3, 2)->formula, QStringLiteral("SUM(#REF!)"));
    EXPECT_EQ(w2.sheet()->text(4, 2), QStringLiteral("합계"));
}

TEST_F(WriterTest, PartialDeleteLeavesOtherColumnsInPlace) {
    TQZWriteExcel w;
    w.Create(QStringLiteral("표"), 1, templatePath, QStringLiteral("0001"));
    w.Write_Single(9, 1, QStringLiteral("A9"), 11);
    w.Write_Single(9, 30, QStringLiteral("AD9"), 11);
    // Only columns A to Z shift up by two: A9 lands at A7, while AD9 (column 30) stays where it
    // was.
    w.Row_Delete(7, 8, QStringLiteral("A"), QStringLiteral("Z"));
    EXPECT_EQ(w.cellText(7, 1), QStringLiteral("A9"));
    EXPECT_EQ(w.cellText(9, 30), QStringLiteral("AD9"));
    EXPECT_EQ(w.sheet()->rowHeight(3), 30); // rows keep their heights when only some columns move
}

TEST_F(WriterTest, MergeAlignAppendAndCutPaste) {
    TQZWriteExcel w;
    w.Create(QStringLiteral("표"), 1, templatePath, QStringLiteral("0001"));
    // Write_Allign merges rows 8..8 over columns A..C into one range and sets its horizontal
    // alignment from the last argument.
    w.Write_Allign(8, 8, QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("center"));
    w.Write_Allign(9, 9, QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("Center"));
    ASSERT_TRUE(w.WriteActive());
    xlsx::Workbook book;
    xlsx::Worksheet* ws = reopen(book, w.targetPath());
    EXPECT_TRUE(ws->merges().contains(xlsx::CellRange({8, 1, 8, 3})));
    // the comparison is exact: "center" in lower case aligns left
    EXPECT_EQ(book.styles().horizontal(ws->effectiveStyle(8, 1)), QStringLiteral("left"));
    EXPECT_EQ(book.styles().horizontal(ws->effectiveStyle(9, 3)), QStringLiteral("center"));

    TQZWriteExcel a;
    a.Create(QStringLiteral("표"), 1, templatePath, QStringLiteral("0002"));
    // Appending at row 3 inserts a row there, so the template's row 3 moves down to row 4 and the
    // new row 3 holds the empty text.
    a.Write_Single_Append(3, 1, QString(), 11);
    EXPECT_EQ(a.cellText(4, 1), QStringLiteral("기본급"));
    EXPECT_EQ(a.cellText(3, 1), QString());
    // Write_Select marks A4 as the source; the following paste lands at A12, the range given to
    // the preceding Write_Allign call, and leaves A4 empty as a cut does.
    a.Write_Select(4, 4, 1, 1);
    a.Write_Allign(12, 12, QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("Center"));
    a.Write_paste(0, 0, 0, 0);
    EXPECT_EQ(a.cellText(12, 1), QStringLiteral("기본급"));
    EXPECT_EQ(a.cellText(4, 1), QString());
}

TEST_F(WriterTest, FailedCreateIsShownAndStopsLaterWrites) {
    TQZWriteExcel w;
    // The template sits in a folder that does not exist, so Create fails. The writer is not ready,
    // a message is shown, later writes throw InputError, WriteActive returns false and no launch
    // happens.
    w.Create(QStringLiteral("표"), 1, env.path(QStringLiteral("없는/출력자료/없음.xlsx")), QStringLiteral("0001"));
    EXPECT_FALSE(w.isReady());
    EXPECT_EQ(env.messages().lastText(), QStringLiteral("생성이 안됩니다..이름을 바꾸세요"));
    EXPECT_THROW(w.Write_Single(1, 1, QStringLiteral("x"), 11), InputError);
    EXPECT_FALSE(w.WriteActive());
    EXPECT_TRUE(env.launcher().calls().isEmpty());

    TQZWriteExcel s;
    // A sheet name absent from the template also leaves the writer unready, and the shown message
    // names that sheet.
    s.Create(QStringLiteral("없는시트"), 1, templatePath, QStringLiteral("0001"));
    EXPECT_FALSE(s.isReady());
    EXPECT_TRUE(env.messages().lastText().contains(QStringLiteral("없는시트")));

    TQZWriteExcel c;
    c.Create(QStringLiteral("표"), 1, templatePath, QStringLiteral("0001"));
    // Rows start at 1 and columns end at 16384, so row 0 and column 16385 both throw. The column
    // bounds of Row_Delete must be letters only, so A1 throws as well.
    EXPECT_THROW(c.Write_Single(0, 1, QStringLiteral("x"), 11), InputError);
    EXPECT_THROW(c.Write_Single(1, 16385, QStringLiteral("x"), 11), InputError);
    EXPECT_THROW(c.Row_Delete(1, 2, QStringLiteral("A1"), QStringLiteral("Z")), InputError);
}

TEST_F(WriterTest, OldCopyIsReplacedAndUnsavableCopyIsReported) {
    {
        TQZWriteExcel w;
        w.Create(QStringLiteral("표"), 1, templatePath, QStringLiteral("0001"));
        // The inner scope saves a copy with text at A20, so the second Create below has an older
        // copy to replace.
        w.Write_Single(20, 1, QStringLiteral("지난번"), 11);
        ASSERT_TRUE(w.WriteActive());
    }
    TQZWriteExcel w;
    w.Create(QStringLiteral("표"), 1, templatePath, QStringLiteral("0001"));
    ASSERT_TRUE(w.isReady());
    // Create starts again from the template instead of the earlier copy, so A20 is empty.
    EXPECT_EQ(w.cellText(20, 1), QString());
    // the output folder disappears before saving: the save fails, nothing is opened
    env.launcher().clear();
    QDir(env.outputFolder()).removeRecursively();
    EXPECT_FALSE(w.WriteActive());
    EXPECT_TRUE(env.messages().lastText().startsWith(QStringLiteral("엑셀 파일을 저장할 수 없습니다")));
    EXPECT_TRUE(env.launcher().calls().isEmpty());
}

TEST_F(WriterTest, HourlyStatementSuffixCannotLeaveTheOutputFolder) {
    TQZWriteExcel w;
    // A suffix containing ../ does not lead out of the folder. Its dots and slash are replaced
    // rather than followed, giving 표__._홍길동.xlsx inside the output folder itself.
    w.Create(QStringLiteral("표"), 1, templatePath, QStringLiteral("../홍길동"));
    EXPECT_EQ(QFileInfo(w.targetPath()).absolutePath(), QDir(env.outputFolder()).absolutePath());
    EXPECT_EQ(QFileInfo(w.targetPath()).fileName(), QStringLiteral("표__._홍길동.xlsx"));
    EXPECT_TRUE(w.isReady());
}

TEST(TemplateBaseName, IsThePartAfterTheTemplateFolder) {
    EXPECT_EQ(TemplateBaseName(QStringLiteral("/opt/n/Excel/출력자료/근로계약서_상용.xlsx")), QStringLiteral("근로계약서_상용"));
    EXPECT_EQ(TemplateBaseName(QStringLiteral("C:\\NEMOSA3\\Excel\\출력자료\\임금대장.xls")), QStringLiteral("임금대장"));
    EXPECT_EQ(TemplateBaseName(QStringLiteral("/tmp/양식/사원명부.xlsx")), QStringLiteral("사원명부"));
}

// 1 maps to A and 26 to Z. Values outside 1..26, such as 27 or 0, give QQ rather than a
// multi-letter column name.
TEST(CalcIntToStr, GivesLettersOnlyForOneToTwentySix) {
    EXPECT_EQ(TQZWriteExcel::Calc_IntToStr(1), QStringLiteral("A"));
    EXPECT_EQ(TQZWriteExcel::Calc_IntToStr(26), QStringLiteral("Z"));
    EXPECT_EQ(TQZWriteExcel::Calc_IntToStr(27), QStringLiteral("QQ"));
    EXPECT_EQ(TQZWriteExcel::Calc_IntToStr(0), QStringLiteral("QQ"));
}

TEST_F(WriterTest, DataSetAndGridWritesAdvanceTheCursor) {
    MemoryRowSource rows({{QStringLiteral("emp_cd"), FieldKind::Text},
                          {QStringLiteral("emp_nm"), FieldKind::Text},
                          {QStringLiteral("payment"), FieldKind::Float}});
    rows.appendRow({QStringLiteral("0001"), QStringLiteral("홍길동"), 2090000.0});
    rows.appendRow({QStringLiteral("0002"), QVariant(), 9860.5});
    TQZWriteExcel w;
    w.Create(QStringLiteral("표"), 1, templatePath, QStringLiteral("0001"));
    // ExcelRowCursor is a shared row counter. Write_DataSet writes the titles at the cursor row
    // and one row per record below it, then leaves the cursor after the last row: from 10 with two
    // records it ends at 13.
    ExcelRowCursor = 10;
    w.Write_DataSet(rows, {QStringLiteral("코드"), QStringLiteral("성명"), QStringLiteral("급여")},
                    {QStringLiteral("emp_cd"), QStringLiteral("emp_nm"), QStringLiteral("payment")}, {1, 2, 4});
    EXPECT_EQ(ExcelRowCursor, 13);
    EXPECT_EQ(w.cellText(10, 4), QStringLiteral("급여"));
    // A Text field holding digits stays a text cell, so 0001 keeps its zeros.
    EXPECT_EQ(w.sheet()->cell(11, 1)->kind, xlsx::Cell::Kind::Text);
    EXPECT_EQ(w.cellText(11, 1), QStringLiteral("0001"));
    EXPECT_EQ(w.sheet()->cell(12, 4)->number, 9860.5);
    // The null name of the second record leaves B12 empty.
    EXPECT_EQ(w.cellText(12, 2), QString());

    // Each grid column is a title, a field name and a width in pixels.
    GridSource grid{&rows, {{QStringLiteral("사번"), QStringLiteral("emp_cd"), 60}, {QStringLiteral("성명"), QStringLiteral("emp_nm"), 120}, {QStringLiteral("급여"), QStringLiteral("payment"), 80}}};
    ExcelRowCursor = 20;
    // With titles, the columns start at column 1, but the 120-pixel column is followed by a
    // skipped worksheet column, so the three columns land in 1, 2 and 4. The cursor again passes
    // the title row and two records, going from 20 to 23.
    w.Write_Grid(grid, true);
    EXPECT_EQ(ExcelRowCursor, 23);
    EXPECT_EQ(w.cellText(20, 2), QStringLiteral("성명"));
    EXPECT_EQ(w.cellText(20, 3), QString()); // the column after a wide one stays empty
    EXPECT_EQ(w.cellText(20, 4), QStringLiteral("급여"));
    EXPECT_EQ(w.sheet()->cell(21, 4)->number, 2090000);
    // A field name that the rows do not contain throws InputError.
    EXPECT_THROW(w.Write_Grid(GridSource{&rows, {{QStringLiteral("x"), QStringLiteral("없는항목"), 60}}}, false), InputError);
}

TEST_F(WriterTest, ReaderReadsCellsVariantsAndGrids) {
    TQZReadExcel r;
    // The reader opens the template itself; Read_Single gives the cell's text, so the number 1000
    // reads as 1000.
    ASSERT_TRUE(r.Create(QStringLiteral("표"), 1, templatePath));
    EXPECT_EQ(r.Read_Single(3, 1), QStringLiteral("기본급"));
    EXPECT_EQ(r.Read_Single(3, 2), QStringLiteral("1000"));
    // Read_Variant(row, column, count) collects count values from that cell rightwards, here A3
    // and B3.
    const QVariantList v = r.Read_Variant(3, 1, 2);
    ASSERT_EQ(v.size(), 2);
    EXPECT_EQ(v[1].toString(), QStringLiteral("1000"));
    EXPECT_TRUE(r.Read_Variant(3, 3, 2).isEmpty());
    StringGrid g;
    // The grid mirrors the sheet with 0-based, column-first indices, cell(column-1, row-1):
    // g.cell(1,2) is B3 and g.cell(1,4) is B5. Only cells from the start row 3 and start column 2
    // onward are filled.
    r.Read_StringGrid_StartRow(g, 3, 2);
    EXPECT_EQ(g.rowCount(), 6); // used rows 1..5, plus one
    EXPECT_EQ(g.columnCount(), 4);
    EXPECT_EQ(g.cell(0, 2), QString()); // column A is before StartCol
    EXPECT_EQ(g.cell(1, 2), QStringLiteral("1000"));
    EXPECT_EQ(g.cell(1, 4), QStringLiteral("합계"));
    EXPECT_EQ(g.cell(0, 0), QString());

    TQZReadExcel missing;
    // A missing file makes Create return false and show a message, and later reads return an empty
    // string instead of failing.
    EXPECT_FALSE(missing.Create(QStringLiteral("표"), 1, env.path(QStringLiteral("없음.xlsx"))));
    EXPECT_FALSE(env.messages().lastText().isEmpty());
    EXPECT_EQ(missing.Read_Single(1, 1), QString());
}

} // namespace
