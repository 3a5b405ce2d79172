// MidService: files, folders, versions and programs, every name confined to the member's area of
// the server's root.
#include "remote/LoginServiceProxy.h"
#include "remote/MidServiceProxy.h"
#include "server/CallRefused.h"
#include "server/ConfinedRoot.h"
#include "tests/server/LoopbackServer.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace nemosa;
using namespace nemosa::test;
using remote::RemoteError;

namespace {

// mkpath creates the parent folders first. An ASSERT failure returns only from this helper, not
// from the calling test. The file is closed when f goes out of scope.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(ConfinedRoot, RefusesEveryNameThatLeadsOutOfTheRoot) {
    QTemporaryDir outside, rootDir;
    const QString root = rootDir.path();
    WriteFile(outside.filePath(QStringLiteral("secret.txt")), "secret");
    WriteFile(root + QStringLiteral("/docs/a.txt"), "a");
    // The links point to a folder outside the root, to a file outside it, to a path that does not
    // exist, and to a folder inside the root; only the last one may be followed.
    QFile::link(outside.path(), root + QStringLiteral("/out"));
    QFile::link(outside.filePath(QStringLiteral("secret.txt")), root + QStringLiteral("/docs/escape.txt"));
    QFile::link(QStringLiteral("/nonexistent/x"), root + QStringLiteral("/dangle"));
    QFile::link(root + QStringLiteral("/docs"), root + QStringLiteral("/inner"));

    const server::ConfinedRoot confined(root);
    // Resolve answers paths under the canonical root, which can differ from the temporary path
    // when that path passes through a link, so the expected text is built from it.
    const QString canonical = QFileInfo(root).canonicalFilePath();
    struct Case {
        const char* name;
        const char* resolved; // nullptr: refused
    };
    // An empty name resolves to the root itself. "./", "//" and "\" are normalised. Names that do
    // not exist yet are allowed. Any ".." is refused, even one that would land back inside.
    // Absolute and drive names are refused. Links that lead out are refused, including a new name
    // under such a link and a dangling link.
    const Case cases[] = {
        {"", ""},
        {"docs/a.txt", "/docs/a.txt"},
        {"./docs//a.txt", "/docs/a.txt"},
        {"docs\\a.txt", "/docs/a.txt"},
        {"inner/a.txt", "/inner/a.txt"},
        {"new/deep/file.bin", "/new/deep/file.bin"},
        {"../x", nullptr},
        {"docs/../docs/a.txt", nullptr},
        {"docs\\..\\..\\x", nullptr},
        {"/etc/passwd", nullptr},
        {"C:\\NEMOSA3\\x", nullptr},
        {"out", nullptr},
        {"out/secret.txt", nullptr},
        {"out/new.txt", nullptr},
        {"docs/escape.txt", nullptr},
        {"dangle", nullptr},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        if (c.resolved) {
            EXPECT_EQ(confined.Resolve(name), canonical + QString::fromUtf8(c.resolved)) << c.name;
        } else {
            EXPECT_THROW(confined.Resolve(name), server::CallRefused) << c.name;
        }
    }
}

// Each test gets a fresh database, a 1 MiB request cap and one listed program, "wait", a script
// that sleeps for 30 seconds so it is still running when it is killed.
class ServerFiles : public ::testing::Test {
protected:
    void SetUp() override {
        db = std::make_unique<TestDatabase>(schema::Backend::Sqlite);
        const QString script = tools.filePath(QStringLiteral("wait.sh"));
        WriteFile(script, "#!/bin/sh\nexec sleep 30\n");
        // Owner execute permission is needed for the server to start the script.
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        server = std::make_unique<LoopbackServer>(*db, 1024 * 1024, QMap<QString, QString>{{QStringLiteral("wait"), script}});
    }
    // A channel logged in as the member.
    std::unique_ptr<remote::TRemoteChannel> loggedIn(const QString& id) {
        auto channel = std::make_unique<remote::TRemoteChannel>(server->url());
        EXPECT_TRUE(remote::TLoginService_Proxy(*channel).Login(id, LoopbackServer::Password()));
        return channel;
    }
    // Returns the HTTP status of a RemoteError, or 200 when the call went through; any other
    // exception passes on to the test.
    static int refusal(const std::function<void()>& call) {
        try {
            call();
        } catch (const RemoteError& e) {
            return e.status();
        }
        return 200;
    }

    ScriptedEnvironment env;
    QTemporaryDir tools;
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<LoopbackServer> server;
};

