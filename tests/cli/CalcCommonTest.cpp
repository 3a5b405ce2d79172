/*
 * Runs the calc subcommand of nemosa3-cli in-process through RunCliWith and checks the exit
 * status, standard output and standard error. A result is printed on one line ending in a newline
 * with status 0. Input that cannot be read gives status 1 with a Korean message on standard error.
 * A wrong argument count or an unknown function gives status 2. A message shown during a
 * calculation goes to standard error while the result still prints with status 0.
 */
#include "cli/CliCommands.h"
#include "tests/cli/CliRunner.h"

#include <gtest/gtest.h>

using namespace nemosa;

namespace {

test::CliRun runCli(const QStringList& args) {
    return test::RunCliWith(args);
}

} // namespace

TEST(CalcCommon, PrintsTheResultOnOneLine) {
    struct Case {
        QStringList args;
        const char* out;
    };
    // Worked values: "07:20" is 7 + 20/60, printed to 15 significant digits. 22:00 to 06:00
    // crosses midnight for 8 hours, less the 01:00 break, giving 07:00. 23:30 + 01:00 wraps to
    // 00:30. TruncTo10 turns -15 into -10, toward zero. February 2023 is not a leap month, so it
    // ends on the 28th. 7 is padded to 3 digits.
    const Case cases[] = {
        {{QStringLiteral("TimeTextToHours"), QStringLiteral("07:20")}, "7.33333333333333\n"},
        {{QStringLiteral("TimeTextSpan"), QStringLiteral("22:00"), QStringLiteral("06:00"), QStringLiteral("01:00")}, "07:00\n"},
        {{QStringLiteral("TimeTextSum"), QStringLiteral("23:30"), QStringLiteral("01:00"), QStringLiteral("00:00")}, "00:30\n"},
        {{QStringLiteral("SpaceFormula"), QStringLiteral("(40*7)/365*1/12")}, "(40 * 7) / 365 * 1/12\n"},
        {{QStringLiteral("IntToZeroText"), QStringLiteral("7"), QStringLiteral("3")}, "007\n"},
        {{QStringLiteral("TruncTo10"), QStringLiteral("-15")}, "-10\n"},
        {{QStringLiteral("GetMonthLastDate"), QStringLiteral("2023"), QStringLiteral("02")}, "2023-02-28\n"},
        {{QStringLiteral("format"), QStringLiteral("#,##0"), QStringLiteral("2090000")}, "2,090,000\n"},
    };
    for (const auto& c : cases) {
        const test::CliRun r = runCli(QStringList{QStringLiteral("calc")} + c.args);
        EXPECT_EQ(r.status, 0) << c.args.first().toStdString();
        EXPECT_EQ(r.out, QString::fromUtf8(c.out));
        EXPECT_EQ(r.err, QString());
    }
}

// Unreadable text gives status 1, while a missing argument or an unknown function gives status 2
// with a usage or unknown-function line.
TEST(CalcCommon, InputErrorsGoToStandardErrorWithStatusOne) {
    test::CliRun r = runCli({QStringLiteral("calc"), QStringLiteral("TimeTextToHours"), QStringLiteral("1x:00")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, QString());
    EXPECT_EQ(r.err, QStringLiteral("'1x:00'은(는) 올바른 시각(hh:mm)이 아닙니다.\n"));

    r = runCli({QStringLiteral("calc"), QStringLiteral("TruncTo10"), QStringLiteral("만원")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, QStringLiteral("'만원'은(는) 올바른 숫자가 아닙니다.\n"));

    r = runCli({QStringLiteral("calc"), QStringLiteral("TimeTextSpan"), QStringLiteral("09:00")});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, QStringLiteral("usage: nemosa3-cli calc TimeTextSpan begin end break\n"));

    r = runCli({QStringLiteral("calc"), QStringLiteral("NoSuchFunction")});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, QStringLiteral("unknown function: NoSuchFunction\n"));
}

// 1e308, 1e999, -inf and both 32-bit integer extremes are each refused with status 1, nothing on
// standard output and the number or integer message.
TEST(CalcCommon, FiguresOutOfRangeAreRefusedWithTheConversionMessage) {
    const struct {
        QStringList args;
        const char* err;
    } cases[] = {
        {{QStringLiteral("format"), QStringLiteral("#,##0.##"), QStringLiteral("1e308")}, "'1e308'은(는) 올바른 숫자가 아닙니다.\n"},
        {{QStringLiteral("format"), QStringLiteral("#,##0"), QStringLiteral("1e999")}, "'1e999'은(는) 올바른 숫자가 아닙니다.\n"},
        {{QStringLiteral("TruncTo10"), QStringLiteral("-inf")}, "'-inf'은(는) 올바른 숫자가 아닙니다.\n"},
        {{QStringLiteral("IntToZeroText"), QStringLiteral("7"), QStringLiteral("-2147483648")},
         "'-2147483648'은(는) 올바른 정수가 아닙니다.\n"},
        {{QStringLiteral("IntToZeroText"), QStringLiteral("7"), QStringLiteral("2147483647")},
         "'2147483647'은(는) 올바른 정수가 아닙니다.\n"},
    };
    for (const auto& c : cases) {
        const test::CliRun r = runCli(QStringList{QStringLiteral("calc")} + c.args);
        EXPECT_EQ(r.status, 1) << c.args.join(u' ').toStdString();
        EXPECT_EQ(r.out, QString());
        EXPECT_EQ(r.err, QString::fromUtf8(c.err));
    }
    // The largest figures still print whole.
    EXPECT_EQ(runCli({QStringLiteral("calc"), QStringLiteral("format"), QStringLiteral("#,##0.##"),
                      QStringLiteral("999999999999999")})
                  .out,
              QStringLiteral("999,999,999,999,999\n"));
}

// An hour of 24 is not accepted: the result falls back to 00:00 with the format message on
// standard error, and the status stays 0.
TEST(CalcCommon, AShownMessageGoesToStandardErrorAndTheResultToStandardOutput) {
    test::CliRun r = runCli({QStringLiteral("calc"), QStringLiteral("NormalizeTimeText"), QStringLiteral("24")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, QStringLiteral("00:00\n"));
    EXPECT_EQ(r.err, QStringLiteral(" 형태를 08:00  방식으로 입력바랍니다.\n"));

    r = runCli({QStringLiteral("calc"), QStringLiteral("NormalizeTimeText"), QStringLiteral("7")});
    EXPECT_EQ(r.out, QStringLiteral("07:00\n"));
    EXPECT_EQ(r.err, QString());
}
