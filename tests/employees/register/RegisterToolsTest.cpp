/*
 * Tests the employee register's bulk tools against a real window and database: importing employees
 * from a filled spreadsheet or a CSV file, copying working hours between employees, opening the
 * input template and choosing a printout. The import sheet is made by filling a copy of the
 * bundled template, and CSVs are written into the test environment's folder. Each test then checks
 * the messages the window showed, the rows left in hx_emp, hx_emppay and hx_emp_hyu, and the calls
 * caught by the register hooks and the launcher.
 */
#include "common/AppPaths.h"
#include "common/Session.h"
#include "data/DataSetSlots.h"
#include "documents/TQZWriteExcel.h"
#include "tests/employees/register/RegisterFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

using namespace nemosa;
using namespace nemosa::test;

namespace {

// Template that writeSheet fills; the same file is later copied under the install root to make
// OpenInputTemplate find it.
const QString TemplateFile = QStringLiteral(NEMOSA_TEMPLATE_ROOT "/입력자료/입력자료2010.xlsx");

// One employee a line, columns B..U of the import sheet.
QStringList Employee(const QString& name, const QString& jumin, const QString& type, const QString& pay,
                     const QString& entry) {
    return {name, jumin, QStringLiteral("서울시 중구"), QStringLiteral("사원"), QStringLiteral("010-1234-5678"), type,
            QStringLiteral("YES"), QStringLiteral("상용"), QStringLiteral("월급제"), pay, QStringLiteral("12분의1"),
            entry, entry, QString(), QString(), QStringLiteral("2"), QStringLiteral("국민은행"),
            QStringLiteral("123-456-789"), QStringLiteral("생산부"), QStringLiteral("조립")};
}

// Adds the sheet and CSV writers and the schedule helpers to the register fixture, whose window,
// edit/choose/type helpers and SQL helpers these tests use.
class RegisterTools : public RegisterFixture {
protected:
    // Fills a copy of the import template with the employees from row 4 on.
    QString writeSheet(const QList<QStringList>& employees) {
        // The writer puts its result under the session's output folder, which may not exist yet in
        // a fresh environment.
        QDir().mkpath(Session().OutputDataFolder);
        TQZWriteExcel w;
        // Opens the template's input sheet for writing; isReady is then checked so a missing
        // template fails here and not at the first write.
        w.Create(QStringLiteral("자료입력"), 1, TemplateFile, QStringLiteral("import"));
        EXPECT_TRUE(w.isReady());
        // Employee r lands on sheet row r + 4 with its serial r + 1 in column 1 and its fields
        // from column 2, so the third employee (r = 2) is row 6, which is the row number the
        // import's error text must name.
        for (int r = 0; r < employees.size(); ++r) {
            w.Write_Single(r + 4, 1, QString::number(r + 1));
            for (int c = 0; c < employees[r].size(); ++c)
                w.Write_Single(r + 4, c + 2, employees[r][c]);
        }
        // The return value of WriteActive tells whether the file was written; the path returned
        // below is only used when it was.
        EXPECT_TRUE(w.WriteActive());
        return w.targetPath();
    }
    // Writes the lines joined by CRLF as UTF-8 into the environment's folder, with no final line
    // break.
    QString writeCsv(const QString& name, const QStringList& lines) {
        const QString path = env.path(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lines.join(QStringLiteral("\r\n")).toUtf8());
        return path;
    }
    // Heading row the CSV import looks for; one column is removed from it to test the refusal of a
    // file with a missing column.
    static QString CsvHeadings() {
        return QStringLiteral("순번,성명,주민등록번호,주소,직급,전화번호,근로형태,고용보험,계약형태,급여형태,책정급여,"
                              "연봉지급방법,입사일,계약시작일,계약종료일,계약갱신일,부양가족,은행명,계좌번호,근무부서,업무내용");
    }
    // Sets the full-time work type, weekday begin and end, 2 rest days a month and the night
    // hours, then saves, so the employee has a schedule worth copying.
    void setSchedule(const QString& begin, const QString& end, const QString& night) {
        choose(QStringLiteral("knro_type"), QStringLiteral("상근제"));
        type(QStringLiteral("td1_begin"), begin);
        type(QStringLiteral("td1_end"), end);
        type(QStringLiteral("mon_hyu_ilsu"), QStringLiteral("2"));
        edit(QStringLiteral("eNight1"))->setText(night);
        win->btnPostClick();
    }
    // Returns the weekday begin, end and break, the monthly rest days and the night hours as one
    // string, for example "08:30|17:30|01:00|2|1.5".
    QString scheduleOf(const QString& emp) {
        return value(QStringLiteral("select td1_begin, td1_end, td1_hyu, mon_hyu_ilsu, knro_ya from hx_emp "
                                    "where emp_cd = '") +
                     emp + QStringLiteral("'"));
    }
};

} // namespace

