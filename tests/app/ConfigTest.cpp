/*
 * Tests that TDMLocal::DMRead fills the session from the ini file and the patch file. Every test
 * starts with ResetSession() and its own ScriptedEnvironment, then writes only the keys it needs
 * before reading. Server addresses are stored scrambled with DefaultSettingKey(), and every key
 * left unwritten must take its default. The patch file's server and port numbers pick which
 * address and which service port the channel URLs use. The last test writes a fresh install config
 * with WriteInstallConfig and checks that DMRead can start from it, and that a second write leaves
 * the existing file as it is.
 */
#include "app/TDMLocal.h"
#include "app/InstallConfig.h"
#include "common/AppPaths.h"
#include "common/Errors.h"
#include "common/Session.h"
#include "common/SettingScrambler.h"
#include "tests/support/TestSupport.h"

#include <QSettings>

#include <gtest/gtest.h>

using namespace nemosa;

namespace {

class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override { ResetSession(); }

    // Each call opens its own QSettings, which writes the values to the file when it is destroyed
    // at the end of the call, so a TDMLocal created afterwards reads them.
    void writeIni(const QString& section, const QList<QPair<QString, QString>>& values) {
        QSettings ini(TDMLocal::IniFileName(), QSettings::IniFormat);
        ini.beginGroup(section);
        for (const auto& [k, v] : values)
            ini.setValue(k, v);
    }
    void writeAddresses() {
        // The addresses are scrambled with the same key DMRead decodes them with; each test here
        // depends on getting the three plain addresses back.
        const quint16 key = DefaultSettingKey();
        writeIni(QStringLiteral("USER"), {{QStringLiteral("IP1"), EncodeSetting(QStringLiteral("10.0.0.1"), key)},
                                          {QStringLiteral("IP2"), EncodeSetting(QStringLiteral("10.0.0.2"), key)},
                                          {QStringLiteral("IP3"), EncodeSetting(QStringLiteral("10.0.0.3"), key)}});
    }
    void writePatch(const QString& server, const QString& port) {
        QSettings patch(TDMLocal::PatchFileName(), QSettings::IniFormat);
        patch.setValue(QStringLiteral("FILEINFO/SERVER"), server);
        patch.setValue(QStringLiteral("FILEINFO/PORT"), port);
    }

    test::ScriptedEnvironment env;
};

// Without an ini file the default server address is missing, and DMRead throws an InputError
// instead of reading on.
TEST_F(ConfigTest, MissingIniStopsWithTheConversionErrorOfTheDefaultAddress) {
    TDMLocal dm;
    EXPECT_THROW(dm.DMRead(), InputError);
}

// With only the three addresses written, the other keys take their defaults: company code 100,
// file port 7088, and ten service ports 2180 to 2189 (index 0 to 9).
TEST_F(ConfigTest, ScrambledAddressesAndDefaultsOfTheOtherKeys) {
    writeAddresses();
    TDMLocal dm;
    dm.DMRead();
    const SessionState& s = Session();
    EXPECT_EQ(s.ServerIp1, QStringLiteral("10.0.0.1"));
    EXPECT_EQ(s.ServerIp3, QStringLiteral("10.0.0.3"));
    EXPECT_EQ(s.IniCompCode, QStringLiteral("100"));
    EXPECT_EQ(s.FilePort, QStringLiteral("7088"));
    EXPECT_EQ(s.ServicePorts[0], QStringLiteral("2180"));
    EXPECT_EQ(s.ServicePorts[9], QStringLiteral("2189"));
    // No patch file: server 1, port 0.
    EXPECT_EQ(s.ServerIp, QStringLiteral("10.0.0.1"));
    EXPECT_EQ(dm.ChannelServiceUrl(), QStringLiteral("http://10.0.0.1:7088/BIN"));
    EXPECT_EQ(dm.ChannelUrl(), QStringLiteral("http://10.0.0.1:2180/BIN"));
}

