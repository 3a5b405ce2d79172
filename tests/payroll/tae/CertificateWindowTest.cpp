/*
 * Tests the certificate window, which writes employment, career and retirement certificates to
 * workbooks, on both database backends. Setup adds a current employee (0001) and one who left on
 * 2024-07-01 with a reason (0002). Each test picks a kind and an employee, presses the output
 * button and reads the resulting sheet, or the refusal message when the employee's dates rule that
 * kind out. A separate test covers the resident-number masking used on the certificates.
 */
#include "data/DataSetSlots.h"
#include "documents/empout/UnitEmpOut.h"
#include "payroll/tae/CertificateCells.h"
#include "payroll/tae/TfmIns_EmpTae.h"
#include "tests/documents/empout/EmpDocumentsFixture.h"
#include "data/SlotNumbers.h"

#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QTableView>

using namespace nemosa;
using namespace nemosa::test;

namespace {

// Builds on the document fixture, which supplies the company, output folder and workbook reader.
class CertificateWindow : public EmpDocumentsFixture {
protected:
    // Returns early when the base setup skipped or failed, so no employees are added and the
    // window is not shown without a database.
    void SetUp() override {
        EmpDocumentsFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addEmployee(QStringLiteral("0001"), QStringLiteral("김재직"), {{QStringLiteral("dt_ipsa"), QStringLiteral("2020-03-02")}});
        addEmployee(QStringLiteral("0002"), QStringLiteral("이퇴직"),
                    {{QStringLiteral("dt_ipsa"), QStringLiteral("2019-05-01")},
                     {QStringLiteral("tae_taejik_dt"), QStringLiteral("2024-07-01")},
                     {QStringLiteral("tae_sayu"), QStringLiteral("개인사정")}});
        win.FormShow();
    }

    // Looks up the employee's record index in the Emp data set and selects the same row in the
    // list, assuming the list shows records in data-set order. FAIL() here ends only this helper,
    // so the caller goes on.
    void pick(const QString& code) {
        const DataSet& ds = *AdoSets().at(slot::Emp);
        for (int r = 0; r < ds.RecordCount(); ++r)
            if (ds.TextAt(r, ds.FindField(QStringLiteral("emp_cd"))) == code) {
                win.list()->selectRow(r);
                return;
            }
        FAIL() << "employee " << code.toStdString() << " is not listed";
    }

    TfmIns_EmpTae win;
};

// Each kind writes its own file and sheet. For 0002, the period ends the day before the exit date:
// 2024-07-01 gives 2024-06-30. The exit reason appears only on the retirement certificate, and the
// expected file name ends in _0001 for both employees.
TEST_P(CertificateWindow, EachKindFillsItsOwnCertificate) {
    struct Case {
        const char16_t* kind;
        const char* code;
        const char16_t* exit;
        const char16_t* period;
        const char16_t* statement;
    };
    const Case cases[] = {
        {u"재직", "0001", u"", u"2020-03-02 ~ 현재", u"위 사람은 현재 당사에 재직하고 있음을 증명합니다."},
        {u"경력", "0002", u"2024-07-01", u"2019-05-01 ~ 2024-06-30", u"위 사람은 위의 기간 동안 당사에 근무하였음을 증명합니다."},
        {u"퇴직", "0002", u"2024-07-01", u"2019-05-01 ~ 2024-06-30",
         u"위 사람은 위의 기간 동안 당사에 근무하고 퇴직하였음을 증명합니다."},
    };
    EXPECT_EQ(win.kind()->currentText(), QStringLiteral("재직"));
    for (const Case& c : cases) {
        const QString kind = QString::fromUtf16(c.kind);
        SCOPED_TRACE(kind.toStdString());
        win.kind()->setCurrentText(kind);
        pick(QString::fromLatin1(c.code));
        win.Button2Click();
        const QString file = kind + QStringLiteral("증명서_0001.xlsx");
        ASSERT_EQ(QFileInfo(win.lastOutput()).fileName(), file) << env.messages().lastText().toStdString();
        const auto sheet = read(file, kind + QStringLiteral("증명서"));
        EXPECT_EQ(sheet->Read_Single(4, 8), QStringLiteral("900101-1******"));
        EXPECT_EQ(sheet->Read_Single(7, 3), QStringLiteral("가나상사"));
        EXPECT_EQ(sheet->Read_Single(7, 8), QStringLiteral("홍길동"));
        EXPECT_EQ(sheet->Read_Single(8, 3), QStringLiteral("서울시 중구 세종대로 1"));
        EXPECT_EQ(sheet->Read_Single(11, 8), QString::fromUtf16(c.exit));
        EXPECT_EQ(sheet->Read_Single(12, 8), QStringLiteral("생산"));
        EXPECT_EQ(sheet->Read_Single(13, 3), QString::fromUtf16(c.period));
        EXPECT_EQ(sheet->Read_Single(14, 3), kind == u"퇴직" ? QStringLiteral("개인사정") : QString());
        EXPECT_EQ(sheet->Read_Single(17, 1), QString::fromUtf16(c.statement));
        EXPECT_EQ(sheet->Read_Single(21, 1), QStringLiteral("가나상사 대표 홍길동 (인)"));
    }
}

// A retirement certificate needs an exit date, and an employment certificate needs the employee
// not to have left. Each refusal writes no file and names the employee.
TEST_P(CertificateWindow, KindsTheEmployeeCannotHaveAreRefused) {
    win.kind()->setCurrentText(QStringLiteral("퇴직"));
    pick(QStringLiteral("0001"));
    win.Button2Click();
    EXPECT_TRUE(win.lastOutput().isEmpty());
    EXPECT_EQ(env.messages().lastText(), QStringLiteral("김재직 사원은 퇴직일이 없어 퇴직증명서를 발급할 수 없습니다."));
    EXPECT_FALSE(QFileInfo::exists(output(QStringLiteral("퇴직증명서_0001.xlsx"))));

    win.kind()->setCurrentText(QStringLiteral("재직"));
    pick(QStringLiteral("0002"));
    win.Button2Click();
    EXPECT_TRUE(win.lastOutput().isEmpty());
    EXPECT_EQ(env.messages().lastText(), QStringLiteral("이퇴직 사원은 2024-07-01에 퇴직하여 재직증명서를 발급할 수 없습니다."));
}

// Keeps the six birth digits and the first digit after them, with or without a dash. Too short a
// number gives six stars; an empty one stays empty.
TEST(CertificateCells, ResidentNumberKeepsOnlyBirthDateAndSex) {
    EXPECT_EQ(MaskedResidentNumber(QStringLiteral("900101-1234567")), QStringLiteral("900101-1******"));
    EXPECT_EQ(MaskedResidentNumber(QStringLiteral("9001011234567")), QStringLiteral("900101-1******"));
    EXPECT_EQ(MaskedResidentNumber(QStringLiteral("9001")), QStringLiteral("******"));
    EXPECT_EQ(MaskedResidentNumber(QString()), QString());
}

INSTANTIATE_TEST_SUITE_P(Backends, CertificateWindow, ::testing::Values(schema::Backend::Sqlite, schema::Backend::Postgres),
                         BackendName);

} // namespace