// One employee already holds code 0001, so the three good sheet rows must get 0002 to 0004 rather
// than starting again at 0001.
TEST_F(RegisterTools, ImportFromTheSheetTakesTheGoodRowsAndNamesTheBadOnes) {
    addEmployee(QStringLiteral("기존사원"), QStringLiteral("1"));
    win->btnPostClick();
    const QString path = writeSheet(
        {Employee(QStringLiteral("김철수"), QStringLiteral("900101-1234567"), QStringLiteral("상근제"),
                  QStringLiteral("2,090,000"), QStringLiteral("2024-01-02")),
         Employee(QStringLiteral("이영희"), QStringLiteral("920202-2345678"), QStringLiteral("2교대제"),
                  QStringLiteral("2500000"), QStringLiteral("2024-02-01")),
         Employee(QStringLiteral("오류급여"), QStringLiteral("930303-1"), QStringLiteral("상근제"),
                  QStringLiteral("이백만"), QStringLiteral("2024-02-01")),
         Employee(QStringLiteral("오류날짜"), QStringLiteral("930303-1"), QStringLiteral("상근제"),
                  QStringLiteral("100"), QStringLiteral("2024-02-30")),
         Employee(QStringLiteral("박민수"), QStringLiteral("880303-1456789"), QStringLiteral("3교대제"),
                  QStringLiteral("3000000"), QString())});
    // An empty path means the sheet could not be written; importing it would test nothing.
    ASSERT_FALSE(path.isEmpty());
    // Cleared so the import's summary is the only message compared below.
    env.messages().clear();
    win->ImportEmployeesFromSheet(path);
    // The two bad rows are named by sheet row (6 and 7) and are left out, while the row with an
    // empty entry date is imported with an empty dt_ipsa; "2,090,000" becomes 2090000 and the
    // first digit after the jumin hyphen, 1 or 2, sets issex.
    EXPECT_EQ(env.messages().texts(),
              QStringList{QStringLiteral("3명의 인사자료를 입력했습니다.\n\n입력하지 않은 행 2건:\n"
                                         "6행 책정급여: '이백만'은(는) 올바른 숫자가 아닙니다.\n"
                                         "7행 입사일: '2024-02-30'은(는) 없는 날짜입니다.")});
    EXPECT_EQ(rows(QStringLiteral("select emp_cd, emp_nm, issex, knro_type, knro_type1, knro_type3, isja, payment, "
                                  "dt_ipsa, buyang, is42, div_tae, hal_rate1, isauto from hx_emp order by emp_cd")),
              (QStringList{QStringLiteral("0001|기존사원||||||1|||매주|재직|1.5|NO"),
                           QStringLiteral("0002|김철수|남|상근제|월급제|1/12|YES|2090000|2024-01-02|2|매주|재직|1.5|"),
                           QStringLiteral("0003|이영희|여|2교대제|월급제|1/12|YES|2500000|2024-02-01|2|매주|재직|1.5|"),
                           QStringLiteral("0004|박민수|남|3교대제|월급제|1/12|YES|3000000||2|매주|재직|1.5|")}));
    // Every employee, the one added by hand included, gets a pay row with kb01 0; the import does
    // not work out a base pay.
    EXPECT_EQ(rows(QStringLiteral("select emp_cd, kb01 from hx_emppay order by emp_cd")),
              (QStringList{QStringLiteral("0001|0"), QStringLiteral("0002|0"), QStringLiteral("0003|0"),
                           QStringLiteral("0004|0")}));
    // The window's list dataset is reloaded after the import, so it holds all four employees.
    EXPECT_EQ(AdoSets().at(12)->RecordCount(), 4);
}

