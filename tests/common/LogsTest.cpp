/*
 * Checks the error log and the history trace. LogsTest installs a settable clock, which fixes each
 * line's time stamp and the per-day folder, and the files land under the program folder of the
 * scripted environment. Error lines go to Err/yyyyMMdd/Err.log, and trace lines go to
 * Histoty/yyyyMMdd/Histoty.log only while the history switch holds true. Each line is
 * HH:mm:ss:zzz, three spaces, the text and CRLF.
 */
#include "common/AppPaths.h"
#include "common/Logs.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace nemosa;

namespace {

// Gives an empty array when the file cannot be opened, so a missing log simply compares unequal.
QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A log test with a settable clock and the program folder in a temporary folder.
class LogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda captures this, so changing m_now moves the clock between writes; TearDown
        // passes an empty function and an empty switch so neither leaks into other tests.
        SetLogClock([this] { return m_now; });
        SetHistoryLogOn(QString());
    }
    void TearDown() override {
        SetLogClock({});
        SetHistoryLogOn(QString());
    }
    QString logFile(const char* relative) const { return env.path(QStringLiteral("program/") + QString::fromUtf8(relative)); }

    test::ScriptedEnvironment env;
    // 23:59:58.007 on 31 March: adding 1.5 seconds stays on the same day at 23:59:59.507.
    QDateTime m_now{QDate(2024, 3, 31), QTime(23, 59, 58, 7)};
};

} // namespace

TEST_F(LogsTest, ErrorsOfOneDayShareOneFileAndTheNextDayGetsANewFolder) {
    EXPECT_TRUE(WriteErrorLog(QStringLiteral("hx_emp=테이블이 없습니다=select * from hx_emp")));
    m_now = m_now.addMSecs(1500);
    EXPECT_TRUE(WriteErrorLog(QStringLiteral("연결 실패")));
    EXPECT_EQ(readBytes(logFile("Err/20240331/Err.log")),
              QStringLiteral("23:59:58:007   hx_emp=테이블이 없습니다=select * from hx_emp\r\n"
                             "23:59:59:507   연결 실패\r\n")
                  .toUtf8());

    // Crossing midnight starts a new dated folder, while the previous day's file keeps its two
    // lines.
    m_now = QDateTime(QDate(2024, 4, 1), QTime(0, 0, 1, 250));
    EXPECT_TRUE(WriteErrorLog(QStringLiteral("다음 날")));
    EXPECT_EQ(readBytes(logFile("Err/20240401/Err.log")), QStringLiteral("00:00:01:250   다음 날\r\n").toUtf8());
    EXPECT_EQ(readBytes(logFile("Err/20240331/Err.log")).count("\r\n"), 2);
    // Error logging never creates the history folder.
    EXPECT_FALSE(QFileInfo::exists(logFile("Histoty")));
}

TEST_F(LogsTest, AMultiLineMessageIsWrittenUnchanged) {
    // Line breaks inside the message are written as they are; only one CRLF is appended.
    WriteErrorLog(QStringLiteral("첫 줄\r\n둘째 줄\n셋째 줄"));
    EXPECT_EQ(readBytes(logFile("Err/20240331/Err.log")),
              QStringLiteral("23:59:58:007   첫 줄\r\n둘째 줄\n셋째 줄\r\n").toUtf8());
}

TEST_F(LogsTest, TracingOnlyWhileTheSwitchHoldsTrue) {
    // Empty text, false, TRUE and 1 all leave tracing off, so only the exact lowercase true turns
    // it on.
    for (const char* value : {"", "false", "TRUE", "1"}) {
        SetHistoryLogOn(QString::fromUtf8(value));
        TraceHistory(QStringLiteral("hx_emp:select * from hx_emp"));
    }
    EXPECT_FALSE(QFileInfo::exists(logFile("Histoty")));

    SetHistoryLogOn(QStringLiteral("true"));
    TraceHistory(QStringLiteral("hx_emp:select * from hx_emp"));
    // A trace line carries the program's file path in native separators, then => before the text.
    EXPECT_EQ(readBytes(logFile("Histoty/20240331/Histoty.log")),
              (QStringLiteral("23:59:58:007   ") + QDir::toNativeSeparators(QCoreApplication::applicationFilePath()) + QStringLiteral("=>hx_emp:select * from hx_emp\r\n")).toUtf8());
    EXPECT_FALSE(QFileInfo::exists(logFile("Err")));
}

TEST_F(LogsTest, AnUnwritableLogReportsFalseInsteadOfThrowing) {
    // A file standing where the Err folder should go makes the write fail.
    QFile blocker(logFile("Err"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should go
    blocker.close();
    EXPECT_FALSE(WriteErrorLog(QStringLiteral("디스크 오류")));
}

TEST_F(LogsTest, LogFoldersAndFilesAreTheOwnersOnly) {
    ASSERT_TRUE(WriteErrorLog(QStringLiteral("오류")));
    SetHistoryLogOn(QStringLiteral("true"));
    TraceHistory(QStringLiteral("hx_emp:select ?"));
    // Folders need owner read, write and execute, files owner read and write, and neither may
    // grant anything to group or others.
    const auto ownerDir = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const auto ownerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    for (const char* folder : {"Err", "Err/20240331", "Histoty", "Histoty/20240331"}) {
        SCOPED_TRACE(folder);
        const auto p = QFileInfo(logFile(folder)).permissions();
        EXPECT_EQ(p & ownerDir, ownerDir);
        EXPECT_EQ(p & others, QFileDevice::Permissions());
    }
    for (const char* file : {"Err/20240331/Err.log", "Histoty/20240331/Histoty.log"}) {
        SCOPED_TRACE(file);
        const auto p = QFileInfo(logFile(file)).permissions();
        EXPECT_EQ(p & ownerFile, ownerFile);
        EXPECT_EQ(p & others, QFileDevice::Permissions());
    }
}
