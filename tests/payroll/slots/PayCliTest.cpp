/*
 * Tests the "calc pay" command-line calculation: a JSON request goes in on stdin and one computed
 * pay row comes out as JSON on stdout. Each test builds the request around a shared employee
 * fragment and reads the exit code, output and errors from CliRun. The tests cover generation with
 * explicit insurance rates, the null output when nothing is produced, the recomputation of
 * employment insurance on save, and rejection of malformed input.
 */
#include "cli/CliCommands.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace nemosa;

namespace {

// Exit code and captured output of one run; row() is an empty object when stdout is not a JSON
// object, such as "null".
struct CliRun {
    int rc = 0;
    QString out, err;
    QJsonObject row() const { return QJsonDocument::fromJson(out.toUtf8()).object(); }
};

// Feeds request as stdin to "calc pay" and captures both streams in memory, so no console or
// database is touched by the I/O.
CliRun CalcPay(const QString& request) {
    CliRun r;
    QString input = request;
    QTextStream in(&input), out(&r.out), err(&r.err);
    cli::CliIo io{in, out, err};
    r.rc = cli::RunCli({QStringLiteral("calc"), QStringLiteral("pay")}, io);
    return r;
}

// Ends with a comma so it can be spliced after "{". Its keys mix cases (EMP_CD, IsJa), yet the
// output row carries emp_cd in lower case. payment 2,500,000 is the base the insurance rates apply
// to.
const QString Emp = QStringLiteral(
    R"("emp": {"comp_cd": "C001", "EMP_CD": "E001", "emp_nm": "김근로", "knro_type1": "월급제", "payment": 2500000,
               "dt_ipsa": "2020-03-02", "IsJa": "YES"},)");

} // namespace

// kbhap is 2,090,000 + 410,000 = 2,500,000. Health is 2,500,000 × 3.595% = 89,875, cut to 89,870.
// Employment is 2,500,000 × 0.9% = 22,500. Columns the calculation does not own, knmu_ilsu and
// memo_x, pass through from "row" unchanged.
TEST(PayCli, GeneratesWithGivenRatesAndKeepsOtherColumns) {
    const CliRun r = CalcPay(QStringLiteral("{") + Emp + QStringLiteral(R"(
        "emppay": {"KB01": 2090000, "kb08": 410000, "sikb1": 10000, "kong01": 50000},
        "payitem": {"kb01": "기본급"}, "comp": {"is43": "NO"}, "ye": "2026", "mon": "01", "div": "급여",
        "insurance": "자동계산", "kntae": [], "view": null,
        "row": {"knmu_ilsu": 21, "memo_x": "그대로"},
        "rates": {"pension_rate": 4.75, "health_rate": 3.595, "care_ratio_of_health": 13.14, "employment_rate": 0.9,
                  "pension_base_floor": 0, "pension_base_ceiling": 0, "official_rounding": false}})"));
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    const QJsonObject row = r.row();
    EXPECT_EQ(row.value(QStringLiteral("kb01")).toDouble(), 2090000);
    EXPECT_EQ(row.value(QStringLiteral("kong03")).toDouble(), 118750); // 2,500,000 × 4.75%
    EXPECT_EQ(row.value(QStringLiteral("kong04")).toDouble(), 89870);  // 89,875 cut to 10 won
    EXPECT_EQ(row.value(QStringLiteral("kong05")).toDouble(), 11800);  // 89,870 × 13.14% = 11,808.9
    EXPECT_EQ(row.value(QStringLiteral("kong06")).toDouble(), 22500);
    EXPECT_EQ(row.value(QStringLiteral("kbhap")).toDouble(), 2500000);
    EXPECT_EQ(row.value(QStringLiteral("konghap")).toDouble(), 50000 + 118750 + 89870 + 11800 + 22500);
    EXPECT_EQ(row.value(QStringLiteral("knmu_ilsu")).toDouble(), 21);
    EXPECT_EQ(row.value(QStringLiteral("memo_x")).toString(), QStringLiteral("그대로"));
    EXPECT_EQ(row.value(QStringLiteral("emp_cd")).toString(), QStringLiteral("E001"));
    const QJsonObject notes = QJsonDocument::fromJson(row.value(QStringLiteral("calc_note")).toString().toUtf8()).object();
    EXPECT_EQ(notes.value(QStringLiteral("kong03")).toString(), QStringLiteral("보수월액 2,500,000 × 4.75% → 118,750"));
    EXPECT_EQ(notes.value(QStringLiteral("kb01")).toString(), QStringLiteral("기본급 2,090,000"));
}

// A null emppay gives "null". So does an hourly employee with no attendance, because there is
// nothing to generate. With "save", the hand-entered kong06 of 5 is replaced by (2,500,000 −
// 200,000, kb09 excluded by isBo09 "NO") × 0.9% = 20,700.
TEST(PayCli, NullWhenNothingIsGeneratedAndSaveRecomputesEmploymentInsurance) {
    CliRun r = CalcPay(QStringLiteral("{") + Emp + QStringLiteral(R"("emppay": null, "ye": "2024", "mon": "04"})"));
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.out, QStringLiteral("null\n"));

    r = CalcPay(QStringLiteral(R"({"emp": {"emp_cd": "E9", "knro_type1": "시급제"}, "emppay": {"sikb1": 10000},
                                   "ye": "2024", "mon": "04", "view": null})"));
    EXPECT_EQ(r.out, QStringLiteral("null\n"));

    r = CalcPay(QStringLiteral("{") + Emp + QStringLiteral(R"("emppay": {"kb01": 2300000, "kb09": 200000, "kong06": 5},
        "payitem": {"isBo09": "NO"}, "ye": "2024", "mon": "04", "insurance": "직접입력", "save": true,
        "rates": {"employment_rate": 0.9}})"));
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_EQ(r.row().value(QStringLiteral("kong06")).toDouble(), 20700);
    EXPECT_EQ(r.row().value(QStringLiteral("konghap")).toDouble(), 20700);

    // A non-numeric money value fails with exit code 1 and names the field and value. A top-level
    // array instead of an object also gives 1.
    r = CalcPay(QStringLiteral("{") + Emp + QStringLiteral(R"("emppay": {"kb01": "12a"}, "ye": "2024", "mon": "04"})"));
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.err, QStringLiteral("calc pay: kb01 '12a'은(는) 올바른 숫자가 아닙니다.\n"));
    EXPECT_EQ(CalcPay(QStringLiteral("[1]")).rc, 1);
}