TEST_F(ConfigTest, PatchFileChoosesServerAndPort) {
    writeAddresses();
    writeIni(QStringLiteral("USER"), {{QStringLiteral("SPORT3"), QStringLiteral("3333")}});
    writePatch(QStringLiteral("2"), QStringLiteral("3"));
    TDMLocal dm;
    dm.DMRead();
    EXPECT_EQ(dm.ChannelUrl(), QStringLiteral("http://10.0.0.2:3333/BIN"));
    EXPECT_EQ(dm.ChannelServiceUrl(), QStringLiteral("http://10.0.0.2:7088/BIN"));
}

// Server 4 and port 12 lie outside the three addresses and ten ports. The numbers are still
// stored, but the address and port stay empty, so the URL keeps only its fixed parts.
TEST_F(ConfigTest, OutOfRangeServerAndPortLeaveTheChoiceEmptyAtFirstStart) {
    writeAddresses();
    writePatch(QStringLiteral("4"), QStringLiteral("12"));
    TDMLocal dm;
    dm.DMRead();
    EXPECT_EQ(Session().ServerNo, 4);
    EXPECT_EQ(Session().PortNo, 12);
    EXPECT_TRUE(Session().ServerIp.isEmpty());
    EXPECT_TRUE(Session().ServicePort.isEmpty());
    EXPECT_EQ(dm.ChannelUrl(), QStringLiteral("http://:/BIN"));
}

// The INSTALL section gives the stored connection text, a data root that AppPaths then returns,
// the default labour code and the support text.
TEST_F(ConfigTest, InstallationSettingsSetTheRootsAndTheConnection) {
    writeAddresses();
    writeIni(QStringLiteral("INSTALL"), {{QStringLiteral("CONNECTION"), QStringLiteral("Provider=SQLITE;Data Source=x.db")},
                                         {QStringLiteral("DATAROOT"), env.path(QStringLiteral("d2"))},
                                         {QStringLiteral("LABOR"), QStringLiteral("2000")},
                                         {QStringLiteral("SUPPORT"), QStringLiteral("고객지원 02-123-4567")}});
    TDMLocal dm;
    dm.DMRead();
    EXPECT_EQ(Session().StoredConnText, QStringLiteral("Provider=SQLITE;Data Source=x.db"));
    EXPECT_EQ(AppPaths::DataRoot(), env.path(QStringLiteral("d2")));
    EXPECT_EQ(dm.DefaultLaborCode(), QStringLiteral("2000"));
    EXPECT_EQ(dm.SupportText(), QStringLiteral("고객지원 02-123-4567"));
}

TEST_F(ConfigTest, FreshInstallationConfigLetsTheProgramStart) {
    InstallSettings settings;
    settings.programFolder = AppPaths::ProgramFolder();
    settings.dataRoot = env.path(QStringLiteral("home/노무관리"));
    bool written = false;
    // An empty returned string means the write succeeded; written tells whether a file was
    // actually created.
    ASSERT_EQ(WriteInstallConfig(settings, &written), QString());
    EXPECT_TRUE(written);
    // The data root is cleared so that DMRead must take it back from the written file.
    AppPaths::SetDataRoot(QString());
    TDMLocal dm;
    dm.DMRead();
    EXPECT_EQ(Session().ServerIp, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(Session().StoredConnText,
              QStringLiteral("Provider=SQLite;Data Source=") + settings.dataRoot + QStringLiteral("/nemosa3.db"));
    EXPECT_EQ(AppPaths::DataRoot(), settings.dataRoot);
    EXPECT_EQ(dm.DefaultLaborCode(), QStringLiteral("0001"));

    // An existing file is kept as it is.
    settings.serverAddress = QStringLiteral("10.1.1.1");
    ASSERT_EQ(WriteInstallConfig(settings, &written), QString());
    // The file already exists, so written stays false and the changed server address never reaches
    // the file; the next read still shows 127.0.0.1.
    EXPECT_FALSE(written);
    dm.DMRead();
    EXPECT_EQ(Session().ServerIp, QStringLiteral("127.0.0.1"));
}

} // namespace
