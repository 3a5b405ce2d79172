/*
 * Tests the login dialog, sign-up from it, the main window's first showing and the opening of the
 * database. The LoginTest fixture adds company 1001 and two members with hashed passwords, kimsj01
 * with grade 2 and admin01 with grade 1. It then opens the base data and shows a login dialog for
 * labour office 0001. StartTest drops that dialog and lets TServerForm::FormShow run its own
 * login, answered through a ModalDriver armed for TfmLogin. DataRoadTest checks that OpenDataRoad
 * reports a database that cannot be opened and then opens the fixture's own.
 */
#include "app/TDMLocal.h"
#include "app/TfmLogin.h"
#include "app/PasswordHash.h"
#include "app/TfmRegister.h"
#include "app/RegistryValues.h"
#include "app/TServerForm.h"
#include "app/ShellData.h"
#include "app/StartUp.h"
#include "common/Session.h"
#include "tests/app/ShellDbFixture.h"
#include "tests/support/ModalDriver.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

using namespace nemosa;

namespace {

class LoginTest : public test::ShellDbTest {
protected:
    void SetUp() override {
        addCompany(QStringLiteral("1001"), QStringLiteral("한빛상사"), QStringLiteral("02-555-1234"));
        addMember(QStringLiteral("kimsj01"), QStringLiteral("김수정"), PasswordHash::Make(QStringLiteral("Secret1")),
                  QStringLiteral("1001"), 2);
        addMember(QStringLiteral("admin01"), QStringLiteral("관리자"), PasswordHash::Make(QStringLiteral("admin!")),
                  QStringLiteral("1001"), 1);
        shell::OpenBaseF();
        login = std::make_unique<TfmLogin>(QStringLiteral("0001"));
        login->show();
    }
    void type(const QString& id, const QString& pwd) {
        login->EID->setText(id);
        login->EPass->setText(pwd);
    }
    std::unique_ptr<TfmLogin> login;
};

TEST_F(LoginTest, UnknownIdAndWrongPasswordKeepTheDialogUntilTheFourthFailure) {
    type(QStringLiteral("nobody1"), QStringLiteral("x"));
    // An unknown id counts as a failure too: this click, then the two wrong-password clicks, make
    // checkNo 3.
    login->btnLoginClick();
    EXPECT_EQ(env.messages().lastText(), QStringLiteral("사용자 ID가 없습니다. 회원가입을 하세요."));
    EXPECT_TRUE(login->isVisible());

    // The password as typed: other capitals are wrong.
    type(QStringLiteral("kimsj01"), QStringLiteral("secret1"));
    login->btnLoginClick();
    login->btnLoginClick();
    EXPECT_TRUE(login->isVisible());
    EXPECT_EQ(login->checkNo(), 3);

    // The fourth failure hides the dialog as rejected; the attempt is recorded, but no company is
    // set.
    login->btnLoginClick();
    EXPECT_EQ(env.messages().texts(),
              (QStringList{QStringLiteral("사용자 ID가 없습니다. 회원가입을 하세요."), QStringLiteral("비밀번호가 틀립니다."),
                           QStringLiteral("비밀번호가 틀립니다."), QStringLiteral("비밀번호가 틀립니다.")}));
    EXPECT_FALSE(login->isVisible());
    EXPECT_EQ(login->result(), QDialog::Rejected);
    EXPECT_TRUE(Session().LoginAttempted);
    EXPECT_TRUE(Session().CurrentCompCode.isEmpty());
}

TEST_F(LoginTest, IdInCapitalsFillsTheSessionAndWritesIniAndRegistry) {
    login->eLabor->setText(QStringLiteral("0001"));
    // The id is found without regard to case. The session keeps the stored id kimsj01 as LoginId
    // and the typed KimSJ01 as LoginIdText.
    type(QStringLiteral("KimSJ01"), QStringLiteral("Secret1"));
    login->btnLoginClick();
    ASSERT_EQ(login->result(), QDialog::Accepted);
    EXPECT_TRUE(env.messages().shown().isEmpty());
    const SessionState& s = Session();
    EXPECT_EQ(s.LoginId, QStringLiteral("kimsj01"));
    EXPECT_EQ(s.LoginIdText, QStringLiteral("KimSJ01"));
    EXPECT_EQ(s.LoginUserName, QStringLiteral("김수정"));
    EXPECT_EQ(s.CurrentCompCode, QStringLiteral("1001"));
    EXPECT_EQ(s.CurrentCompName, QStringLiteral("한빛상사"));
    EXPECT_EQ(s.CompFolderName, QStringLiteral("한빛상사"));
    EXPECT_EQ(s.CurrentCompTel, QStringLiteral("02-555-1234"));
    EXPECT_EQ(s.UserGrade, 2);
    EXPECT_EQ(s.LaborOfficeCode, QStringLiteral("0001"));

    QSettings ini(TDMLocal::IniFileName(), QSettings::IniFormat);
    // The ini keeps the stored id, while the registry's LASTUSER keeps the text as typed and
    // LASTUSER2 the labour office code.
    EXPECT_EQ(ini.value(QStringLiteral("USER/CODE")).toString(), QStringLiteral("kimsj01"));
    EXPECT_EQ(ini.value(QStringLiteral("USER/DB")).toString(), QStringLiteral("E"));
    EXPECT_EQ(ReadRegistryValue(QStringLiteral("\\SOFTWARE\\VELTRIX"), QStringLiteral("LASTUSER")),
              QStringLiteral("KimSJ01"));
    EXPECT_EQ(ReadRegistryValue(QStringLiteral("\\SOFTWARE\\VELTRIX2"), QStringLiteral("LASTUSER2")),
              QStringLiteral("0001"));
    // LOGINDT is checked only for its length of ten characters.
    EXPECT_EQ(ReadRegistryValue(QStringLiteral("\\SOFTWARE\\VELTRIX"), QStringLiteral("LOGINDT")).size(), 10);
}

TEST_F(LoginTest, GradeTwoWritesTheLoginRecordGradeOneDoesNot) {
    type(QStringLiteral("admin01"), QStringLiteral("admin!"));
    login->btnLoginClick();
    ASSERT_EQ(login->result(), QDialog::Accepted);
    // A grade 1 login adds no row to cm_login.
    EXPECT_TRUE(rows(QStringLiteral("select id from cm_login")).isEmpty());

    TfmLogin second(QStringLiteral("0001"));
    second.show();
    second.EID->setText(QStringLiteral("kimsj01"));
    second.EPass->setText(QStringLiteral("Secret1"));
    second.btnLoginClick();
    const QStringList logins = rows(QStringLiteral("select id, name, comp_nm, tm from cm_login"));
    ASSERT_EQ(logins.size(), 1);
    // The grade 2 login writes one row of id, name, company name and time; the fourth column is 19
    // characters long.
    EXPECT_TRUE(logins[0].startsWith(QStringLiteral("kimsj01|김수정|한빛상사|"))) << logins[0].toStdString();
    EXPECT_EQ(logins[0].section(QLatin1Char('|'), 3).size(), 19); // yyyy-MM-dd hh:mm:ss
}

TEST_F(LoginTest, CommandLineLoginWhenBothArgumentsAreLongerThanTwo) {
    // An id of only two characters does not count, so no login is tried and the dialog stays open.
    login->setCommandLine({QStringLiteral("ab"), QStringLiteral("Secret1")});
    login->EIDEnter();
    EXPECT_TRUE(login->isVisible());
    EXPECT_FALSE(Session().LoginAttempted);

    login->setCommandLine({QStringLiteral("kimsj01"), QStringLiteral("Secret1")});
    login->EIDEnter();
    // A command-line login also puts the id into the id box.
    EXPECT_EQ(login->EID->text(), QStringLiteral("kimsj01"));
    EXPECT_EQ(login->result(), QDialog::Accepted);
    EXPECT_EQ(Session().LoginId, QStringLiteral("kimsj01"));
}

TEST_F(LoginTest, FailedCommandLineLoginRunsOnce) {
    login->setCommandLine({QStringLiteral("nobody1"), QStringLiteral("xxx")});
    login->EIDEnter();
    login->EIDEnter();
    // The second EIDEnter does not try the command line again, so the failure count stays at 1.
    EXPECT_EQ(login->checkNo(), 1);
    EXPECT_TRUE(login->isVisible());
}

TEST_F(LoginTest, OldClearTextPasswordIsReplacedByItsHashOnLogin) {
    // This member's password is stored as clear text, not as a hash.
    addMember(QStringLiteral("oldclerk"), QStringLiteral("박민호"), QStringLiteral("abcd"), QStringLiteral("1001"), 2);
    shell::OpenBaseF();
    type(QStringLiteral("oldclerk"), QStringLiteral("abcd"));
    login->btnLoginClick();
    ASSERT_EQ(login->result(), QDialog::Accepted);
    const QString stored = rows(QStringLiteral("select pwd from hx_member where id = 'oldclerk'")).value(0);
    // After a successful login the clear text is replaced by a hash that still accepts the same
    // password.
    EXPECT_TRUE(PasswordHash::IsHash(stored));
    EXPECT_TRUE(PasswordHash::Verify(QStringLiteral("abcd"), stored));
}

TEST_F(LoginTest, QuotesAndSqlInIdsAndNamesAreStoredAndComparedExactly) {
    const QString id = QStringLiteral("o'n');--");
    const QString name = QStringLiteral("오'닐\"");
    // A company name that looks like SQL must come back unchanged in the login record.
    addCompany(QStringLiteral("1002"), QStringLiteral("x'; drop table hx_member;--"));
    addMember(id, name, PasswordHash::Make(QStringLiteral("p'w")), QStringLiteral("1002"), 3);
    shell::OpenBaseF();
    type(id, QStringLiteral("p'w"));
    login->btnLoginClick();
    ASSERT_EQ(login->result(), QDialog::Accepted);
    EXPECT_EQ(rows(QStringLiteral("select id, name, comp_nm from cm_login")),
              QStringList{id + QLatin1Char('|') + name + QStringLiteral("|x'; drop table hx_member;--")});
    // Three members, the fixture's two and this one, show the table is still whole.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from hx_member")), QStringList{QStringLiteral("3")});
}

TEST_F(LoginTest, KnownOfficeCodeShowsItsNameAndTheSignUpButton) {
    // An unknown office code keeps the sign-up button hidden and the office name empty.
    login->eLabor->setText(QStringLiteral("9999"));
    login->eLaborExit();
    EXPECT_TRUE(login->btnRegister->isHidden());
    EXPECT_TRUE(login->labor_name->text().isEmpty());

    addLabor(QStringLiteral("ab12"), QStringLiteral("바른노무법인"));
    shell::OpenBaseF();
    // The typed AB12 matches the stored ab12, and the session keeps the stored spelling.
    login->eLabor->setText(QStringLiteral("AB12"));
    login->eLaborExit();
    EXPECT_FALSE(login->btnRegister->isHidden());
    EXPECT_EQ(login->labor_name->text(), QStringLiteral("바른노무법인"));
    EXPECT_EQ(Session().LaborOfficeCode, QStringLiteral("ab12"));
}

TEST_F(LoginTest, EmptyBoxesOnEnter) {
    login->eLabor->clear();
    login->eLaborKeyPress();
    login->EID->clear();
    login->EIDKeyPress();
    // Each empty box gives its own prompt on Enter, in the order pressed.
    EXPECT_EQ(env.messages().texts(),
              (QStringList{QStringLiteral("노무사 ID를 입력하세요"), QStringLiteral("사용자 ID를 입력하세요")}));
}

TEST_F(LoginTest, IdBoxTakesTheLastLoginIdOfTheIniFile) {
    {
        QSettings ini(TDMLocal::IniFileName(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("USER/CODE"), QStringLiteral("kimsj01"));
    }
    TfmLogin dialog(QStringLiteral("0001"));
    dialog.show();
    EXPECT_EQ(dialog.EID->text(), QStringLiteral("kimsj01"));
    EXPECT_EQ(dialog.eLabor->text(), QStringLiteral("0001"));
}

// The main window's first showing: the fourth failure ends the program, a login finishes the start.
class StartTest : public LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        // Only the main window's own login dialog may exist during these tests.
        login.reset();
    }
    /// Types into the login dialog that the main window runs, n times id/password and a click.
    void answerLogin(const QString& id, const QString& pwd, int clicks) {
        loginDialog.armFor<TfmLogin>([=](TfmLogin* dialog) {
            // The loop stops as soon as a click closes the dialog, so fewer clicks than asked are
            // made after a success.
            for (int i = 0; i < clicks && dialog->isVisible(); ++i) {
                dialog->EID->setText(id);
                dialog->EPass->setText(pwd);
                dialog->btnLoginClick();
            }
        });
    }
    TDMLocal dm;
    test::ModalDriver loginDialog;
};

