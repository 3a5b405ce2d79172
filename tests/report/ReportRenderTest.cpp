/*
 * Renders every report for the sample company on SQLite and on Postgres and checks what lands in
 * the files. PDFs are read through PdfText, so each expected text is written with no blanks.
 * Workbooks are read row by row through SheetRows, where a cell joined as "|6000006|" shows the
 * value is stored as a plain number. The tests cover the wage ledger with an exclusion, pay slips
 * one or two to a page, the transfer list with its bank CSV, the leave ledger in both reckonings,
 * and the employee list with masked resident numbers.
 */
#include "documents/workbook/Workbook.h"
#include "documents/workbook/Worksheet.h"
#include "tests/report/ReportFixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace nemosa;
using namespace nemosa::test;

namespace {

// Every report rendered for the sample company on both backends.
class ReportRenderTest : public ::testing::TestWithParam<schema::Backend> {
protected:
    // The backend parameter must be read in the constructor, because the fixture seeds its
    // database there.
    ReportRenderTest() : r(GetParam()) {}
    void SetUp() override { NEMOSA_REQUIRE_DB(r.f.db); }

    // Runs a request that must succeed; the paths it printed.
    QStringList render(const QString& request) {
        QString out, err;
        // EXPECT rather than ASSERT still returns the printed paths, and the caller's ASSERT on
        // their count stops the test.
        EXPECT_EQ(r.run(request, &out, &err), 0) << err.toStdString();
        return out.split(u'\n', Qt::SkipEmptyParts);
    }

    ReportFixture r;
};

// The cells of a worksheet row by row, each row's texts joined by "|".
QStringList SheetRows(const QString& path, const QString& sheetName) {
    xlsx::Workbook book;
    // The failure comes back as the single row, so a later assertion shows why the sheet could not
    // be read.
    if (!book.open(path))
        return {QStringLiteral("unreadable: ") + book.error()};
    xlsx::Worksheet* sheet = book.sheet(sheetName);
    if (!sheet)
        return {QStringLiteral("no sheet ") + sheetName};
    QStringList rows;
    const auto used = sheet->usedRange();
    for (int row = used.top; row <= used.bottom; ++row) {
        QStringList cells;
        // Columns start at 1 rather than at the used range's left edge, so leading blank columns
        // show as empty texts between the "|" separators.
        for (int col = 1; col <= used.right; ++col)
            cells << sheet->text(row, col);
        rows << cells.join(u'|');
    }
    return rows;
}

} // namespace