TEST_F(RegisterTools, ImportFromCsvAndRefusalOfMissingColumns) {
    const QString good = writeCsv(
        QStringLiteral("good.csv"),
        {QStringLiteral("근로자 일괄 입력자료"), QString(), CsvHeadings(),
         QStringLiteral("1,김철수,900101-1234567,\"서울시 중구, 1층\",사원,010,상근제,NO,상용,시급제,10000,,2024-01-02,,,,,,,,"),
         QStringLiteral("2,이영희,920202-2345678,부산,사원,010,상근제,NO,단시간,시급제,\"10,500\",,2024-01-03,,,,1,,,,")});
    env.messages().clear();
    win->ImportEmployeesFromSheet(good);
    EXPECT_EQ(env.messages().texts(), QStringList{QStringLiteral("2명의 인사자료를 입력했습니다.")});
    EXPECT_EQ(rows(QStringLiteral("select emp_cd, emp_nm, addr, payment, knro_type2 from hx_emp order by emp_cd")),
              (QStringList{QStringLiteral("0001|김철수|서울시 중구, 1층|10000|상용"),
                           QStringLiteral("0002|이영희|부산|10500|단시간")}));

    // Removing one heading makes the file lack a column the import needs.
    QString headings = CsvHeadings();
    headings.replace(QStringLiteral("책정급여,"), QString());
    const QString bad = writeCsv(QStringLiteral("bad.csv"),
                                 {QString(), QString(), headings, QStringLiteral("1,박민수,880303-1456789")});
    env.messages().clear();
    win->ImportEmployeesFromSheet(bad);
    // The whole file is refused with the file name, the heading line number and the missing
    // column, and no row of it is read.
    EXPECT_EQ(env.messages().texts(),
              QStringList{QStringLiteral("bad.csv: 입력자료의 3행에 다음 열 제목이 없습니다: 책정급여\n"
                                         "입력자료2010 양식의 \"자료입력\" 시트를 사용하세요.")});
    // Still 2: the two employees from good.csv, none from bad.csv.
    EXPECT_EQ(value(QStringLiteral("select count(*) from hx_emp")), QStringLiteral("2"));
}

// Two thousand rows checks that a large file is imported in one call and that codes run past three
// digits.
TEST_F(RegisterTools, ImportOfThousandsOfRowsInOneGo) {
    QStringList lines{QString(), QString(), CsvHeadings()};
    for (int i = 1; i <= 2000; ++i)
        lines << QStringLiteral("%1,사원%1,,,,,상근제,YES,상용,월급제,2000000,,2024-01-02,,,,,,,,").arg(i);
    lines << QStringLiteral("2001,,,,,,상근제,YES,상용,월급제,2000000,,,,,,,,,,");
    env.messages().clear();
    win->ImportEmployeesFromSheet(writeCsv(QStringLiteral("many.csv"), lines));
    EXPECT_EQ(env.messages().texts(),
              QStringList{QStringLiteral("2000명의 인사자료를 입력했습니다.\n\n입력하지 않은 행 1건:\n2004행 성명: 비어 있습니다.")});
    // Codes are four-digit strings, so max(emp_cd) is "2000" and min is "0001".
    EXPECT_EQ(rows(QStringLiteral("select count(*), max(emp_cd), min(emp_cd) from hx_emp")),
              QStringList{QStringLiteral("2000|2000|0001")});
    EXPECT_EQ(value(QStringLiteral("select count(*) from hx_emppay")), QStringLiteral("2000"));
}