TEST_F(StartTest, FourthFailedLoginClosesTheProgram) {
    TServerForm form(dm);
    form.setLoginOnShow(false);
    form.show();
    answerLogin(QStringLiteral("kimsj01"), QStringLiteral("wrong"), 4);
    form.FormShow();
    EXPECT_EQ(env.messages().texts().size(), 4);
    // The fourth failure starts the close timer; calling its handler directly hides the window
    // without waiting for the timer.
    EXPECT_TRUE(form.tmClose->isActive());
    form.tmCloseTimer();
    EXPECT_FALSE(form.isVisible());
}

TEST_F(StartTest, LoginFinishesTheStartAndAsksAboutTheMemo) {
    // Six characters are enough for the memo question; the five-character memo below asks nothing.
    exec(QStringLiteral("update hx_comp set desc1 = ? where comp_cd = '1001'"), {QStringLiteral("6자 메모입니")});
    TServerForm form(dm);
    form.setLoginOnShow(false);
    answerLogin(QStringLiteral("kimsj01"), QStringLiteral("Secret1"), 1);
    env.messages().answer(MsgButton::No);
    form.FormShow();
    EXPECT_EQ(env.messages().texts(), QStringList{QStringLiteral("메모장 자료가 있읍니다. 보기할까요?")});
    EXPECT_EQ(form.panel(0)->text(), QStringLiteral("한빛상사"));
    // The second panel shows the company's phone number after TEL=>.
    EXPECT_EQ(form.panel(1)->text(), QStringLiteral("TEL=>02-555-1234"));
    EXPECT_EQ(Session().WorkYear, QDate::currentDate().toString(QStringLiteral("yyyy")));
    EXPECT_EQ(Session().WorkMonth, QDate::currentDate().toString(QStringLiteral("MM")));
    // A finished start sets the work year and month to today's and sizes the window to 1000 × 730.
    EXPECT_EQ(form.size(), QSize(1000, 730));
}

