/*
 * Checks the code that feeds datasets into the spreadsheet writer. A cell map read from cm_excel
 * places fields of a slot's current record into cells, Write_DataSet and Write_Grid write a slot
 * or a model below the row cursor, and DataSetRowSource adapts a slot's visible rows.
 * ExportGridToExcel saves a view's shown columns into a new workbook. Before each test the fixture
 * seeds a SQLite database with three employees and cell-map rows for two documents, writes the
 * small template, and opens the employees into slot 44. Written copies are checked by saving them
 * and reading them back with TQZReadExcel.
 */
#include "common/Errors.h"
#include "common/Session.h"
#include "data/DataSetSlots.h"
#include "data/TQZTable.h"
#include "data/ui/DataSetModel.h"
#include "documents/DocumentSteps.h"
#include "documents/TQZReadExcel.h"
#include "documents/TQZWriteExcel.h"
#include "documents/data/DataSetDocuments.h"
#include "documents/data/DataSetGridSource.h"
#include "documents/data/DataSetRowSource.h"
#include "tests/data/DataTestSupport.h"
#include "tests/documents/DocumentsTestSupport.h"
#include "data/SlotNumbers.h"

#include <QTableView>

#include <gtest/gtest.h>

using namespace nemosa;
using namespace nemosa::test;

namespace {

/// A company's employees and a cell map in a SQLite database, a small template, an output folder.
class DataSetDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = std::make_unique<TestDatabase>(schema::Backend::Sqlite);
        Session().CompFolderName = QStringLiteral("가나상사");
        Session().OutputDataFolder = env.path(QStringLiteral("data/가나상사/출력자료/"));
        CreateEmpTable(*db);
        // The three employees cover a name with an apostrophe (doubled inside the SQL literal), a
        // fractional pay, and a name made only of digits with a leading zero.
        db->exec(QStringLiteral("insert into t_emp values ('001', 'E001', '김철수', 2090000, 3, 0)"));
        db->exec(QStringLiteral("insert into t_emp values ('001', 'E002', 'O''Brien', 1234567.5, 0, 0)"));
        db->exec(QStringLiteral("insert into t_emp values ('001', 'E003', '0012', 0, 7, 0)"));
        // Each map row gives the document code, an in-use flag, a data type, a field, a row and a
        // column. Four rows belong to 시험양식, one of them flagged N, and the fifth belongs to
        // another document.
        for (const char* row : {"'시험양식', 'Y', 'S', 'emp_nm', 3, 1", "'시험양식', 'Y', 'I', 'cnt', 3, 2",
                                "'시험양식', 'Y', 'F', 'pay', 3, 3", "'시험양식', 'N', 'S', 'emp_cd', 3, 4",
                                "'다른양식', 'Y', 'S', 'emp_cd', 3, 5"})
            db->exec(QStringLiteral("insert into cm_excel (excel_cd, isuse, datatype, eng, \"row\", col) values (%1)")
                         .arg(QString::fromUtf8(row)));
        templatePath = env.path(QStringLiteral("install/Excel/출력자료/표.xlsx"));
        WriteSmallTemplate(templatePath);
        // Slot 44 holds the company's employees ordered by code (E001, E002, E003), which every
        // test uses as its data slot.
        GlobalTable().TableRead(QStringLiteral("select * from t_emp where comp_cd = '001' order by emp_cd"),
                                QStringLiteral("t_emp"), nullptr, 44);
    }
    void TearDown() override { db.reset(); }

    /// Saves the writer's copy and reads it back.
    std::unique_ptr<TQZReadExcel> saved(TQZWriteExcel& writer) {
        // EXPECT is used because this helper returns a value; a failed save or open is logged and
        // the test carries on with the reader.
        EXPECT_TRUE(writer.WriteActive());
        auto reader = std::make_unique<TQZReadExcel>();
        EXPECT_TRUE(reader->Create(QStringLiteral("표"), 1, writer.targetPath()));
        return reader;
    }

    DocumentEnvironment env;
    std::unique_ptr<TestDatabase> db;
    QString templatePath;
};

} // namespace

