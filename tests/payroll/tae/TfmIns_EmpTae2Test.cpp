/*
 * Tests the severance window, which computes a severance calculation from typed dates and wages,
 * shows the figures and fills a workbook sheet. typeCase enters one fixed case and filled()
 * presses the output button and opens the file it wrote. The tests compare the shown figures and
 * sheet cells, check the sheet left empty for a zero bonus and the refusal of an exit before
 * entry, and optionally check that the sheet's own formulas, recomputed by a spreadsheet program,
 * agree with the window.
 */
#include "documents/workbook/Workbook.h"
#include "documents/workbook/Worksheet.h"
#include "payroll/tae/TfmIns_EmpTae2.h"
#include "tests/documents/DocumentsTestSupport.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cmath>

using namespace nemosa;
using namespace nemosa::test;

namespace {

// Name of the sheet the window fills, also part of the output file name.
const QString kSheet = QStringLiteral("퇴직금산정서");

// The number a filled cell holds (NaN when it holds none).
double Number(const xlsx::Worksheet& ws, int row, int col) {
    // NaN never compares equal, so an EXPECT_EQ on a missing or text cell fails instead of
    // matching 0.
    const xlsx::Cell* c = ws.cell(row, col);
    return c && c->kind == xlsx::Cell::Kind::Number ? c->number : std::nan("");
}

// Holds the document environment (output folder, scripted messages) and the window under test.
class SeveranceWindow : public ::testing::Test {
protected:
    DocumentEnvironment env;
    TfmIns_EmpTae2 window;

    // Five years and four months of service, 3,000,000 a month, bonus and leave allowance of the year.
    void typeCase(const QString& bonus) {
        window.e_emp_nm->setText(QStringLiteral("김퇴직"));
        window.e_dt_ipsa->setDate(QDate(2020, 3, 2));
        window.e_tae_taejik_dt->setDate(QDate(2024, 7, 1));
        for (int i = 0; i < 3; ++i)
            window.e_giganpay[i]->setText(QStringLiteral("3,000,000"));
        window.e_tae_sang->setText(bonus);
        window.e_tae_yeon->setText(QStringLiteral("400,000"));
        window.e_tae_kong->setText(QStringLiteral("100,000"));
        window.e_tong->setText(QStringLiteral("95,693.78"));
    }