TEST_P(ReportRenderTest, WageLedgerLeavesOutTheExcludedAndTotalsTheRest) {
    // E003 is excluded, so the total row counts two employees and 사원3 must not appear.
    const QStringList paths = render(QStringLiteral("RptPayList1.rpt^PDF^C001;2024;01;급여;전체;2024-01-25;E003,^가나상사"));
    ASSERT_EQ(paths.size(), 1);
    EXPECT_TRUE(paths[0].endsWith(QStringLiteral("임금대장_2024-01_급여.pdf")));
    const QString text = PdfText(paths[0]);
    for (const char* expected : {"임금대장", "상호:가나상사", "2024년01월급여·지급일2024-01-25", "사원1", "남1990-01-01",
                                 "입사2020-03-02", "기본급", "주휴수당", "2,000,001", "고용보험", "19,200",
                                 "2,338,801", "합계(2명)", "4,000,003", "4,800,003", "-1/1-"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_FALSE(text.contains(QStringLiteral("사원3")));
}

TEST_P(ReportRenderTest, PaySlipsCarryTheCalculationTextsOneOrTwoToAPage) {
    const QStringList one = render(QStringLiteral("RptKBList1.rpt^PDF^C001;2024;01;급여;급여;2024-01-25;;^가나상사"));
    ASSERT_EQ(one.size(), 1);
    // The request excludes nobody, and slips one to a page give three pages for three employees.
    EXPECT_EQ(PdfPages(one[0]), 3);
    const QString text = PdfText(one[0]);
    for (const char* expected : {"임금명세서", "사원1", "생년월일1990-01-01", "지급일2024-01-25", "연장근로시간4.5",
                                 "209시간×9,570원=2,000,001원", "2,400,001원×0.9%=19,200원", "지급총액2,400,001",
                                 "공제총액61,200", "실지급액2,338,801", "사원3", "-3/3-"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;

    const QStringList two = render(QStringLiteral("RptKBList2.rpt^PDF^C001;2024;01;급여;급여;2024-01-25;E002,;^가나상사"));
    ASSERT_EQ(two.size(), 1);
    // With two slips to a page and E002 excluded, the two remaining slips fit on one page.
    EXPECT_EQ(PdfPages(two[0]), 1);
    EXPECT_FALSE(PdfText(two[0]).contains(QStringLiteral("사원2")));
}

TEST_P(ReportRenderTest, TransferListWritesTheBankFileOfTheEmployeesWithAccounts) {
    // This request has only six fields, with no excluded list. paths[0] is the PDF and paths[1]
    // the bank CSV.
    const QStringList paths = render(QStringLiteral("RptKBList3.rpt^PDF^C001;2024;01;급여;급여;2024-01-25^가나상사"));
    ASSERT_EQ(paths.size(), 2);
    const QString text = PdfText(paths[0]);
    for (const char* expected : {"급여이체리스트", "국민은행", "123-45-6789", "사원3", "합계3명", "7,016,406",
                                 "이체파일에서뺀사원:사원3"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    QFile csv(paths[1]);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray bytes = csv.readAll();
    // The CSV starts with the UTF-8 byte order mark.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // The rows end in CRLF, the amounts have no thousands separators, the bank name with a comma
    // is quoted, and E003 has no account, so it is absent.
    EXPECT_EQ(QString::fromUtf8(bytes.mid(3)),
              QStringLiteral("은행,계좌번호,예금주,이체금액,사원번호\r\n국민은행,123-45-6789,사원1,2338801,E001\r\n"
                             "\"신한,은행\",110-222-333,사원2,2338802,E002\r\n"));
}

TEST_P(ReportRenderTest, LeaveLedgerInBothReckonings) {
    // Reckoning 1 prints "일괄기산"; reckoning 2, below, prints "개별기산".
    const QStringList common = render(QStringLiteral("RptHyuList1.rpt^PDF^C001;202401-01;202412-31;1^가나상사"));
    ASSERT_EQ(common.size(), 1);
    QString text = PdfText(common[0]);
    EXPECT_TRUE(text.contains(QStringLiteral("일괄기산"))) << text.toStdString();
    // 사원1: hired 2020-03-02, three whole years on 1 January: 16 days, 2 taken, 14 left.
    EXPECT_TRUE(text.contains(QStringLiteral("사원12020-03-022024-01-01316"))) << text.toStdString();
    // "214" is the squeezed "2 taken, 14 left" of 사원1.
    EXPECT_TRUE(text.contains(QStringLiteral("214"))) << text.toStdString();

    const QStringList own = render(QStringLiteral("RptHyuList1.rpt^PDF^C001;202401-01;202412-31;2^가나상사"));
    ASSERT_EQ(own.size(), 1);
    text = PdfText(own[0]);
    EXPECT_TRUE(text.contains(QStringLiteral("개별기산")));
    // Under the per-employee reckoning, 사원1's year starts on the hire anniversary, 2024-03-02.
    EXPECT_TRUE(text.contains(QStringLiteral("사원12020-03-022024-03-02"))) << text.toStdString();
}

TEST_P(ReportRenderTest, WorkbooksHoldTheFiguresAsNumbersAndTheEmployeeListHidesResidentNumbers) {
    // The pay type field is empty here, and the total row below still counts all three employees.
    const QStringList ledger = render(QStringLiteral("RptPayList1.rpt^EXCEL^C001;2024;01;급여;;2024-01-25;^가나상사"));
    ASSERT_EQ(ledger.size(), 1);
    ASSERT_TRUE(ledger[0].endsWith(QStringLiteral(".xlsx")));
    const QStringList rows = SheetRows(ledger[0], QStringLiteral("임금대장"));
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("임금대장|")));
    // value(0) gives an empty string when no total row exists, so the checks below fail and print
    // it.
    const QString total = rows.filter(QStringLiteral("합계 (3명)")).value(0);
    EXPECT_TRUE(total.contains(QStringLiteral("|6000006|"))) << total.toStdString(); // kb01 of three
    EXPECT_TRUE(total.contains(QStringLiteral("|7200006|"))) << total.toStdString(); // pay totals

    const QStringList list = render(QStringLiteral("RptEMPList1.rpt^EXCEL^C001^가나상사"));
    ASSERT_EQ(list.size(), 1);
    const QStringList people = SheetRows(list[0], QStringLiteral("근로자명부"));
    const QString first = people.filter(QStringLiteral("|사원1|")).value(0);
    EXPECT_TRUE(first.contains(QStringLiteral("|900101-1******|"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("|서울시 중구 세종대로 1|")));
    // The raw digits after the sex digit appear nowhere in the sheet.
    EXPECT_FALSE(people.join(u'\n').contains(QStringLiteral("1234567")));

    const QStringList pdf = render(QStringLiteral("RptEMPList1.rpt^PDF^C001^가나상사"));
    ASSERT_EQ(pdf.size(), 1);
    const QString text = PdfText(pdf[0]);
    EXPECT_TRUE(text.contains(QStringLiteral("E001사원1900101-1******2020-03-02대리월급제"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("계3명")));
    EXPECT_FALSE(text.contains(QStringLiteral("1234567")));
}

// BackendName names each instance after its backend.
INSTANTIATE_TEST_SUITE_P(Backends, ReportRenderTest,
                         ::testing::Values(schema::Backend::Sqlite, schema::Backend::Postgres), BackendName);