TEST_F(DataSetDocumentTest, CellMapFillsFromTheCurrentRowOfASlot) {
    // The quote inside the document code is doubled in the generated query.
    EXPECT_EQ(CellMapSql(QStringLiteral("근로자'명부")),
              QStringLiteral("select * from  cm_excel   where excel_cd = '근로자''명부'"));
    OpenCellMap(QStringLiteral("시험양식"));
    // Opening the map by document code yields all four of its rows, including the N row; the other
    // document's row is left out.
    ASSERT_EQ(AdoSets().at(slot::CellMap)->RecordCount(), 4);
    // Moving slot 44 to E002 makes that record the one the cell map reads from.
    AdoSets().at(44)->Locate(QStringLiteral("emp_cd"), QStringLiteral("E002"));
    TQZWriteExcel writer;
    writer.Create(QStringLiteral("표"), 1, templatePath, QStringLiteral("0001"));
    ASSERT_TRUE(writer.isReady());
    FillFromCellMap(writer, slot::CellMap, 44, true, false);
    const auto reader = saved(writer);
    EXPECT_EQ(reader->Read_Single(3, 1), QStringLiteral("O'Brien"));
    EXPECT_EQ(reader->Read_Single(3, 2), QStringLiteral("0"));
    EXPECT_EQ(reader->Read_Single(3, 3), QStringLiteral("1234568")); // "#,###" rounds to the won
    EXPECT_EQ(reader->Read_Single(3, 4), QString());                 // row not in use
    EXPECT_EQ(reader->Read_Single(3, 5), QString());                 // another document's row
    // Every mapped field exists in slot 44, so not a single message is expected.
    EXPECT_TRUE(env.messages().texts().isEmpty()) << env.messages().lastText().toStdString();
}

TEST_F(DataSetDocumentTest, CellMapNamingAMissingFieldStopsOrTells) {
    db->exec(QStringLiteral("insert into cm_excel (excel_cd, isuse, datatype, eng, \"row\", col) "
                            "values ('시험양식', 'Y', 'S', 'no_field', 4, 1)"));
    OpenCellMap(QStringLiteral("시험양식"));
    TQZWriteExcel writer;
    writer.Create(QStringLiteral("표"), 1, templatePath, QStringLiteral("0001"));
    // With the last flag false, a mapped field missing from the data throws InputError; with it
    // true, the same row only shows a message naming the field.
    EXPECT_THROW(FillFromCellMap(writer, slot::CellMap, 44, true, false), InputError);
    FillFromCellMap(writer, slot::CellMap, 44, true, true);
    EXPECT_EQ(env.messages().lastText(), QStringLiteral("no_field 항목이 자료에 없습니다."));
}

TEST_F(DataSetDocumentTest, DataSetRowsGoBelowTheTitles) {
    TQZWriteExcel writer;
    writer.Create(QStringLiteral("표"), 1, templatePath, QStringLiteral("0001"));
    // From cursor 7 the titles go to row 7 and the three records to rows 8 to 10, so the cursor
    // ends at 11.
    ExcelRowCursor = 7;
    Write_DataSet(writer, 44, {QStringLiteral("코드"), QStringLiteral("성명"), QStringLiteral("월급")},
                  {QStringLiteral("emp_cd"), QStringLiteral("emp_nm"), QStringLiteral("pay")}, {1, 2, 3});
    EXPECT_EQ(ExcelRowCursor, 11);
    const auto reader = saved(writer);
    EXPECT_EQ(reader->Read_Variant(7, 1, 3),
              (QVariantList{QStringLiteral("코드"), QStringLiteral("성명"), QStringLiteral("월급")}));
    EXPECT_EQ(reader->Read_Variant(8, 1, 3),
              (QVariantList{QStringLiteral("E001"), QStringLiteral("김철수"), QStringLiteral("2090000")}));
    EXPECT_EQ(reader->Read_Variant(9, 1, 3),
              (QVariantList{QStringLiteral("E002"), QStringLiteral("O'Brien"), QStringLiteral("1234567.5")}));
    // A code of digits stays a text with its zeros.
    EXPECT_EQ(reader->Read_Single(10, 2), QStringLiteral("0012"));

    // A filter on the slot narrows what is written; the adapter reads the visible rows.
    DataSet& ds = *AdoSets().at(44);
    // SetFilter sets the expression and SetFiltered turns it on; cnt > 2 keeps E001 (3) and E003
    // (7) and drops E002 (0).
    ds.SetFilter(QStringLiteral("cnt > 2"));
    ds.SetFiltered(true);
    const DataSetRowSource rows = DataSetRowSource::ForSlot(44);
    ASSERT_EQ(rows.rowCount(), 2);
    // Row indices count visible rows only, so index 1 is E003, the second record that passes the
    // filter.
    EXPECT_EQ(FieldText(rows.value(1, rows.columnIndex(QStringLiteral("emp_cd")))), QStringLiteral("E003"));
    // Column kinds follow the field types of the slot: pay is Float and cnt is Integer.
    EXPECT_EQ(rows.columnKind(rows.columnIndex(QStringLiteral("pay"))), FieldKind::Float);
    EXPECT_EQ(rows.columnKind(rows.columnIndex(QStringLiteral("cnt"))), FieldKind::Integer);
    // An index past the visible rows gives an invalid QVariant rather than an error.
    EXPECT_FALSE(rows.value(5, 0).isValid());
}