TEST_F(StartTest, CommandLineLoginRunsWithoutTyping) {
    TServerForm form(dm);
    form.setLoginOnShow(false);
    // The id is given in capitals and is still found, as in the dialog.
    form.setCommandLine({QStringLiteral("KIMSJ01"), QStringLiteral("Secret1")});
    form.show();
    // Safety net: a login that did not run closes the dialog, so the test fails instead of hanging.
    test::ModalDriver guard(test::ModalDriver::Action(), 3000);
    form.FormShow();
    EXPECT_EQ(Session().LoginId, QStringLiteral("kimsj01"));
    EXPECT_EQ(form.panel(0)->text(), QStringLiteral("한빛상사"));
    // A successful login leaves the close timer stopped.
    EXPECT_FALSE(form.tmClose->isActive());
}

TEST_F(StartTest, MemoOfFiveCharactersAsksNothing) {
    exec(QStringLiteral("update hx_comp set desc1 = ? where comp_cd = '1001'"), {QStringLiteral("다섯글자임")});
    TServerForm form(dm);
    form.setLoginOnShow(false);
    answerLogin(QStringLiteral("kimsj01"), QStringLiteral("Secret1"), 1);
    form.FormShow();
    EXPECT_TRUE(env.messages().shown().isEmpty());
}

