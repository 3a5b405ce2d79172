// The desktop program on the remote data path: the setting switches it, and the login dialog logs in
// at the server before it reads the member.
#include "app/TDMLocal.h"
#include "app/TfmLogin.h"
#include "app/StartUp.h"
#include "common/Session.h"
#include "data/DataSetSlots.h"
#include "data/Requests.h"
#include "tests/server/LoopbackServer.h"
#include "tests/support/TestSupport.h"

#include <QLineEdit>
#include <QSettings>

#include <gtest/gtest.h>

using namespace nemosa;
using namespace nemosa::test;

namespace {

TEST(RemoteLoginDialog, TheSettingSwitchesThePathAndTheLoginOpensTheSession) {
    ScriptedEnvironment env;
    TestDatabase db(schema::Backend::Sqlite);
    {
        // The braces end the QSettings object before TDMLocal reads the file, and QSettings writes
        // its value out when it is destroyed, so ReadInstall sees "remote" as the data path.
        QSettings ini(TDMLocal::IniFileName(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("INSTALL/DATAPATH"), QStringLiteral("remote"));
    }
    TDMLocal dm;
    dm.ReadInstall();
    // OpenDataRoad answers an empty text when the road opens; on the remote setting it also fills
    // the session's path mode and sets the remote handshake hook that the next two checks look at.
    EXPECT_EQ(OpenDataRoad(dm), QString());
    EXPECT_EQ(Session().DataPathMode, QStringLiteral("remote"));
    EXPECT_TRUE(bool(DataRequestHooks().RemoteHandshake));

    // The login must find this company row to fill the session's company code and name checked
    // below.
    db.exec(QStringLiteral("insert into hx_comp (comp_cd, comp_nm, tel) values ('1001', '한빛상사', '02-555-1234')"));
    LoopbackServer server(db);
    TfmLogin login(QStringLiteral("0001"));
    login.show();
    login.EID->setText(QStringLiteral("Kim"));
    // A wrong password must show the message and leave the session's company code empty, so
    // nothing of the member is read before a login succeeds.
    login.EPass->setText(QStringLiteral("틀린비번"));
    login.btnLoginClick();
    EXPECT_EQ(env.messages().lastText(), QStringLiteral("비밀번호가 틀립니다."));
    EXPECT_TRUE(Session().CurrentCompCode.isEmpty());

    login.EPass->setText(LoopbackServer::Password());
    login.btnLoginClick();
    EXPECT_EQ(login.result(), QDialog::Accepted);
    EXPECT_EQ(Session().CurrentCompCode, QStringLiteral("1001"));
    EXPECT_EQ(Session().CurrentCompName, QStringLiteral("한빛상사"));
    // The member name comes from the server's member data, not from the id typed into EID.
    EXPECT_EQ(Session().LoginUserName, QStringLiteral("김직원"));
    // AdoSets and LayoutSets are shared slots that live past the test, so they are emptied here.
    AdoSets().clear();
    LayoutSets().clear();
}

} // namespace
