/*
 * Checks the parameter texts of report requests. Each builder used by the report windows reads
 * back into the same fields. Each malformed ledger or leave text gives a message naming the field
 * at fault. Resident numbers are masked after the sex digit. The readers return an empty string on
 * success and a message otherwise, which is why every read is compared with QString().
 */
#include "documents/ReportRequest.h"
#include "documents/payreports/PayReportRules.h"
#include "report/PeopleReportData.h"
#include "report/ReportParameters.h"

#include <gtest/gtest.h>

using namespace nemosa;
using namespace nemosa::report;

// The texts the report windows build are read back into the same fields.
TEST(ReportParametersTest, ReadsWhatTheWindowsBuild) {
    PayReportParameters p;
    // The trailing comma in "E002,E005," yields exactly two excluded codes, with no empty third
    // entry.
    ASSERT_EQ(ReadLedgerParameters(LedgerParameters(QStringLiteral("C001"), QStringLiteral("2024"), QStringLiteral("01"),
                                                    QStringLiteral("급여"), QStringLiteral("월급제"),
                                                    QStringLiteral("2023-12-25"), QStringLiteral("E002,E005,")),
                                   p),
              QString());
    EXPECT_EQ(p.comp, QStringLiteral("C001"));
    EXPECT_EQ(p.month, QStringLiteral("01"));
    EXPECT_EQ(p.payType, QStringLiteral("월급제"));
    EXPECT_EQ(p.payDate, QStringLiteral("2023-12-25"));
    EXPECT_EQ(p.excluded, (QStringList{QStringLiteral("E002"), QStringLiteral("E005")}));

    PayReportParameters s;
    ASSERT_EQ(ReadPaySlipParameters(PaySlipParameters(QStringLiteral("C001"), QStringLiteral("2024"), QStringLiteral("12"),
                                                      QStringLiteral("상여"), QStringLiteral("2024-12-25"), QString()),
                                    s),
              QString());
    EXPECT_EQ(s.kind, QStringLiteral("상여"));
    EXPECT_EQ(s.month, QStringLiteral("12"));
    EXPECT_TRUE(s.excluded.isEmpty());

    PayReportParameters t;
    ASSERT_EQ(ReadTransferParameters(TransferParameters(QStringLiteral("C001"), QStringLiteral("2024"), QStringLiteral("3"),
                                                        QStringLiteral("급여"), QStringLiteral("25")),
                                     t),
              QString());
    // The month "3" comes back padded as "03", while the pay date is built from the unpadded month
    // and the day "25", as "2024-3-25".
    EXPECT_EQ(t.month, QStringLiteral("03"));
    EXPECT_EQ(t.payDate, QStringLiteral("2024-3-25"));

    // The index chooses the reckoning, and only 1 makes the ledger per employee.
    for (int index : {0, 1}) {
        LeaveReportParameters l;
        ASSERT_EQ(ReadLeaveParameters(LeaveLedgerParameters(QStringLiteral("C001"), QStringLiteral("2024"), index), l),
                  QString());
        EXPECT_EQ(l.year, QStringLiteral("2024"));
        EXPECT_EQ(l.perEmployee, index == 1);
    }

    ReportRequestParts parts;
    // The company name holds '^', the request separator, and still parses back whole.
    ASSERT_TRUE(ParseReportRequest(BuildReportRequest(QStringLiteral("RptEMPList1.rpt"), QStringLiteral("PDF"),
                                                      QStringLiteral("C001"), QStringLiteral("가나^상사")),
                                   parts));
    EXPECT_EQ(parts.companyName, QStringLiteral("가나^상사"));
    // A request with only three '^' parts is rejected.
    EXPECT_FALSE(ParseReportRequest(QStringLiteral("RptEMPList1.rpt^PDF^C001"), parts));
}

TEST(ReportParametersTest, BadParametersAreNamed) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each text differs from a valid ledger text in one field. A valid text has seven ';' fields,
    // the last one possibly empty. The first case lacks the trailing ';', so it has six fields and
    // is too short.
    const Case cases[] = {
        {"C001;2024;01;급여;전체;2024-01-25", "매개변수가 모자랍니다"},
        {";2024;01;급여;전체;2024-01-25;", "회사코드가 없습니다"},
        {"C001;24;01;급여;전체;2024-01-25;", "년도가 올바르지 않습니다: 24"},
        {"C001;2024;13;급여;전체;2024-01-25;", "월이 올바르지 않습니다: 13"},
        {"C001;2024;01;;전체;2024-01-25;", "급여구분이 없습니다"},
        {"C001;2024;01;급여;연봉;2024-01-25;", "급여형태가 올바르지 않습니다: 연봉"},
    };
    for (const Case& c : cases) {
        PayReportParameters p;
        EXPECT_TRUE(ReadLedgerParameters(QString::fromUtf8(c.text), p).contains(QString::fromUtf8(c.message))) << c.text;
    }
    LeaveReportParameters l;
    // 3 is no valid reckoning, so the message names "기산방식".
    EXPECT_TRUE(ReadLeaveParameters(QStringLiteral("C001;202401-01;202412-31;3"), l).contains(QStringLiteral("기산방식")));
    // The start and end here are bare years instead of the yyyymm-dd form, so the message names
    // "년도".
    EXPECT_TRUE(ReadLeaveParameters(QStringLiteral("C001;2024;2024;1"), l).contains(QStringLiteral("년도")));
}

TEST(ReportParametersTest, ResidentNumbersAreMaskedAfterTheSexDigit) {
    // Everything up to and including the seventh digit stays, with or without the hyphen.
    EXPECT_EQ(MaskedResidentNumber(QStringLiteral("900101-1234567")), QStringLiteral("900101-1******"));
    EXPECT_EQ(MaskedResidentNumber(QStringLiteral("9001011234567")), QStringLiteral("9001011******"));
    // A text too short to reach the sex digit is masked completely, and an empty one stays empty.
    EXPECT_EQ(MaskedResidentNumber(QStringLiteral("9001")), QStringLiteral("****"));
    EXPECT_EQ(MaskedResidentNumber(QString()), QString());
}