TEST_F(LoginTest, SignUpShowsTheNewMembersNameBesideItsId) {
    login->EID->setText(QStringLiteral("kimsj01"));
    // Leaving the id box looks up the member and shows the name.
    login->EIDExit();
    EXPECT_EQ(login->LEmp_NM->text(), QStringLiteral("김수정"));
    login->eLabor->setText(QStringLiteral("0001"));
    login->eLaborExit();
    test::ModalDriver signUp;
    signUp.armFor<TfmRegister>([](TfmRegister* r) {
        r->Button2->click(); // 코드생성
        r->id->setText(QStringLiteral("parkjh02"));
        r->name->setText(QStringLiteral("박정희"));
        r->pwd->setText(QStringLiteral("Pay2024!"));
        r->comp_nm->setText(QStringLiteral("두리상사"));
        r->dae->setText(QStringLiteral("최대표"));
        r->addr->setText(QStringLiteral("부산광역시 해운대구 센텀중앙로 55"));
        r->Button4->click(); // 가입가능여부
        r->btnPost->click();
    });
    login->btnRegisterClick();
    // After a completed sign-up, the id box holds the new member's id and the name label shows the
    // new name.
    ASSERT_EQ(login->EID->text().toStdString(), "parkjh02") << env.messages().texts().join(u'/').toStdString();
    EXPECT_EQ(login->LEmp_NM->text(), QStringLiteral("박정희"));

    // An id of nobody shows no name at all.
    login->EID->setText(QStringLiteral("nobody9"));
    // Leaving the box with an unknown id clears the name label.
    login->EIDExit();
    EXPECT_EQ(login->LEmp_NM->text(), QString());
}

class DataRoadTest : public test::ShellDbTest {};

TEST_F(DataRoadTest, DatabaseThatCannotBeOpenedGivesAClearMessage) {
    QFile blocker(env.path(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // blocker is a plain file, so no database can be created under it as a folder.
    Session().StoredConnText = QStringLiteral("Provider=SQLite;Data Source=") + env.path(QStringLiteral("blocker/x.db"));
    TDMLocal dm;
    const QString message = OpenDataRoad(dm);
    // The message starts with a fixed first line; the text after it is not checked.
    EXPECT_TRUE(message.startsWith(QStringLiteral("데이터베이스를 열 수 없습니다.\n"))) << message.toStdString();

    Session().StoredConnText = connText;
    // With the fixture's connection text, opening succeeds with an empty message and copies the
    // stored text into the current connection text.
    EXPECT_EQ(OpenDataRoad(dm), QString());
    EXPECT_EQ(Session().ConnectionText, connText);
    // The schema is there: the seeded labour office.
    EXPECT_EQ(rows(QStringLiteral("select labor_cd from hx_labor")), QStringList{QStringLiteral("0001")});
}

} // namespace
