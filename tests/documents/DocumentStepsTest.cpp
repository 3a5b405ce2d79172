/*
 * Exercises the document steps inside a scripted environment whose message boxes answer from a
 * queue and whose launcher records calls instead of starting programs. It covers preparing the
 * company folders, filling a writer from a cell map, running a template document, exporting a
 * grid, sending report requests and seeding the cell-map table. The steps read folders and company
 * names from the shared Session, so each test resets it or builds a DocumentEnvironment first.
 * Answers are queued before the call that asks, and results are read afterwards from lastText,
 * shown and launcher().calls.
 */
#include "common/AppPaths.h"
#include "common/Errors.h"
#include "common/Session.h"
#include "documents/CellMapSeed.h"
#include "documents/DocumentSteps.h"
#include "documents/ReportRequest.h"
#include "documents/SeedCellMaps.h"
#include "documents/TQZWriteExcel.h"
#include "documents/workbook/Workbook.h"
#include "tests/documents/DocumentsTestSupport.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace nemosa;
using nemosa::test::DocumentEnvironment;

namespace {

// Answered No, the first call creates nothing and returns false; answered Yes, it creates the
// folder; with the folder present the third call asks nothing, which is why the log is cleared
// just before it.
TEST(PrepareOutputFolder, AsksBeforeCreatingTheCompanyFolder) {
    test::ScriptedEnvironment env;
    ResetSession();
    // The slash must come out as an underscore in both derived folders.
    Session().CompFolderName = QStringLiteral("다라/상사");
    env.messages().answer(MsgButton::No);
    EXPECT_FALSE(PrepareOutputFolder());
    EXPECT_EQ(env.messages().lastText(), QStringLiteral("excel을 생성할 디렉토리가 없습니다.생성할까요?"));
    // the company name cannot reach outside the data root
    EXPECT_EQ(Session().OutputDataFolder,
              QDir(AppPaths::DataRoot()).filePath(QStringLiteral("다라_상사/출력자료/")));
    // Both paths are set even after the No answer, and each ends in a slash.
    EXPECT_EQ(Session().InputDataFolder, QDir(AppPaths::DataRoot()).filePath(QStringLiteral("다라_상사/입력자료/")));
    env.messages().answer(MsgButton::Yes);
    EXPECT_TRUE(PrepareOutputFolder());
    EXPECT_TRUE(QFileInfo(Session().OutputDataFolder).isDir());
    env.messages().clear();
    EXPECT_TRUE(PrepareOutputFolder());
    EXPECT_TRUE(env.messages().shown().isEmpty());
}

TEST(PrepareOutputFolder, AFolderThatCannotBeMadeIsNamed) {
    test::ScriptedEnvironment env;
    ResetSession();
    Session().CompFolderName = QStringLiteral("가나");
    QFile blocker(AppPaths::DataRoot() + QStringLiteral("/가나"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the company folder should go
    blocker.close();
    env.messages().answer(MsgButton::Yes);
    // Even after the Yes answer the call fails, and the message must end with the creation-failure
    // text.
    EXPECT_FALSE(PrepareOutputFolder());
    EXPECT_TRUE(env.messages().lastText().endsWith(QStringLiteral("디렉토리 생성실패")));
}

// Each test gets a writer on sheet 표 of a freshly written small template with employee code 0001,
// and a one-row source with two text fields and two float fields.
class CellMapFill : public ::testing::Test {
protected:
    void SetUp() override {
        test::WriteSmallTemplate(env.path(QStringLiteral("tpl/출력자료/표.xlsx")));
        writer.Create(QStringLiteral("표"), 1, env.path(QStringLiteral("tpl/출력자료/표.xlsx")), QStringLiteral("0001"));
        source = MemoryRowSource({{QStringLiteral("emp_nm"), FieldKind::Text}, {QStringLiteral("mon_hyu_ilsu"), FieldKind::Text}, {QStringLiteral("payment"), FieldKind::Float}, {QStringLiteral("bonus"), FieldKind::Float}});
        source.appendRow({QStringLiteral("홍길동"), QStringLiteral("4"), 2090000.0, 0.0});
    }
    MemoryRowSource map(const QList<CellMapEntry>& rows) { return CellMapSource(rows); }
    // Fields follow the cm_excel column order used in the seeding test: template code (표 here),
    // use flag, data type, field name, row, column.
    static CellMapEntry e(const char* use, const char* type, const char* eng, int row, int col) {
        return {QStringLiteral("표"), QString::fromLatin1(use), QString::fromLatin1(type), QString::fromUtf8(eng), row, col};
    }
    DocumentEnvironment env;
    TQZWriteExcel writer;
    MemoryRowSource source;
};

TEST_F(CellMapFill, WritesTextsWholeNumbersAndAmounts) {
    FillFromCellMap(writer,
                    map({e("Y", "S", "emp_nm", 10, 1), e("Y", "I", "mon_hyu_ilsu", 10, 2), e("Y", "F", "payment", 10, 3),
                         e("Y", "F", "bonus", 10, 4), e("y", "S", "emp_nm", 11, 1), e("N", "S", "emp_nm", 12, 1)}),
                    source, 0, true, true);
    EXPECT_EQ(writer.cellText(10, 1), QStringLiteral("홍길동"));
    EXPECT_EQ(writer.sheet()->cell(10, 2)->number, 4);
    EXPECT_EQ(writer.sheet()->cell(10, 3)->number, 2090000);
    EXPECT_EQ(writer.cellText(10, 4), QString()); // "#,###" of zero is empty
    EXPECT_EQ(writer.cellText(11, 1), QString()); // "y" is not "Y"
    EXPECT_EQ(writer.cellText(12, 1), QString());
    EXPECT_TRUE(env.messages().shown().isEmpty());
}

// With both trailing flags false, an F entry writes nothing although payment holds 2090000.
TEST_F(CellMapFill, AmountsAreLeftOutWhenTheCallerDoesNotAcceptThem) {
    FillFromCellMap(writer, map({e("Y", "F", "payment", 10, 3)}), source, 0, false, false);
    EXPECT_EQ(writer.cellText(10, 3), QString());
}

TEST_F(CellMapFill, GuardedFillReportsTheFailingRowAndStops) {
    MemoryRowSource bad({{QStringLiteral("emp_nm"), FieldKind::Text}, {QStringLiteral("mon_hyu_ilsu"), FieldKind::Text}});
    bad.appendRow({QStringLiteral("홍길동"), QStringLiteral("네번")});
    FillFromCellMap(writer, map({e("Y", "I", "mon_hyu_ilsu", 10, 2), e("Y", "S", "emp_nm", 10, 1)}), bad, 0, true, true);
    EXPECT_EQ(env.messages().lastText(), QStringLiteral("네번"));
    EXPECT_EQ(writer.cellText(10, 1), QString()); // the rest of the map is skipped

    FillFromCellMap(writer, map({e("Y", "S", "없는항목", 10, 1)}), bad, 0, true, true);
    EXPECT_TRUE(env.messages().lastText().contains(QStringLiteral("없는항목")));
}

// Here the failure ends the whole command: RunDocumentCommand returns false, the message names the
// field, and WriteActive launches nothing.
TEST_F(CellMapFill, UnguardedFillEndsTheCommandWithoutOpeningAnything) {
    const bool done = RunDocumentCommand([&] {
        FillFromCellMap(writer, map({e("Y", "S", "없는항목", 10, 1)}), source, 0, false, false);
        writer.WriteActive();
    });
    EXPECT_FALSE(done);
    EXPECT_TRUE(env.messages().lastText().contains(QStringLiteral("없는항목")));
    EXPECT_TRUE(env.launcher().calls().isEmpty());
}

// The callback gets the template path and base name, fills one cell and saves. The copy must land
// in the output folder as base name, underscore, employee code and .xlsx, and be launched once.
// The busy message must be shown before and hidden after.
TEST(DocumentCommand, FillsACopyOfTheNamedTemplateAndShowsIt) {
    DocumentEnvironment env;
    QStringList busy;
    SetBusyMessageHooks([&](const QString& t) { busy << t; }, [&] { busy << QStringLiteral("hide"); });
    const bool done = RunTemplateDocument(QStringLiteral("퇴직금산정서"), [](const QString& path, const QString& base) {
        TQZWriteExcel w;
        w.Create(base, 1, path, QStringLiteral("0001"));
        w.Write_Single(4, 11, QStringLiteral("가나상사"), 11);
        w.WriteActive();
    });
    // The hooks hold the local busy list by reference, so they are cleared before it goes out of
    // scope.
    SetBusyMessageHooks(nullptr, nullptr);
    EXPECT_TRUE(done);
    EXPECT_EQ(busy, (QStringList{QStringLiteral("파일출력중.."), QStringLiteral("hide")}));
    EXPECT_EQ(Session().ExcelFileName, TemplatePath(QStringLiteral("퇴직금산정서")));
    ASSERT_EQ(env.launcher().calls().size(), 1);
    EXPECT_EQ(env.launcher().calls()[0].program, env.outputFolder() + QStringLiteral("퇴직금산정서_0001.xlsx"));
}

// Titles fill row 1 and source rows follow from row 2; 12.345 is stored as 12.35, a null float as
// 0, and a null integer leaves its cell empty.
TEST(ExportGrid, WritesTitlesAndRowsIntoANewWorkbook) {
    DocumentEnvironment env;
    MemoryRowSource rows({{QStringLiteral("emp_nm"), FieldKind::Text}, {QStringLiteral("hours"), FieldKind::Float}, {QStringLiteral("days"), FieldKind::Integer}});
    rows.appendRow({QStringLiteral("홍길동"), 12.345, 3});
    rows.appendRow({QVariant(), QVariant(), QVariant()});
    const QString path = ExportGridToExcel({&rows, {{QStringLiteral("성명"), QStringLiteral("emp_nm")}, {QStringLiteral("시간"), QStringLiteral("hours")}, {QStringLiteral("일수"), QStringLiteral("days")}}});
    ASSERT_FALSE(path.isEmpty());
    ASSERT_EQ(env.launcher().calls().size(), 1);
    xlsx::Workbook book;
    ASSERT_TRUE(book.open(path));
    xlsx::Worksheet* ws = book.sheetAt(0);
    EXPECT_EQ(ws->text(1, 2), QStringLiteral("시간"));
    EXPECT_EQ(ws->text(2, 1), QStringLiteral("홍길동"));
    EXPECT_EQ(ws->cell(2, 2)->number, 12.35);
    EXPECT_EQ(ws->cell(3, 2)->number, 0);
    EXPECT_EQ(ws->text(3, 3), QString());

    rows.setOpen(false);
    EXPECT_TRUE(ExportGridToExcel({&rows, {}}).isEmpty());
    EXPECT_EQ(env.messages().lastText(), QStringLiteral("변환할 Table이 열리지않았습니다..실행 버튼을 먼저 누르세요..."));
}

// The four pieces are joined with ^ and passed as a single argument to the report program in the
// program folder.
TEST(ReportRequest, JoinsFourPiecesAndStartsTheReportProgramOnlyWithAMode) {
    test::ScriptedEnvironment env;
    const QString text = BuildReportRequest(QStringLiteral("RptHyuList1.rpt"), QStringLiteral("PDF"),
                                            QStringLiteral("0001;202401-01;202412-31;1"), QStringLiteral("가나상사"));
    EXPECT_EQ(text, QStringLiteral("RptHyuList1.rpt^PDF^0001;202401-01;202412-31;1^가나상사"));
    EXPECT_TRUE(CallReportProgram(text));
    ASSERT_EQ(env.launcher().calls().size(), 1);
    EXPECT_EQ(env.launcher().calls()[0].arguments, QStringList{text});
    EXPECT_TRUE(env.launcher().calls()[0].program.endsWith(QStringLiteral("/nemosa3-report")));
    EXPECT_TRUE(env.launcher().calls()[0].program.startsWith(AppPaths::ProgramFolder()));
    env.launcher().clear();
    // An empty or two-letter mode starts nothing, while a three-letter mode starts the program
    // even without a report name; after the clear only that last call is recorded.
    EXPECT_FALSE(CallReportProgram(QStringLiteral("RptEMPList1.rpt^^0001^가나상사")));
    EXPECT_FALSE(CallReportProgram(QStringLiteral("RptEMPList1.rpt^AB^0001^가나상사")));
    EXPECT_TRUE(CallReportProgram(QStringLiteral("^ABC^0001^가나상사")));
    EXPECT_EQ(env.launcher().calls().size(), 1);
}

// The company comes from ReportCompName; a None answer leaves the mode empty, so the text is still
// returned but no second launch follows.
TEST(ReportRequest, AsksTheOutputModeFirst) {
    test::ScriptedEnvironment env;
    ResetSession();
    Session().ReportCompName = QStringLiteral("가나상사");
    env.messages().answer(MsgButton::Abort); // "PRINT"
    EXPECT_EQ(RequestReport(QStringLiteral("RptEMPList1.rpt"), QStringLiteral("0001")),
              QStringLiteral("RptEMPList1.rpt^PRINT^0001^가나상사"));
    EXPECT_EQ(env.messages().lastText(), QStringLiteral("출력방식!"));
    EXPECT_EQ(env.launcher().calls().size(), 1);
    env.messages().answer(MsgButton::None);
    EXPECT_EQ(RequestReport(QStringLiteral("RptEMPList1.rpt"), QStringLiteral("0001")),
              QStringLiteral("RptEMPList1.rpt^^0001^가나상사"));
    EXPECT_EQ(env.launcher().calls().size(), 1);
}

// Both runs must succeed with an empty error text. The count can equal the seed size only if the
// existing row stood in for its seed entry and the second run added nothing.
TEST(SeedCellMaps, InsertsMissingRowsOnce) {
    test::ScriptedEnvironment env;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seed"));
        db.setDatabaseName(env.path(QStringLiteral("seed.db")));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("create table cm_excel (excel_cd text, isuse text, datatype text, eng text, \"row\" integer, \"col\" integer)")));
        ASSERT_TRUE(q.exec(QStringLiteral("insert into cm_excel values ('근로자명부', 'N', 'S', 'emp_nm', 3, 3)")));
        EXPECT_EQ(SeedCellMaps(db), QString());
        EXPECT_EQ(SeedCellMaps(db), QString());
        ASSERT_TRUE(q.exec(QStringLiteral("select count(*) from cm_excel")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), CellMapSeed().size());
        // a row the office changed stays as it is
        ASSERT_TRUE(q.exec(QStringLiteral("select isuse from cm_excel where excel_cd = '근로자명부' and \"row\" = 3 and \"col\" = 3")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("N"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("seed"));
}

} // namespace
