/*
 * Checks that EncodeSetting turns a setting's UTF-8 bytes into two hex digits each, scrambled with
 * a 16-bit key, and that DecodeSetting restores the text only with that key. Also checks that
 * HexToText reads hex pairs and rejects anything else with InputError.
 */
#include "common/Errors.h"
#include "common/SettingScrambler.h"

#include <gtest/gtest.h>

using namespace nemosa;

TEST(SettingScrambler, RoundTripsWithTheSameKeyOnly) {
    const QString texts[] = {
        QStringLiteral("192.168.0.10"),
        QStringLiteral("sa;Password=한글 암호!;Initial Catalog=노무관리;Data Source=서버"),
        QString(),
    };
    for (const QString& plain : texts) {
        for (const quint16 key : {DefaultSettingKey(), quint16(1), quint16(65535)}) {
            const QString hex = EncodeSetting(plain, key);
            // Two hex digits per UTF-8 byte, so each Hangul syllable, three bytes, takes six
            // digits; empty text gives empty hex.
            EXPECT_EQ(hex.size(), plain.toUtf8().size() * 2);
            EXPECT_EQ(DecodeSetting(hex, key), plain) << key;
        }
    }
    const QString hex = EncodeSetting(texts[1], DefaultSettingKey());
    EXPECT_FALSE(hex.contains(QStringLiteral("Password")));
    EXPECT_NE(DecodeSetting(hex, quint16(DefaultSettingKey() + 1)), texts[1]);
    // Decoding accepts lowercase hex digits as well.
    EXPECT_EQ(DecodeSetting(hex.toLower(), DefaultSettingKey()), texts[1]);
    // The key runs on: the same character twice does not scramble the same way twice.
    const QString same = EncodeSetting(QStringLiteral("aaaa"), DefaultSettingKey());
    // The key changes from byte to byte, so repeated letters give different pairs.
    EXPECT_NE(same.mid(0, 2), same.mid(2, 2));
}

TEST(SettingScrambler, HexPairs) {
    EXPECT_EQ(HexToText(QStringLiteral("41426a")), QStringLiteral("ABj"));
    // A trailing odd digit is dropped, while a space, a non-hex letter or a dot anywhere throws.
    EXPECT_EQ(HexToText(QStringLiteral("414")), QStringLiteral("A")); // odd last digit ignored
    EXPECT_EQ(HexToText(QString()), QString());
    for (const char* bad : {"4G", "41 2", "zz", "192.168.0.1"}) {
        EXPECT_THROW(HexToText(QString::fromUtf8(bad)), InputError) << bad;
        EXPECT_THROW(DecodeSetting(QString::fromUtf8(bad), DefaultSettingKey()), InputError) << bad;
    }
    try {
        HexToText(QStringLiteral("41zz"));
        ADD_FAILURE();
    } catch (const InputError& e) {
        // The message quotes only the offending pair.
        EXPECT_EQ(e.text(), QStringLiteral("'zz'은(는) 올바른 16진수가 아닙니다."));
    }
}
