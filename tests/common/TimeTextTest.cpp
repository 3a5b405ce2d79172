/*
 * Tests the helpers that work on HH:MM texts. TimeTextSpan gives the time from begin to end less a
 * break, wrapping past midnight, and TimeTextSum adds three times and wraps at 24 hours.
 * TimeTextToHours turns a text into decimal hours, and IsTimeText accepts only two digits, a colon
 * and two digits within one day. NormalizeTimeText pads short hour texts and replaces bad ones
 * with 00:00 while showing a form message. SpaceFormula puts blanks around operators but keeps
 * fractions such as 1/12 tight.
 */
#include "common/Errors.h"
#include "common/TimeText.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace nemosa;

TEST(TimeText, SpanSumAndHours) {
    struct Span {
        const char *b, *e, *k, *out;
    };
    // Worked cases: 09:00 to 18:00 less 01:00 is 08:00, and 22:00 to 06:00 wraps past midnight to
    // 8 hours less 1, giving 07:00. An end before the begin, 09:30 to 09:10, wraps to 23:40. An
    // empty break or a four-character begin gives 00:00, and a 2-hour break on a 1-hour span gives
    // 01:00.
    const Span spans[] = {
        {"09:00", "18:00", "01:00", "08:00"},
        {"22:00", "06:00", "01:00", "07:00"},
        {"09:30", "09:10", "00:00", "23:40"},
        {"08:00", "17:00", "", "00:00"},
        {"09:00", "10:00", "02:00", "01:00"},
        {"0900", "18:00", "01:00", "00:00"},
    };
    for (const auto& c : spans)
        EXPECT_EQ(TimeTextSpan(QString::fromUtf8(c.b), QString::fromUtf8(c.e), QString::fromUtf8(c.k)),
                  QString::fromUtf8(c.out))
            << c.b << "-" << c.e;
    // Sums wrap at 24 hours, so 23:30 plus 01:00 is 24:30, shown as 00:30. The third argument is
    // added too: 12:00 + 00:45 + 00:30 = 13:15.
    EXPECT_EQ(TimeTextSum(QStringLiteral("23:30"), QStringLiteral("01:00"), QStringLiteral("00:00")), QStringLiteral("00:30"));
    EXPECT_EQ(TimeTextSum(QStringLiteral("20:00"), QStringLiteral("05:00"), QStringLiteral("00:00")), QStringLiteral("01:00"));
    EXPECT_EQ(TimeTextSum(QStringLiteral("12:00"), QStringLiteral("00:45"), QStringLiteral("00:30")), QStringLiteral("13:15"));
    // 08:45 is 8 + 45/60 = 8.75 hours. An empty text and ab:cd both give 0 here instead of an
    // error.
    EXPECT_DOUBLE_EQ(TimeTextToHours(QStringLiteral("08:45")), 8.75);
    EXPECT_DOUBLE_EQ(TimeTextToHours(QStringLiteral("00:00")), 0);
    EXPECT_DOUBLE_EQ(TimeTextToHours(QString()), 0);
    EXPECT_DOUBLE_EQ(TimeTextToHours(QStringLiteral("ab:cd")), 0);
}

TEST(TimeText, MalformedTextsRaiseInputErrors) {
    // Each of these throws InputError: a one-digit hour, a bare digit, hour 24, minute 60, or a
    // letter in the hour.
    for (const char* bad : {"8:30", "7", "24:00", "12:60", "1x:00"})
        EXPECT_THROW(TimeTextToHours(QString::fromUtf8(bad)), InputError) << bad;
    EXPECT_THROW(TimeTextSpan(QStringLiteral("09:00"), QStringLiteral("25:00"), QStringLiteral("00:00")), InputError);
    EXPECT_THROW(TimeTextSum(QStringLiteral("aa:00"), QStringLiteral("00:00"), QStringLiteral("00:00")), InputError);
}