TEST_F(DataSetDocumentTest, GridOfAModelExportsItsShownColumns) {
    DataSetModel model;
    model.BindSlot(44);
    // The model shows four columns and three of them get titles; the view then hides column 2
    // (cnt) and widens column 1 to 120 pixels.
    model.setColumns({QStringLiteral("emp_cd"), QStringLiteral("emp_nm"), QStringLiteral("cnt"), QStringLiteral("pay")});
    model.setHeader(QStringLiteral("emp_cd"), QStringLiteral("인사코드"));
    model.setHeader(QStringLiteral("emp_nm"), QStringLiteral("성명"));
    model.setHeader(QStringLiteral("pay"), QStringLiteral("기본월급"));
    QTableView view;
    view.setModel(&model);
    view.setColumnHidden(2, true);
    view.setColumnWidth(1, 120);

    // The source takes only the view's shown columns, with the model's titles and the view's
    // widths, so it holds emp_cd, emp_nm and pay, and emp_nm is 120 pixels wide.
    const DataSetGridSource source(model, &view);
    ASSERT_EQ(source.grid().columns.size(), 3);
    EXPECT_EQ(source.grid().columns[1].title, QStringLiteral("성명"));
    EXPECT_EQ(source.grid().columns[1].widthPx, 120);
    EXPECT_EQ(source.grid().columns[2].field, QStringLiteral("pay"));

    // The export writes a new workbook with a sheet named Sheet1, launches it and returns its
    // path. Row 1 holds the titles and records start at row 2, so row 3 is E002.
    const QString path = ExportGridToExcel(model, &view);
    ASSERT_FALSE(path.isEmpty());
    ASSERT_FALSE(env.launcher().calls().isEmpty());
    EXPECT_EQ(env.launcher().calls().last().program, path);
    TQZReadExcel reader;
    ASSERT_TRUE(reader.Create(QStringLiteral("Sheet1"), 1, path));
    EXPECT_EQ(reader.Read_Variant(1, 1, 3),
              (QVariantList{QStringLiteral("인사코드"), QStringLiteral("성명"), QStringLiteral("기본월급")}));
    EXPECT_EQ(reader.Read_Variant(3, 1, 3),
              (QVariantList{QStringLiteral("E002"), QStringLiteral("O'Brien"), QStringLiteral("1234567.5")}));

    // The grid write leaves a worksheet column empty after a wide column.
    TQZWriteExcel writer;
    writer.Create(QStringLiteral("표"), 1, templatePath, QStringLiteral("0001"));
    ExcelRowCursor = 7;
    // From cursor 7: titles at row 7, records at rows 8 to 10, cursor at 11. The 120-pixel name
    // column pushes pay to column 4, hence 2090000 at D8.
    Write_Grid(writer, model, true, &view);
    EXPECT_EQ(ExcelRowCursor, 11);
    EXPECT_EQ(writer.cellText(7, 2), QStringLiteral("성명"));
    EXPECT_EQ(writer.cellText(7, 3), QString());
    EXPECT_EQ(writer.cellText(8, 4), QStringLiteral("2090000"));

    // A model without an open dataset: the export warns and writes nothing.
    DataSetModel empty;
    // A model bound to no slot gives an empty path and shows the message checked next.
    EXPECT_TRUE(ExportGridToExcel(empty).isEmpty());
    EXPECT_EQ(env.messages().lastText(), QStringLiteral("변환할 Table이 열리지않았습니다..실행 버튼을 먼저 누르세요..."));
}