TEST_F(RegisterTools, CopyWorkingHoursAndBulkEntry) {
    // Every break-details prompt answers 01:00, so the schedule saved below gets a 01:00 break.
    RegisterHooks().openBreakDetails = [](const QString&, const QString&, const QString&) {
        return std::optional<QString>(QStringLiteral("01:00"));
    };
    const QString a = addEmployee(QStringLiteral("원본"), QStringLiteral("1"));
    setSchedule(QStringLiteral("08:30"), QStringLiteral("17:30"), QStringLiteral("1.5"));
    // Break row for employee 0001, the one whose hours are copied; the copies must carry it to
    // each target.
    exec(QStringLiteral("insert into hx_emp_hyu (comp_cd, emp_cd, div1, div2, sno, hyu_begin, hyu_end, hyu_sil) "
                        "values ('C001', '0001', '상근제', '평일', '001', '12:00', '13:00', '01:00')"));
    const QString b = addEmployee(QStringLiteral("둘째"), QStringLiteral("1"));
    // Each target is given the same work type before the copy.
    choose(QStringLiteral("knro_type"), QStringLiteral("상근제"));
    const QString c = addEmployee(QStringLiteral("셋째"), QStringLiteral("1"));
    choose(QStringLiteral("knro_type"), QStringLiteral("상근제"));
    const QString d = addEmployee(QStringLiteral("넷째"), QStringLiteral("1"));
    choose(QStringLiteral("knro_type"), QStringLiteral("상근제"));
    win->btnPostClick();

    // Leaving the account box offers the copy; the lookup chooses the first employee.
    int looked = 0;
    // Stands in for the employee lookup and counts its calls, so the test can tell each copy made
    // exactly one lookup.
    RegisterHooks().chooseEmployee = [&looked, a] {
        ++looked;
        return a;
    };
    // Moves the window to the second employee, the one the copy writes to.
    AdoSets().at(12)->Locate(QStringLiteral("emp_cd"), b);
    ASSERT_EQ(win->empcode(), b);
    env.messages().clear();
    env.messages().answer(MsgButton::Yes); // 근무시간을 다른 사원과 동일하게 입력할까요?
    // Leaving the account box asks whether to copy another employee's hours; the queued Yes lets
    // the copy run.
    emit edit(QStringLiteral("kaebun"))->editingFinished();
    EXPECT_EQ(looked, 1);
    EXPECT_EQ(scheduleOf(b), QStringLiteral("08:30|17:30|01:00|2|1.5"));
    // The break row is duplicated under 0002 with the same work type, day kind and serial.
    EXPECT_EQ(rows(QStringLiteral("select emp_cd, div1, div2, sno, hyu_sil from hx_emp_hyu order by emp_cd")),
              (QStringList{QStringLiteral("0001|상근제|평일|001|01:00"), QStringLiteral("0002|상근제|평일|001|01:00")}));

    // Bulk entry from the second employee: the third gets it, the answer No stops before the fourth.
    env.messages().clear();
    // Answers are used in order: Yes for the third employee and No for the fourth, which stops the
    // bulk entry.
    env.messages().answer(MsgButton::Yes);
    env.messages().answer(MsgButton::No);
    win->BulkEntry();
    // The bulk entry looks up its source employee once more, making two lookups in all.
    EXPECT_EQ(looked, 2);
    EXPECT_EQ(env.messages().texts(), (QStringList{QStringLiteral("셋째 을 동일하게 일괄입력할까요?"),
                                                   QStringLiteral("넷째 을 동일하게 일괄입력할까요?")}));
    EXPECT_EQ(scheduleOf(c), QStringLiteral("08:30|17:30|01:00|2|1.5"));
    // The fourth employee was refused, so its schedule differs from the copied one.
    EXPECT_NE(scheduleOf(d), QStringLiteral("08:30|17:30|01:00|2|1.5"));
    // Break rows now exist for 0001, 0002 and 0003 only.
    EXPECT_EQ(value(QStringLiteral("select count(*) from hx_emp_hyu")), QStringLiteral("3"));
    // After the bulk entry the window is back on the employee it started from.
    EXPECT_EQ(win->empcode(), b);

    // An employee copied onto itself keeps its break rows.
    AdoSets().at(12)->Locate(QStringLiteral("emp_cd"), a);
    // Copying an employee onto itself returns its own code and must not remove its break row.
    EXPECT_EQ(win->CopyWorkingHours(a), a);
    EXPECT_EQ(value(QStringLiteral("select count(*) from hx_emp_hyu where emp_cd = '0001'")), QStringLiteral("1"));
}

TEST_F(RegisterTools, InputTemplateAndPrintChoices) {
    env.messages().clear();
    win->OpenInputTemplate();
    // With no template under the install root, the window shows this message instead of launching
    // anything.
    EXPECT_EQ(env.messages().texts(), QStringList{QStringLiteral("excel이 설치되어 있지 않습니다.")});
    const QString installed = AppPaths::InstallRoot() + QStringLiteral("/Excel/입력자료/입력자료2010.xlsx");
    QDir().mkpath(QFileInfo(installed).path());
    // Copying the bundled template to the path OpenInputTemplate checks makes the second call find
    // it.
    ASSERT_TRUE(QFile::copy(TemplateFile, installed));
    env.launcher().clear();
    win->OpenInputTemplate();
    ASSERT_EQ(env.launcher().calls().size(), 1);
    // The launcher is asked to open the template as a document, not to run it as a program.
    EXPECT_TRUE(env.launcher().calls()[0].document);
    EXPECT_EQ(QFileInfo(env.launcher().calls()[0].program).fileName(), QStringLiteral("입력자료2010.xlsx"));

    const QString code = addEmployee(QStringLiteral("김철수"), QStringLiteral("2090000"));
    choose(QStringLiteral("knro_type1"), QStringLiteral("월급제"));
    win->btnPostClick();
    QString printedKind, printedName, printedCompany;
    // Catches the pay-structure printout and keeps its kind and the employee and company names
    // from the dataset it was given.
    RegisterHooks().printPayStructure = [&](DataSet& rows, const QString& kind) {
        printedKind = kind;
        printedName = rows.Text(QStringLiteral("emp_nm"));
        printedCompany = rows.Text(QStringLiteral("comp_nm"));
    };
    // The contract choice does not call the pay-structure hook, so printedKind stays empty.
    win->PrintChoice(QStringLiteral("근로계약서"));
    EXPECT_TRUE(printedKind.isEmpty());
    win->PrintChoice(QStringLiteral("급여체계"));
    // The kind passed is the employee's pay type chosen above.
    EXPECT_EQ(printedKind, QStringLiteral("월급제"));
    EXPECT_EQ(printedName, QStringLiteral("김철수"));
    EXPECT_EQ(printedCompany, QStringLiteral("가나상사"));
    EXPECT_EQ(code, QStringLiteral("0001"));
}
