/*
 * Checks that PasswordHash::Make yields a salted hash text that IsHash recognises, and that Verify
 * accepts only the exact typed password. Stored text that is not a hash falls back to exact
 * comparison, while damaged or empty stored text matches nothing.
 */
#include "app/PasswordHash.h"

#include <gtest/gtest.h>

using nemosa::PasswordHash;

// The stored hash does not contain the password, and a case change or an empty password fails to
// verify it.
TEST(PasswordHashTest, HashAcceptsThePasswordAsTypedOnly) {
    const QString stored = PasswordHash::Make(QStringLiteral("Pa'ss;--"));
    ASSERT_TRUE(PasswordHash::IsHash(stored));
    EXPECT_FALSE(stored.contains(QStringLiteral("Pa'ss")));
    EXPECT_TRUE(PasswordHash::Verify(QStringLiteral("Pa'ss;--"), stored));
    EXPECT_FALSE(PasswordHash::Verify(QStringLiteral("pa'ss;--"), stored));
    EXPECT_FALSE(PasswordHash::Verify(QString(), stored));
    // A fresh salt every time.
    EXPECT_NE(PasswordHash::Make(QStringLiteral("Pa'ss;--")), stored);
}

// Stored text that is not a hash is compared exactly, so case and length both matter.
TEST(PasswordHashTest, OldClearTextRowsCompareExactly) {
    EXPECT_FALSE(PasswordHash::IsHash(QStringLiteral("abcd")));
    EXPECT_TRUE(PasswordHash::Verify(QStringLiteral("abcd"), QStringLiteral("abcd")));
    EXPECT_FALSE(PasswordHash::Verify(QStringLiteral("ABCD"), QStringLiteral("abcd")));
    EXPECT_FALSE(PasswordHash::Verify(QStringLiteral("abc"), QStringLiteral("abcd")));
}

TEST(PasswordHashTest, LongAndKoreanPasswords) {
    const QString longText = QString(5000, QLatin1Char('x')) + QStringLiteral("비밀");
    const QString stored = PasswordHash::Make(longText);
    EXPECT_TRUE(PasswordHash::Verify(longText, stored));
    // Dropping only the two trailing Hangul letters after 5000 characters fails, so the whole
    // input counts.
    EXPECT_FALSE(PasswordHash::Verify(longText.left(5000), stored));
}

TEST(PasswordHashTest, DamagedHashTextIsNotAHash) {
    const QString stored = PasswordHash::Make(QStringLiteral("abcd"));
    EXPECT_FALSE(PasswordHash::IsHash(stored.left(20)));
    EXPECT_FALSE(PasswordHash::Verify(QStringLiteral("abcd"), stored.left(20)));
}

// Even Verify(stored, stored) must fail for these, so none of them is compared as clear text. The
// last case is a good hash with its final '$' part removed.
TEST(PasswordHashTest, DamagedHashOrEmptyStoredTextOpensNothing) {
    const QString good = PasswordHash::Make(QStringLiteral("abcd"));
    // Each stored text, tried with itself and with the obvious guesses.
    const QString cases[] = {
        QString(),
        QStringLiteral("$scrypt$bogus"),
        QStringLiteral("$scrypt$"),
        QStringLiteral("$scrypt$ln=99,r=8,p=1$AAAA$AAAA"),
        good.left(good.lastIndexOf(QLatin1Char('$'))),
    };
    for (const QString& stored : cases) {
        SCOPED_TRACE(stored.toStdString());
        EXPECT_FALSE(PasswordHash::Verify(stored, stored));
        EXPECT_FALSE(PasswordHash::Verify(QString(), stored));
        EXPECT_FALSE(PasswordHash::Verify(QStringLiteral("abcd"), stored));
    }
}