TEST_F(ServerFiles, AMemberWorksInItsCompanyFolderOnly) {
    auto channel = loggedIn(QStringLiteral("kim"));
    remote::TMidService_Proxy files(*channel);
    // The explicit length keeps the zero byte and everything after it; without it the byte array
    // would end at the first zero. The listing below expects this size, 14.
    const QByteArray bytes("PK\x03\x04\x00\xff 급여", 14);
    EXPECT_TRUE(files.UploadAfile(QStringLiteral("보고서/급여.xlsx"), bytes));
    // Member kim's names resolve under the company folder "1001" of the server root.
    const QString stored = server->root() + QStringLiteral("/1001/보고서/급여.xlsx");
    QFile f(stored);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);

    QByteArray back;
    EXPECT_TRUE(files.DownloadAFile(QStringLiteral("보고서/급여.xlsx"), back));
    EXPECT_EQ(back, bytes);
    // A missing file answers false and leaves the output buffer empty.
    EXPECT_FALSE(files.DownloadAFile(QStringLiteral("보고서/없음.xlsx"), back));
    EXPECT_TRUE(back.isEmpty());
    EXPECT_TRUE(files.Server_mkdir(QStringLiteral("출력자료/2024")));
    EXPECT_TRUE(QFileInfo(server->root() + QStringLiteral("/1001/출력자료/2024")).isDir());
    // Listing lines are tab-separated; a folder's name ends with "/", and a file's line gives its
    // name and then its size.
    EXPECT_TRUE(files.GetDirFile(QString()).startsWith(QStringLiteral("보고서/\t")));
    EXPECT_TRUE(files.GetDirFile(QStringLiteral("보고서")).startsWith(QStringLiteral("급여.xlsx\t14\t")));

    // Names out of the area: "..", absolute names, and links that lead out.
    WriteFile(server->root() + QStringLiteral("/2002/secret.txt"), "other company");
    // The link sits inside the member's area but leads to another company's folder, so following
    // it has to be refused.
    QFile::link(server->root() + QStringLiteral("/2002"), server->root() + QStringLiteral("/1001/link"));
    for (const QString& name : {QStringLiteral("../2002/secret.txt"), QStringLiteral("/etc/hostname"),
                                QStringLiteral("link/secret.txt")}) {
        EXPECT_EQ(refusal([&] { files.DownloadAFile(name, back); }), 403) << name.toStdString();
        EXPECT_EQ(refusal([&] { files.UploadAfile(name, "x"); }), 403) << name.toStdString();
    }
    EXPECT_EQ(refusal([&] { files.Server_mkdir(QStringLiteral("../made")); }), 403);
    EXPECT_EQ(refusal([&] { files.GetDirFile(QStringLiteral("..")); }), 403);
    // The refused mkdir created nothing outside the area.
    EXPECT_FALSE(QFileInfo::exists(server->root() + QStringLiteral("/made")));
    // Programs are the administrator's.
    EXPECT_EQ(refusal([&] { files.Server_Excute(QStringLiteral("wait")); }), 403);
}

TEST_F(ServerFiles, TheAdministratorSeesTheRootAndStartsListedProgramsOnly) {
    // The administrator's names resolve against the server root itself, with no company folder in
    // between.
    auto channel = loggedIn(QStringLiteral("admin"));
    remote::TMidService_Proxy files(*channel);
    EXPECT_TRUE(files.UploadAfile(QStringLiteral("공용/안내.txt"), "hello"));
    EXPECT_TRUE(QFileInfo::exists(server->root() + QStringLiteral("/공용/안내.txt")));

    // Only names from the program list can be started; a path to a real shell is refused even for
    // the administrator.
    EXPECT_EQ(refusal([&] { files.Server_Excute(QStringLiteral("/bin/sh")); }), 403);
    EXPECT_TRUE(files.Server_Excute(QStringLiteral("wait")));
    EXPECT_TRUE(files.Server_KillExcute(QStringLiteral("wait")));
    // The second kill answers false because the listed program is no longer running.
    EXPECT_FALSE(files.Server_KillExcute(QStringLiteral("wait")));

    EXPECT_EQ(files.Sum(2, 3), 5);
    // The server's clock must lie within 5 seconds of this process's clock.
    EXPECT_LT(std::abs(files.GetServerTime().secsTo(QDateTime::currentDateTime())), 5);
    // The answer joins four parts with '^': the server's version text for the server name, an
    // empty part for the empty name, an empty part for the missing file, and the modified time of
    // an existing file in yyyy.MM.dd.HHmm form.
    const QStringList versions =
        files.GetVersion(QStringLiteral("nemosa3-server"), QString(), QStringLiteral("없음.exe"),
                         QStringLiteral("공용/안내.txt"))
            .split(u'^');
    ASSERT_EQ(versions.size(), 4);
    EXPECT_EQ(versions[0], QStringLiteral(NEMOSA_VERSION_TEXT));
    EXPECT_EQ(versions[1], QString());
    EXPECT_EQ(versions[2], QString());
    EXPECT_EQ(versions[3], QFileInfo(server->root() + QStringLiteral("/공용/안내.txt"))
                               .lastModified()
                               .toString(QStringLiteral("yyyy.MM.dd.HHmm")));
}

} // namespace