    // Writes the sheet, then opens the written file; when nothing is written, the joined messages
    // explain why.
    std::unique_ptr<xlsx::Workbook> filled() {
        window.Button1Click();
        EXPECT_FALSE(window.lastOutput().isEmpty()) << env.messages().texts().join(QLatin1Char('|')).toStdString();
        auto book = std::make_unique<xlsx::Workbook>();
        EXPECT_TRUE(book->open(window.lastOutput()));
        return book;
    }
};

// 1,582 days run from 2020-03-02 through 2024-06-30. The average 103,296.71 is above the ordinary
// 95,693.78, so it is applied. Severance is 103,296.71 × 30 × 1,582 / 365 = 13,431,402, and
// 100,000 less gives 13,331,402.
TEST_F(SeveranceWindow, ShowsTheProgramsFiguresAndFillsTheSheet) {
    typeCase(QStringLiteral("1,200,000"));
    // 9,400,000 over the 91 days from 2024-04-01 to 06-30, rounded up to 1 전; 1,582 days of service.
    EXPECT_EQ(window.figure(QStringLiteral("계속근로일수")), QStringLiteral("1,582일"));
    EXPECT_EQ(window.figure(QStringLiteral("산정기간")), QStringLiteral("2024-04-01 ~ 2024-06-30 (91일)"));
    EXPECT_EQ(window.figure(QStringLiteral("1일 평균임금")), QStringLiteral("103,296.71"));
    EXPECT_EQ(window.figure(QStringLiteral("적용 1일 임금")), QStringLiteral("103,296.71"));
    EXPECT_EQ(window.figure(QStringLiteral("퇴직금")), QStringLiteral("13,431,402"));
    EXPECT_EQ(window.figure(QStringLiteral("차인 지급액")), QStringLiteral("13,331,402"));
    EXPECT_EQ(window.figure(QStringLiteral("근속연수")), QStringLiteral("5년"));
    EXPECT_FALSE(window.figure(QStringLiteral("퇴직소득세")).isEmpty());

    auto book = filled();
    xlsx::Worksheet* ws = book->sheet(kSheet);
    ASSERT_NE(ws, nullptr);
    EXPECT_EQ(QFileInfo(window.lastOutput()).fileName(), QStringLiteral("퇴직금산정서_0001.xlsx"));
    EXPECT_EQ(ws->text(4, 11), QStringLiteral("가나상사"));
    EXPECT_EQ(ws->text(4, 31), QStringLiteral("김퇴직"));
    EXPECT_EQ(ws->text(5, 11), QStringLiteral("2024-07-01"));
    EXPECT_EQ(ws->text(5, 31), QStringLiteral("2020-03-02"));
    EXPECT_EQ(Number(*ws, 13, 9), 3000000.0);
    EXPECT_EQ(ws->text(13, 36), QString());
    EXPECT_EQ(ws->text(15, 3), QStringLiteral("상여금"));
    EXPECT_EQ(Number(*ws, 15, 18), 1200000.0);
    EXPECT_EQ(ws->text(16, 3), QStringLiteral("연차수당"));
    EXPECT_EQ(Number(*ws, 23, 30), 95693.78);
    EXPECT_EQ(Number(*ws, 26, 24), 100000.0);
    EXPECT_EQ(ws->text(34, 1), QStringLiteral("가나상사 대표"));
    // Shown figures carry thousands separators, while the sheet holds plain numbers.
    const auto plain = [](QString t) { return t.remove(QLatin1Char(',')); };
    EXPECT_EQ(Number(*ws, 28, 11), plain(window.figure(QStringLiteral("퇴직소득세"))).toDouble());
    EXPECT_EQ(Number(*ws, 28, 31), plain(window.figure(QStringLiteral("지방소득세"))).toDouble());
}

// A bonus of 0 leaves row 15 empty, and the leave allowance keeps row 16 with its full 400,000.
TEST_F(SeveranceWindow, NoBonusLeavesItsRowUntouched) {
    typeCase(QStringLiteral("0"));
    auto book = filled();
    xlsx::Worksheet* ws = book->sheet(kSheet);
    ASSERT_NE(ws, nullptr);
    EXPECT_EQ(ws->text(15, 3), QString());
    EXPECT_EQ(ws->text(15, 18), QString());
    EXPECT_EQ(Number(*ws, 16, 18), 400000.0);
    // Without the bonus share: 9,100,000 / 91 = 100,000 a day.
    EXPECT_EQ(window.figure(QStringLiteral("1일 평균임금")), QStringLiteral("100,000.00"));
}

// An entry date after the exit date stops before any file is written.
TEST_F(SeveranceWindow, ExitBeforeEntryStopsWithAMessage) {
    typeCase(QStringLiteral("1,200,000"));
    window.e_dt_ipsa->setDate(QDate(2024, 8, 1));
    window.Button1Click();
    EXPECT_TRUE(window.lastOutput().isEmpty());
    EXPECT_TRUE(env.messages().texts().contains(QStringLiteral("퇴직일은 입사일자 뒤여야 합니다.")));
    EXPECT_FALSE(QFile::exists(env.outputFolder() + QStringLiteral("퇴직금산정서_0001.xlsx")));
}

// The sheet's own formulas, computed by a spreadsheet program, give the program's figures.
TEST_F(SeveranceWindow, SheetFormulasAgreeWithTheProgram) {
    // The test is skipped rather than failed when no soffice executable is on the path.
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty())
        GTEST_SKIP() << "no spreadsheet program to compute the sheet";
    typeCase(QStringLiteral("1,200,000"));
    auto book = filled();
    // The conversion runs with its own user profile under the test environment, so it does not
    // share one with another running instance. The computed values are exported as CSV into out.
    const QString out = env.path(QStringLiteral("csv"));
    QDir().mkpath(out);
    QProcess p;
    p.start(office, {QStringLiteral("-env:UserInstallation=file://") + env.path(QStringLiteral("lo")), QStringLiteral("--headless"),
                     QStringLiteral("--convert-to"), QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false"),
                     QStringLiteral("--outdir"), out, window.lastOutput()});
    // Waits up to two minutes for the conversion; a timeout fails the test.
    ASSERT_TRUE(p.waitForFinished(120000));
    QFile csv(out + QStringLiteral("/퇴직금산정서_0001.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << p.readAllStandardError().toStdString();
    // Splits on plain commas, which holds only while the compared numbers carry no thousands
    // separators or quoted commas.
    QList<QStringList> rows;
    for (const QByteArray& line : csv.readAll().split('\n'))
        rows.append(QString::fromUtf8(line).split(QLatin1Char(',')));
    // Uses 1-based sheet coordinates and strips quotes. Out-of-range cells read as empty through
    // QList::value.
    const auto cell = [&](int row, int col) {
        const QString t = rows.value(row - 1).value(col - 1);
        return QString(t).remove(QLatin1Char('"'));
    };
    EXPECT_EQ(cell(6, 11), QStringLiteral("1582"));      // 계속근로일수
    EXPECT_EQ(cell(19, 9), QStringLiteral("91"));        // 3개월 총일수
    EXPECT_EQ(cell(20, 9), QStringLiteral("103296.71")); // 1일 평균임금
    EXPECT_EQ(cell(25, 30), QStringLiteral("13431402")); // 퇴직금
    EXPECT_EQ(cell(27, 24), QStringLiteral("13331402")); // 차인 지급액
}

} // namespace
