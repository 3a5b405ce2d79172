/*
 * Checks the generated templates against the code that fills them. A catalogue lists, for each
 * template, the cells the filling code writes, and each must be a plain cell or the top-left of a
 * merge. Each seeded cell-map entry must likewise point at an empty writable cell. The remaining
 * tests open installed copies through a DocumentEnvironment and check several things: the
 * severance formulas, the wage ledger after its unused rows are deleted, the leave ledger after
 * rows are copied in, and a shift contract filled from its seed map.
 */
#include "common/Session.h"
#include "documents/CellMapSeed.h"
#include "documents/DocumentSteps.h"
#include "documents/TQZWriteExcel.h"
#include "documents/workbook/Workbook.h"
#include "tests/documents/DocumentsTestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace nemosa;
using nemosa::test::DocumentEnvironment;

namespace {

struct Key {
    int row, col;
};

/// A cell the program writes: the cell itself or the top-left corner of its merged range.
bool IsWritable(xlsx::Worksheet* ws, int row, int col) {
    for (const xlsx::CellRange& m : ws->merges())
        if (m.contains(row, col))
            return m.top == row && m.left == col;
    return true;
}

struct TemplateCase {
    const char* name;
    std::vector<Key> cells; // cells the filling code writes
};

// A function-local static, so the table is built once on first use.
const std::vector<TemplateCase>& Catalogue() {
    static const std::vector<TemplateCase> cases = {
        {"임금대장", {{1, 1}, {3, 1}, {3, 13}, {6, 9}, {9, 17}, {10, 1}, {1209, 19}, {1210, 9}, {1213, 19}}},
        {"임금대장2", {{1, 1}, {2, 1}, {7, 1}, {906, 17}, {907, 6}, {909, 17}}},
        {"임금대장3", {{1, 1}, {2, 1}, {6, 1}, {605, 18}, {606, 5}, {607, 18}}},
        {"년차대장", {{1, 1}, {2, 1}, {3, 6}, {6, 1}, {6, 23}}},
        {"근로계약서_상용", {{18, 2}, {18, 5}, {18, 14}, {26, 1}, {29, 3}}},
        {"근로계약서_연봉", {{18, 2}, {18, 5}, {18, 14}, {26, 1}, {29, 3}}},
        {"근로계약서_수습", {{15, 3}, {15, 8}, {15, 23}, {21, 1}, {16, 11}}},
        {"근로계약서_시용", {{15, 3}, {15, 8}, {15, 23}, {21, 1}, {16, 11}}},
        {"근로계약서_촉탁", {{20, 3}, {20, 6}, {20, 15}, {23, 10}}},
        {"근로계약서_연소자", {{14, 3}, {14, 6}, {14, 15}, {19, 5}}},
        {"근로계약서_단시간", {{16, 3}, {16, 6}, {16, 15}, {28, 8}}},
        {"근로계약서_경비", {{17, 3}, {17, 6}, {17, 15}}},
        {"근로계약서_교대", {{18, 2}, {18, 4}, {18, 6}, {18, 9}, {18, 14}, {20, 14}, {28, 1}, {31, 3}}},
        {"근로자명부", {{16, 5}}},
        {"사원명부", {{2, 1}, {5, 1}, {5, 13}, {1209, 13}}},
        {"월급제급여체계", {{2, 1}, {2, 14}, {2, 19}, {4, 5}, {8, 13}, {6, 17}, {6, 21}, {7, 20}, {8, 20}, {12, 7}, {12, 17}, {17, 3}, {25, 17}, {26, 2}, {26, 7}, {27, 2}, {28, 17}, {30, 5}, {30, 10}, {30, 12}, {30, 19}, {30, 20}, {32, 2}, {47, 5}}},
        {"시급제급여체계", {{2, 1}, {30, 20}, {47, 5}}},
        {"연봉제급여체계", {{2, 1}, {30, 20}, {47, 5}}},
        {"퇴직금산정서", {{4, 11}, {4, 31}, {5, 11}, {5, 31}, {13, 9}, {13, 18}, {13, 27}, {13, 36}, {15, 3}, {15, 18}, {16, 3}, {16, 18}, {23, 30}, {26, 24}, {28, 11}, {28, 31}, {34, 1}}},
        {"재직증명서", {{4, 3}, {4, 8}, {5, 3}, {7, 3}, {7, 8}, {8, 3}, {9, 3}, {11, 3}, {11, 8}, {12, 3}, {12, 8}, {13, 3}, {14, 3}, {17, 1}, {19, 1}, {21, 1}}},
        {"경력증명서", {{4, 3}, {11, 8}, {13, 3}, {17, 1}, {21, 1}}},
        {"퇴직증명서", {{4, 3}, {11, 8}, {13, 3}, {14, 3}, {17, 1}, {21, 1}}},
    };
    return cases;
}

TEST(Templates, EveryTemplateOpensWithItsSheetAndWritableCells) {
    // SCOPED_TRACE adds the template name to each failure, and a missing workbook or sheet stops
    // the whole test at that template.
    for (const TemplateCase& c : Catalogue()) {
        const QString name = QString::fromUtf8(c.name);
        SCOPED_TRACE(c.name);
        xlsx::Workbook book;
        ASSERT_TRUE(book.open(DocumentEnvironment::BuiltTemplate(name))) << book.error().toStdString();
        xlsx::Worksheet* ws = book.sheet(name);
        ASSERT_NE(ws, nullptr);
        for (const Key& k : c.cells)
            EXPECT_TRUE(IsWritable(ws, k.row, k.col)) << xlsx::CellAddress(k.row, k.col).toStdString();
    }
}

TEST(Templates, CellMapsPointAtEmptyWritableCells) {
    for (const CellMapEntry& e : CellMapSeed()) {
        QStringList names{e.excel_cd};
        // 개인급여체계1 is one map code shared by the monthly, hourly and annual pay-system templates,
        // so its entries are checked against all three.
        if (e.excel_cd == QStringLiteral("개인급여체계1"))
            names = {QStringLiteral("월급제급여체계"), QStringLiteral("시급제급여체계"), QStringLiteral("연봉제급여체계")};
        for (const QString& name : names) {
            xlsx::Workbook book;
            ASSERT_TRUE(book.open(DocumentEnvironment::BuiltTemplate(name))) << name.toStdString();
            xlsx::Worksheet* ws = book.sheet(name);
            const std::string where = (name + QLatin1Char(' ') + e.eng + QLatin1Char(' ') + xlsx::CellAddress(e.row, e.col)).toStdString();
            EXPECT_TRUE(IsWritable(ws, e.row, e.col)) << where;
            // The mapped cell must also hold no template text of its own.
            EXPECT_EQ(ws->text(e.row, e.col), QString()) << where;
        }
    }
    // every contract type has a map
    for (const char* t : {"상용", "수습", "시용", "연봉", "촉탁", "경비", "연소자", "단시간", "교대"})
        EXPECT_FALSE(CellMapSeedFor(QStringLiteral("근로계약서_") + QString::fromUtf8(t)).isEmpty()) << t;
    EXPECT_FALSE(CellMapSeedFor(QStringLiteral("근로자명부")).isEmpty());
}

TEST(Templates, ImportTemplateLivesInTheInputFolder) {
    DocumentEnvironment env;
    xlsx::Workbook book;
    ASSERT_TRUE(book.open(InputTemplatePath()));
    EXPECT_NE(book.sheet(QStringLiteral("자료입력")), nullptr);
    EXPECT_TRUE(QFileInfo::exists(TemplatePath(QStringLiteral("임금대장"))));
    EXPECT_TRUE(TemplateFolder().endsWith(QStringLiteral("/Excel/출력자료/")));
}

TEST(Templates, SeveranceSheetComputesFromTheWrittenCells) {
    xlsx::Workbook book;
    ASSERT_TRUE(book.open(DocumentEnvironment::BuiltTemplate(QStringLiteral("퇴직금산정서"))));
    xlsx::Worksheet* ws = book.sheet(QStringLiteral("퇴직금산정서"));
    // Returns the formula of the cell at an A1 address, or an empty string when that cell does not
    // exist.
    auto f = [&](const char* address) {
        const xlsx::CellPos p = xlsx::ParseCell(QString::fromLatin1(address));
        const xlsx::Cell* c = ws->cell(p.row, p.col);
        return c ? c->formula : QString();
    };
    // exit and entry dates as date values, typed or as text
    EXPECT_EQ(f("AT5"), QStringLiteral("IFERROR(IF(ISNUMBER(K5),K5,DATEVALUE(K5)),\"\")"));
    EXPECT_EQ(f("AT6"), QStringLiteral("IFERROR(IF(ISNUMBER(AE5),AE5,DATEVALUE(AE5)),\"\")"));
    // the four periods make up the three months before the exit date (1 March for a short February)
    EXPECT_TRUE(f("I10").contains(QStringLiteral("DATE(YEAR(EDATE($AT$5,-3)),3,1)")));
    EXPECT_TRUE(f("AJ11").contains(QStringLiteral("$AT$5-1")));
    EXPECT_EQ(f("I14"), QStringLiteral("SUM(I13,R13,AA13,AJ13)"));
    // bonus and leave allowance count with three twelfths, unrounded
    EXPECT_EQ(f("AJ15"), QStringLiteral("N(R15)*3/12"));
    EXPECT_EQ(f("AJ16"), QStringLiteral("N(R16)*3/12"));
    EXPECT_EQ(f("I18"), QStringLiteral("I14+AJ15+AJ16"));
    // Average daily wage: I18 over I19, rounded up to two decimals, or 0 when I19 is empty or
    // zero; 6,270,000 over 92 days gives 68152.1739…, which becomes 68152.18.
    EXPECT_EQ(f("I20"), QStringLiteral("IF(N(I19)=0,0,ROUNDUP(I18/I19,2))"));
    // the ordinary wage replaces a lower average wage
    EXPECT_EQ(f("AD24"), QStringLiteral("MAX(I20,N(AD23))"));
    // a full year of service, then to the nearest won
    EXPECT_EQ(f("AD25"), QStringLiteral("IF(OR(K6=\"\",$AT$6=\"\"),0,IF(EDATE($AT$6,12)>$AT$5,0,ROUND(AD24*30*K6/365,0)))"));
    EXPECT_EQ(f("X27"), QStringLiteral("AD25-N(X26)"));
}

TEST(Templates, WageLedgerTotalsMoveUpWhenTheUnusedDataRowsGo) {
    DocumentEnvironment env;
    TQZWriteExcel w;
    w.Create(QStringLiteral("임금대장"), 1, TemplatePath(QStringLiteral("임금대장")), QStringLiteral("0001"));
    ASSERT_TRUE(w.isReady());
    // two employees: rows 10..17; the rest of the data area goes
    w.Write_Single(10, 1, QStringLiteral("1"), 11);
    w.Write_Single(14, 1, QStringLiteral("2"), 11);
    // Deleting rows 18 to 1209 removes 1192 rows, so whatever stood at row 1210 now sits at 18;
    // the expectations find the 합 계 label there, with its merge covering A18:H21.
    w.Row_Delete(18, 1209, QStringLiteral("A"), QStringLiteral("Z"));
    EXPECT_EQ(w.cellText(18, 1), QStringLiteral("합 계"));
    EXPECT_TRUE(w.sheet()->merges().contains(xlsx::CellRange({18, 1, 21, 8})));
    // The amount is written as grouped text and is expected back as the number 4180000 after
    // saving, with nothing left below row 21.
    w.Write_Single(18, 13, QStringLiteral("4,180,000"), 11);
    ASSERT_TRUE(w.WriteActive());
    xlsx::Workbook book;
    ASSERT_TRUE(book.open(w.targetPath()));
    xlsx::Worksheet* ws = book.sheet(QStringLiteral("임금대장"));
    EXPECT_EQ(ws->cell(18, 13)->number, 4180000);
    EXPECT_FALSE(ws->usedRange().bottom > 21);
}

TEST(Templates, LeaveLedgerRowsCarryTheirOwnFormulas) {
    DocumentEnvironment env;
    TQZWriteExcel w;
    w.Create(QStringLiteral("년차대장"), 1, TemplatePath(QStringLiteral("년차대장")), QStringLiteral("0001"));
    ASSERT_TRUE(w.isReady());
    // Row 6 is copied into rows 8, 9 and 10, then rows 6 and 7 are deleted, which moves the copies
    // up to rows 6 to 8. Each copy's formulas must end up naming its final row, for example
    // SUM(I6:T6) on row 6.
    for (int r = 8; r < 11; ++r)
        w.Write_CopyInsert(6, 6, r, r);
    for (int r = 8; r < 11; ++r)
        w.Write_Single(r, 8, QStringLiteral("15"), 11);
    w.Row_Delete(6, 7, QStringLiteral("A"), QStringLiteral("Z"));
    for (int r = 6; r < 9; ++r) {
        EXPECT_EQ(w.sheet()->cell(r, 21)->formula, QStringLiteral("SUM(I%1:T%1)").arg(r));
        EXPECT_EQ(w.sheet()->cell(r, 22)->formula, QStringLiteral("IF(H%1=\"\",\"\",H%1-U%1)").arg(r));
        EXPECT_EQ(w.cellText(r, 8), QStringLiteral("15"));
    }
    // The note row that followed the copies ends at row 9.
    EXPECT_TRUE(w.cellText(9, 1).startsWith(QStringLiteral("※")));
}

// Every field in the shift contract's seed map must be found and converted, since any failure
// would leave a message. emp_nm fills two cells, and payment is stored as a number.
TEST(Templates, ContractIsFilledFromItsCellMap) {
    DocumentEnvironment env;
    MemoryRowSource src({{QStringLiteral("comp_nm"), FieldKind::Text}, {QStringLiteral("dae"), FieldKind::Text}, {QStringLiteral("compaddr"), FieldKind::Text}, {QStringLiteral("dt_pay"), FieldKind::Text}, {QStringLiteral("emp_nm"), FieldKind::Text}, {QStringLiteral("addr"), FieldKind::Text}, {QStringLiteral("tel"), FieldKind::Text}, {QStringLiteral("fdt_kye"), FieldKind::Text}, {QStringLiteral("sdt_kye"), FieldKind::Text}, {QStringLiteral("knmu_jangso"), FieldKind::Text}, {QStringLiteral("upmu_desc"), FieldKind::Text}, {QStringLiteral("payment"), FieldKind::Float}});
    src.appendRow({QStringLiteral("가나상사"), QStringLiteral("김대표"), QStringLiteral("서울 중구"), QStringLiteral("10"),
                   QStringLiteral("홍길동"), QStringLiteral("서울 종로구"), QStringLiteral("010-1234-5678"),
                   QStringLiteral("2024-01-01"), QString(), QStringLiteral("본사"), QStringLiteral("사무"), 2090000.0});
    const QString code = QStringLiteral("근로계약서_교대");
    TQZWriteExcel w;
    w.Create(code, 1, TemplatePath(code), QStringLiteral("0001"));
    const MemoryRowSource map = CellMapSource(CellMapSeedFor(code));
    FillFromCellMap(w, map, src, 0, true, true);
    EXPECT_TRUE(env.messages().shown().isEmpty()) << env.messages().lastText().toStdString();
    EXPECT_EQ(w.cellText(3, 1), QStringLiteral("가나상사"));
    EXPECT_EQ(w.cellText(3, 13), QStringLiteral("홍길동"));
    EXPECT_EQ(w.sheet()->cell(31, 11)->number, 2090000);
    EXPECT_EQ(w.cellText(48, 8), QStringLiteral("홍길동"));
}

} // namespace
