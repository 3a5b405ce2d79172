/*
 * Checks ForceDirPath, which creates every missing level of an absolute folder path. It refuses
 * relative or empty paths without touching the disk, and reports the level it could not create
 * through the message service.
 */
#include "common/Folders.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace nemosa;

TEST(Folders, RelativePathCreatesNothing) {
    test::ScriptedEnvironment env;
    const QString saved = QDir::currentPath();
    // The working folder moves into the temporary root so any folder created relative to it would
    // show up there; it is restored before the checks.
    QDir::setCurrent(env.root());
    EXPECT_FALSE(ForceDirPath(QStringLiteral("노무관리/출력자료")));
    EXPECT_FALSE(ForceDirPath(QStringLiteral("./a/b")));
    EXPECT_FALSE(ForceDirPath(QString()));
    QDir::setCurrent(saved);
    EXPECT_FALSE(QFileInfo::exists(env.path(QStringLiteral("노무관리"))));
    EXPECT_FALSE(QFileInfo::exists(env.path(QStringLiteral("a"))));
    EXPECT_TRUE(env.messages().texts().isEmpty());
}

TEST(Folders, AbsolutePathCreatesEveryLevel) {
    test::ScriptedEnvironment env;
    const QString deep = env.path(QStringLiteral("data/주식회사 한빛/출력자료/2024"));
    EXPECT_TRUE(ForceDirPath(deep));
    EXPECT_TRUE(QFileInfo(deep).isDir());
    // A trailing slash, native separators and levels that already exist all still count as
    // success.
    EXPECT_TRUE(ForceDirPath(deep + u'/')); // all levels there already
    EXPECT_TRUE(ForceDirPath(QDir::toNativeSeparators(deep)));
    EXPECT_TRUE(env.messages().texts().isEmpty());
}

TEST(Folders, ALevelThatCannotBeCreatedIsShown) {
    test::ScriptedEnvironment env;
    QFile blocker(env.path(QStringLiteral("data/출력자료")));
    // A plain file with the folder's name blocks that level.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where a folder should go
    blocker.close();
    EXPECT_FALSE(ForceDirPath(env.path(QStringLiteral("data/출력자료/2024"))));
    // The message names the blocked level in native separators followed by the failure text, and
    // the deeper level is never created.
    EXPECT_EQ(env.messages().texts(),
              QStringList{QDir::toNativeSeparators(env.path(QStringLiteral("data/출력자료"))) + QStringLiteral("디렉토리 생성실패")});
    EXPECT_FALSE(QFileInfo::exists(env.path(QStringLiteral("data/출력자료/2024"))));
}
