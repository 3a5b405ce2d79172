/*
 * Tests that CsvReader parses quoted fields, a leading byte order mark, mixed line endings and
 * CP949 bytes, and that it reports an unclosed quote. Also tests that TQZReadExcel, given a CSV
 * file or the xlsx import template, fills a StringGrid at worksheet positions counted from a start
 * row.
 */
#include "documents/CsvReader.h"
#include "documents/TQZReadExcel.h"
#include "tests/documents/DocumentsTestSupport.h"

#include <QFile>
#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace nemosa;

namespace {

TEST(CsvReader, QuotedFieldsHoldCommasBreaksAndQuotes) {
    CsvReader csv;
    // The byte order mark is dropped and both CRLF and LF end rows. A doubled quote inside a
    // quoted field becomes one quote, a quoted line break stays in the field, a quote inside an
    // unquoted field is kept as is, and a trailing comma gives an empty last field.
    ASSERT_TRUE(csv.parse(QByteArray("\xEF\xBB\xBF"
                                     "1,\"홍길동\",\"서울, 중구\"\r\n"
                                     "2,\"김 \"\"철수\"\"\",\"두 줄\n주소\"\n"
                                     "3,a\"b,\n")));
    ASSERT_EQ(csv.rows().size(), 3);
    EXPECT_EQ(csv.rows()[0], (QStringList{QStringLiteral("1"), QStringLiteral("홍길동"), QStringLiteral("서울, 중구")}));
    EXPECT_EQ(csv.rows()[1][1], QStringLiteral("김 \"철수\""));
    EXPECT_EQ(csv.rows()[1][2], QStringLiteral("두 줄\n주소"));
    EXPECT_EQ(csv.rows()[2], (QStringList{QStringLiteral("3"), QStringLiteral("a\"b"), QString()}));
}

TEST(CsvReader, UnclosedQuoteIsAnErrorNamingItsLine) {
    CsvReader csv;
    // The quote opened on the second line is never closed. parse fails, keeps no rows at all, and
    // its error names that line.
    EXPECT_FALSE(csv.parse(QByteArray("1,ok\n2,\"never closed,3\n4,x\n")));
    EXPECT_TRUE(csv.rows().isEmpty());
    EXPECT_TRUE(csv.error().contains(QStringLiteral("2번째 줄"))) << csv.error().toStdString();
}

TEST(CsvReader, ReadsTheKoreanWindowsCodePage) {
    QStringEncoder enc("CP949");
    // Skipped on Qt builds without the codec, since the test input cannot be produced there.
    if (!enc.isValid())
        GTEST_SKIP() << "this Qt has no CP949 codec";
    const QByteArray bytes = enc.encode(QStringLiteral("1,홍길동\n"));
    CsvReader csv;
    // parse is given no encoding, so it must recognise the bytes as CP949 on its own.
    ASSERT_TRUE(csv.parse(bytes));
    EXPECT_EQ(csv.rows()[0][1], QStringLiteral("홍길동"));
}

TEST(ReaderOnCsv, GridKeepsWorksheetPositionsFromTheStartRow) {
    test::ScriptedEnvironment env;
    const QString path = env.path(QStringLiteral("import.csv"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("근로자 일괄 입력자료\n안내\n순번,성명,주민등록번호\n1,홍길동,800101-1234567\n2,\"이, 순신\",850505-2345678\n");
    f.close();
    TQZReadExcel r;
    // Reads the given path as a CSV file.
    ASSERT_TRUE(r.Create(QStringLiteral("자료입력"), 1, path));
    StringGrid g;
    r.Read_StringGrid_StartRow(g, 3, 1);
    // The row count is the last used worksheet row plus one: 5 + 1 = 6 here.
    EXPECT_EQ(g.rowCount(), 6);
    EXPECT_EQ(g.cell(0, 0), QString()); // rows above the start row are not read
    // For these cells, cell(column, row) indexes are the worksheet column and row minus one:
    // worksheet row 3, column 2 holds the heading checked here.
    EXPECT_EQ(g.cell(1, 2), QStringLiteral("성명"));
    // The quoted comma stays inside the name rather than splitting the field.
    EXPECT_EQ(g.cell(1, 4), QStringLiteral("이, 순신"));
    EXPECT_EQ(g.cell(2, 3), QStringLiteral("800101-1234567"));

    QFile bad(env.path(QStringLiteral("bad.csv")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("1,\"open\n");
    bad.close();
    TQZReadExcel r2;
    // An unclosed quote makes Create fail and report a message about quotes through the
    // environment.
    EXPECT_FALSE(r2.Create(QStringLiteral("자료입력"), 1, bad.fileName()));
    EXPECT_TRUE(env.messages().lastText().contains(QStringLiteral("따옴표")));
}

TEST(ReaderOnCsv, ImportTemplateHasItsHeadingsInRowThree) {
    test::DocumentEnvironment env;
    TQZReadExcel r;
    ASSERT_TRUE(r.Create(QStringLiteral("자료입력"), 1, QStringLiteral(NEMOSA_TEMPLATE_ROOT "/입력자료/입력자료2010.xlsx")));
    // Read_Single takes a row and a column counted from 1, matching the CSV grid positions above.
    EXPECT_EQ(r.Read_Single(3, 2), QStringLiteral("성명"));
    EXPECT_EQ(r.Read_Single(3, 12), QStringLiteral("연봉지급방법"));
    EXPECT_EQ(r.Read_Single(3, 21), QStringLiteral("업무내용"));
    StringGrid g;
    r.Read_StringGrid_StartRow(g, 3, 1);
    // an empty import sheet gives no data rows: the headings are the last used row
    EXPECT_EQ(g.rowCount(), 4);
}

} // namespace