TEST(TimeText, OnlyTwoDigitsColonTwoDigitsMakeATime) {
    // Near misses that must all be refused: leading or trailing blanks, signs, other separators, a
    // full-width colon or full-width digits, a three-digit minute, and a letter in a digit place.
    const char* notTimes[] = {" 9:00", "+9:00", "12:+5", "12: 5", "09.00", "09\uFF1A00", "0900", "09:00 ",
                              "09:000", "\uFF10\uFF19:00", "-1:00", "1e:00", "09:-0"};
    for (const char* bad : notTimes) {
        const QString t = QString::fromUtf8(bad);
        SCOPED_TRACE(bad);
        EXPECT_FALSE(IsTimeText(t));
        if (t.size() >= 5) { // a shorter begin or break gives "00:00" without reading the others
            EXPECT_THROW(TimeTextSpan(t, QStringLiteral("18:00"), QStringLiteral("01:00")), InputError);
            EXPECT_THROW(TimeTextSpan(QStringLiteral("09:00"), QStringLiteral("18:00"), t), InputError);
        }
        EXPECT_THROW(TimeTextSum(QStringLiteral("09:00"), t, QStringLiteral("00:00")), InputError);
        EXPECT_THROW(TimeTextSum(QStringLiteral("09:00"), QStringLiteral("00:00"), t), InputError);
    }
    // The bounds are 00:00 and 23:59; 24:00 and 12:60 fall outside.
    for (const char* good : {"00:00", "09:05", "23:59"})
        EXPECT_TRUE(IsTimeText(QString::fromUtf8(good))) << good;
    EXPECT_FALSE(IsTimeText(QStringLiteral("24:00")));
    EXPECT_FALSE(IsTimeText(QStringLiteral("12:60")));

    // A five-character text with ":" is kept only when it is a time.
    test::ScriptedEnvironment env;
    // Five-character texts with a colon that are not times become 00:00 and show the form message
    // once each.
    for (const char* bad : {" 9:00", "12:+5", "12: 5", "25:00"}) {
        env.messages().clear();
        EXPECT_EQ(NormalizeTimeText(QString::fromUtf8(bad)), QStringLiteral("00:00")) << bad;
        EXPECT_EQ(env.messages().texts(), QStringList{QStringLiteral(" 형태를 08:00  방식으로 입력바랍니다.")}) << bad;
    }
}

TEST(TimeText, NormalizeShowsTheFormMessage) {
    test::ScriptedEnvironment env;
    const QString msg = QStringLiteral(" 형태를 08:00  방식으로 입력바랍니다.");
    struct Case {
        const char* in;
        const char* out;
        bool message;
    };
    // One or two digits become that hour, so 7 becomes 07:00, and a valid five-character time is
    // kept. The texts 24, ab, 0830 and an empty text become 00:00 with the message, while a
    // three-character 012 becomes 00:00 with no message.
    const Case cases[] = {
        {"7", "07:00", false},
        {"07", "07:00", false},
        {"13:30", "13:30", false},
        {"24", "00:00", true},
        {"ab", "00:00", true},
        {"0830", "00:00", true},
        {"", "00:00", true},
        {"012", "00:00", false},
    };
    for (const auto& c : cases) {
        env.messages().clear();
        EXPECT_EQ(NormalizeTimeText(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
        EXPECT_EQ(env.messages().texts(), c.message ? QStringList{msg} : QStringList{}) << c.in;
    }
    // 8:3 is refused with InputError instead of being turned into 00:00.
    EXPECT_THROW(NormalizeTimeText(QStringLiteral("8:3")), InputError);
}

TEST(TimeText, SpaceFormula) {
    // Operators get one blank on each side, brackets close up on their contents, a fraction such
    // as 1/12 stays unspaced, and outer blanks are trimmed.
    EXPECT_EQ(SpaceFormula(QStringLiteral("(40*7)/365*1/12")), QStringLiteral("(40 * 7) / 365 * 1/12"));
    EXPECT_EQ(SpaceFormula(QStringLiteral(" 8 *  5+ 1/2*3")), QStringLiteral("8 * 5 + 1/2 * 3"));
    EXPECT_EQ(SpaceFormula(QStringLiteral("(8-1)*1/3")), QStringLiteral("(8 - 1) * 1/3"));
    EXPECT_EQ(SpaceFormula(QStringLiteral("(4*1.5*52*1/12)")), QStringLiteral("(4 * 1.5 * 52 * 1/12)"));
    EXPECT_EQ(SpaceFormula(QStringLiteral("(1/2*8)")), QStringLiteral("(1/2 * 8)"));
}

// Texts where a fraction meets digits, brackets or another fraction: the formula texts shown so far
// read this way, so every one stays as it is.
TEST(TimeText, SpaceFormulaKeepsItsReadingAtTheEdges) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"((11/2)) (", "((1 1/2))("}, // only the bracket right after a fraction closes up
        {"/1/12 ))2", "/ 1/12))2"},
        {"+ 1/1/12))", "+ 1 / 1/12))"},
        {"11/30*2", "1 1/3 0 * 2"}, // a "1/3" is found inside "11/30"
        {"1/21/3", "1/2 1/3"},
        {"(1/3)", "(1/3)"},
        {"-2*1/12", "- 2 * 1/12"},
        {"\t1/2 )", "1/2)"}, // other blanks are kept but trimmed at the ends
        {"(40+1)/7*365*1/3*1/12", "(40 + 1) / 7 * 365 * 1/3 * 1/12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpaceFormula(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}
