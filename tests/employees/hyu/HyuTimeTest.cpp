/*
 * Tests the break-time helpers. SumTime adds "HH:MM" lengths, and NormalizeTimeBox keeps a typed
 * hour or time and turns anything else into 00:00 with a message.
 */
#include "common/Errors.h"
#include "employees/hyu/HyuTime.h"
#include "tests/company/comp/QtPrinters.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace nemosa;
using namespace nemosa::test;

TEST(HyuTimeTest, SumTimeAddsThePeriodLengths) {
    EXPECT_EQ(SumTime({}), QStringLiteral("00:00"));
    EXPECT_EQ(SumTime({QStringLiteral("01:00"), QStringLiteral("00:15")}), QStringLiteral("01:15"));
    // Lengths not yet computed are left out.
    EXPECT_EQ(SumTime({QStringLiteral("02:00"), QString(), QStringLiteral("0"), QStringLiteral("02:30")}),
              QStringLiteral("04:30"));
    // 20:00 + 05:00 = 25:00 wraps past 24 hours to 01:00.
    EXPECT_EQ(SumTime({QStringLiteral("20:00"), QStringLiteral("05:00")}), QStringLiteral("01:00"));
    // Unlike an empty string or "0", which are skipped, an unparsable length throws InputError.
    EXPECT_THROW(SumTime({QStringLiteral("ab:cd")}), InputError);
}

TEST(HyuTimeTest, TimeBoxesKeepValidTimesAndResetEverythingElse) {
    // The leading space is part of the message the expected list is compared with.
    const QString wrong = QStringLiteral(" 형태를 08:00  방식으로 입력바랍니다.");
    struct Case {
        const char* typed;
        const char* kept;
        bool message;
    };
    const Case cases[] = {
        {"7", "07:00", false},
        {"07", "07:00", false},
        {"", "00:00", false},
        {"12:30", "12:30", false},
        {"23:59", "23:59", false},
        {"24", "00:00", true},
        {"ab", "00:00", true},
        {"0830", "00:00", true},
        {"8:3", "00:00", true},
        {"8:", "00:00", true},
        {"25:00", "00:00", true},
        {"ab:cd", "00:00", true},
        {"12:60", "00:00", true},
        {"123456", "00:00", true},
    };
    for (const Case& c : cases) {
        // Each typed value gets a fresh ScriptedEnvironment, so a message from one case cannot
        // carry over to the next.
        ScriptedEnvironment env;
        EXPECT_EQ(NormalizeTimeBox(QString::fromUtf8(c.typed)), QString::fromUtf8(c.kept)) << c.typed;
        EXPECT_EQ(env.messages().texts(), c.message ? QStringList{wrong} : QStringList()) << c.typed;
    }
}
