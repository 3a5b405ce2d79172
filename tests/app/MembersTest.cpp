/*
 * Exercises the sign-up, member-details and administrator dialogs against the shell database
 * fixture. The fixture supplies the scripted environment and helpers that insert companies and
 * members, run SQL, and read rows back as '|'-joined strings. SignUpTest opens the base data and
 * shows a login dialog as the parent of the sign-up dialog, so a finished sign-up can be seen
 * filling the login fields and then logging in. The member-details test edits a stored member and
 * proves the login accepts the new password. The admin tests seed companies, employees and login
 * records, then load each admin tab in turn.
 */
#include "app/TfmAdmin.h"
#include "app/TfmLogin.h"
#include "app/PasswordHash.h"
#include "app/TfmRegister.h"
#include "app/TfmRegisterUp.h"
#include "app/RegistryValues.h"
#include "app/ShellData.h"
#include "common/Session.h"
#include "data/ui/DataSetModel.h"
#include "tests/app/ShellDbFixture.h"
#include "tests/support/WidgetDriver.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

using namespace nemosa;

namespace {

class SignUpTest : public test::ShellDbTest {
protected:
    void SetUp() override {
        shell::OpenBaseF();
        // This code is what sign-up stores in hx_comp.labor_cd, as the expected "1001|0001|…" row
        // shows.
        Session().LaborOfficeCode = QStringLiteral("0001");
        login = std::make_unique<TfmLogin>(QStringLiteral("0001"));
        login->show();
        window = std::make_unique<TfmRegister>(login.get());
        window->show();
    }
    // Fills every field the input check reads. The defaults give a company name and an address
    // that pass the Hangul-length rules, and the name is always the same.
    void fill(const QString& id, const QString& pwd, const QString& compNm = QStringLiteral("한빛상사"),
              const QString& dae = QStringLiteral("홍길동"),
              const QString& addr = QStringLiteral("서울특별시 중구 세종대로 110")) {
        window->id->setText(id);
        window->name->setText(QStringLiteral("김대리"));
        window->pwd->setText(pwd);
        window->comp_nm->setText(compNm);
        window->dae->setText(dae);
        window->addr->setText(addr);
    }
    std::unique_ptr<TfmLogin> login;
    std::unique_ptr<TfmRegister> window;
};

// With no companies stored, the generated code is 1001. With 1001 and 1002 stored it becomes 1003,
// one past the highest stored code.
TEST_F(SignUpTest, GeneratedCompanyCodes) {
    window->Button2Click();
    EXPECT_EQ(window->comp_cd->text(), QStringLiteral("1001"));
    addCompany(QStringLiteral("1001"), QStringLiteral("가"));
    addCompany(QStringLiteral("1002"), QStringLiteral("나"));
    window->Button2Click();
    EXPECT_EQ(window->comp_cd->text(), QStringLiteral("1003"));
}

// The member row is stored with grade 2 under company 1001 only so that the id lookup has
// something to collide with.
TEST_F(SignUpTest, IdCheck) {
    addMember(QStringLiteral("taken01"), QStringLiteral("가"), PasswordHash::Make(QStringLiteral("x")),
              QStringLiteral("1001"), 2);
    window->id->setText(QStringLiteral("abcde"));
    window->Button1Click();
    // A five-character id yields two messages from one click: the id-length one and the
    // code-length one.
    EXPECT_EQ(env.messages().texts(),
              (QStringList{QStringLiteral("아이디 6자이상되야합니다."), QStringLiteral("코드가 6자이상되야합니다.")}));
    env.messages().clear();
    window->id->setText(QStringLiteral("taken01"));
    window->Button1Click();
    // An id holding a quote is looked up as plain text and reported available rather than failing
    // the query.
    window->id->setText(QStringLiteral("free01'"));
    window->Button1Click();
    EXPECT_EQ(env.messages().texts(), (QStringList{QStringLiteral("이코드는 사용중입니다. 다른 코드로 등록하세요"),
                                                   QStringLiteral("이코드는 사용가능합니다.")}));
}

// Each case resets the messages and the code, optionally generates a code, fills the form,
// disables btnPost and runs the input check. Exactly one message is expected, and btnPost is
// expected enabled again only when that message is the availability one. The checks fire in order:
// password under four characters, then a missing code, then the company name ("한빛" has two Hangul
// letters, under three), then the address ("서울 중구 세종로" has seven Hangul letters, while the default
// has eleven).
TEST_F(SignUpTest, InputCheckRules) {
    struct Case {
        const char* pwd;
        const char* compNm;
        const char* addr;
        bool generate;
        const char* message;
    } cases[] = {
        {"abc", "한빛상사", "서울특별시 중구 세종대로 110", true, "비밀번호 4자이상되야합니다."},
        {"abcd", "한빛상사", "서울특별시 중구 세종대로 110", false, "코드생성을 클릭하세요."},
        {"abcd", "한빛", "서울특별시 중구 세종대로 110", true, "상호를 한글 3자이상 입력하세요"},
        {"abcd", "한빛상사", "서울 중구 세종로", true, "주소를 한글 10자이상 입력하세요"},
        {"abcd", "한빛상사", "서울특별시 중구 세종대로 110", true, "이코드는 사용가능합니다."},
    };
    for (const Case& c : cases) {
        env.messages().clear();
        window->comp_cd->clear();
        if (c.generate)
            window->Button2Click();
        fill(QStringLiteral("newuser1"), QString::fromUtf8(c.pwd), QString::fromUtf8(c.compNm), QStringLiteral("홍길동"),
             QString::fromUtf8(c.addr));
        // Disabling the button first means its later enabled state can only come from
        // Button4Click.
        window->btnPost->setEnabled(false);
        window->Button4Click();
        EXPECT_EQ(env.messages().texts(), QStringList{QString::fromUtf8(c.message)}) << c.message;
        EXPECT_EQ(window->btnPost->isEnabled(), QString::fromUtf8(c.message) == QStringLiteral("이코드는 사용가능합니다."));
    }
}

TEST_F(SignUpTest, SameCompanyAndRepresentativeSaysNothingButAllowsSignUp) {
    // The existing company matches both the company name and the representative name that fill()
    // enters.
    addCompany(QStringLiteral("1001"), QStringLiteral("한빛상사"), QString(), QString(), QStringLiteral("홍길동"));
    window->Button2Click();
    fill(QStringLiteral("newuser1"), QStringLiteral("abcd"));
    window->Button4Click();
    EXPECT_TRUE(env.messages().shown().isEmpty());
    EXPECT_TRUE(window->btnPost->isEnabled());
}

TEST_F(SignUpTest, SignUpCreatesCompanyAndMemberWithThePasswordAsTyped) {
    window->Button2Click();
    // The company name holds a quote, semicolons and a comment marker, so the stored row shows
    // that values reach the table verbatim.
    fill(QStringLiteral("NewUser1"), QStringLiteral("PassWd"), QStringLiteral("O'Brien; drop table x;--"));
    window->btnPostClick();
    EXPECT_EQ(env.messages().texts(), QStringList{QStringLiteral("감사합니다.정상적으로 회원가입되었습니다.")});
    EXPECT_EQ(window->result(), QDialog::Accepted);
    // Besides the typed fields, the row shows the defaults sign-up writes: is411 set to 1 and the
    // fixed is41 text.
    EXPECT_EQ(rows(QStringLiteral("select comp_cd, labor_cd, comp_nm, dae, is411, is41, addr from hx_comp")),
              QStringList{QStringLiteral("1001|0001|O'Brien; drop table x;--|홍길동|1|무급휴무|서울특별시 중구 세종대로 110")});
    const QStringList member = rows(QStringLiteral("select id, name, comp_cd, pwd from hx_member"));
    ASSERT_EQ(member.size(), 1);
    // The id typed as "NewUser1" is stored lower-cased, and the login dialog and session receive
    // that lower-cased form too.
    EXPECT_TRUE(member[0].startsWith(QStringLiteral("newuser1|김대리|1001|")));
    // Taking everything from the fourth field on keeps any '|' inside the hash as part of it.
    const QString stored = member[0].section(QLatin1Char('|'), 3);
    EXPECT_TRUE(PasswordHash::Verify(QStringLiteral("PassWd"), stored));
    // The stored hash verifies only with the exact case of the typed password.
    EXPECT_FALSE(PasswordHash::Verify(QStringLiteral("passwd"), stored));
    EXPECT_EQ(login->EID->text(), QStringLiteral("newuser1"));
    // The password goes back to the login field as typed, not as its stored hash.
    EXPECT_EQ(login->EPass->text(), QStringLiteral("PassWd"));
    EXPECT_EQ(Session().LoginId, QStringLiteral("newuser1"));
    EXPECT_EQ(ReadRegistryValue(QStringLiteral("\\SOFTWARE\\VELTRIX"), QStringLiteral("LASTUSER")),
              QStringLiteral("newuser1"));

    // The login finds the new member (slot 32 was reopened) and accepts the password as typed.
    login->btnLoginClick();
    EXPECT_EQ(login->result(), QDialog::Accepted);
}

TEST_F(SignUpTest, RefusedSignUpStoresNoCompany) {
    window->Button2Click();
    // A five-character id at post time is refused with the code-length message only, and nothing
    // is stored.
    fill(QStringLiteral("abc12"), QStringLiteral("abcd"));
    window->btnPostClick();
    EXPECT_EQ(env.messages().texts(), QStringList{QStringLiteral("코드가 6자이상되야합니다.")});

    env.messages().clear();
    addMember(QStringLiteral("taken01"), QStringLiteral("가"), QStringLiteral("x"), QStringLiteral("1000"), 2);
    // The upper-case id still collides with the stored lower-case one.
    window->id->setText(QStringLiteral("TAKEN01"));
    window->btnPostClick();
    EXPECT_EQ(env.messages().texts(), QStringList{QStringLiteral("이 아이디는 사용중입니다. 다른 아이디로 등록하세요")});
    EXPECT_TRUE(rows(QStringLiteral("select comp_cd from hx_comp")).isEmpty());
    EXPECT_EQ(rows(QStringLiteral("select id from hx_member")), QStringList{QStringLiteral("taken01")});

    // The member row refused by the database takes the company row with it.
    env.messages().clear();
    // The trigger aborts every insert into hx_member while all input checks pass, so only the
    // database step can fail.
    exec(QStringLiteral("create trigger refuse_member before insert on hx_member "
                        "begin select raise(abort, 'refused'); end"));
    window->id->setText(QStringLiteral("newuser1"));
    window->btnPostClick();
    EXPECT_EQ(env.messages().texts(), QStringList{QStringLiteral("등록실패 입니다.")});
    EXPECT_TRUE(rows(QStringLiteral("select comp_cd from hx_comp")).isEmpty());
    // The failed post leaves the dialog without an Accepted result.
    EXPECT_NE(window->result(), QDialog::Accepted);

    // Once the database takes it, the same code is stored with its member.
    env.messages().clear();
    exec(QStringLiteral("drop trigger refuse_member"));
    // The retry reuses the code already in the field without generating a new one, and the joined
    // row confirms that company and member share it.
    window->btnPostClick();
    EXPECT_EQ(env.messages().texts(), QStringList{QStringLiteral("감사합니다.정상적으로 회원가입되었습니다.")});
    EXPECT_EQ(rows(QStringLiteral("select c.comp_cd from hx_comp c join hx_member m on m.comp_cd = c.comp_cd")),
              QStringList{QStringLiteral("1001")});
}

// Expected next codes: stored "1999" gives "11000"; adding "11000" gives "11001"; with "1002",
// "1abc" and "2500" stored the next is "1003", so neither the non-numeric code nor "2500" raises
// it.
TEST_F(SignUpTest, CompanyCodesCountOnAsNumbers) {
    const struct {
        QStringList stored;
        const char* next;
    } cases[] = {
        {{QStringLiteral("1999")}, "11000"},
        {{QStringLiteral("1999"), QStringLiteral("11000")}, "11001"},
        {{QStringLiteral("1002"), QStringLiteral("1abc"), QStringLiteral("2500")}, "1003"},
    };
    for (const auto& c : cases) {
        // The table is emptied for each case so only that case's codes count.
        exec(QStringLiteral("delete from hx_comp"));
        for (const QString& code : c.stored)
            addCompany(code, QStringLiteral("회사") + code);
        window->Button2Click();
        EXPECT_EQ(window->comp_cd->text(), QString::fromUtf8(c.next)) << c.stored.join(u',').toStdString();
    }
}

// Return moves focus along the input order (id, then name, then pwd), and Escape hides the dialog
// with a Rejected result.
TEST_F(SignUpTest, EnterMovesOnAndEscapeCloses) {
    window->id->setFocus();
    test::WidgetDriver::press(window->id, Qt::Key_Return);
    EXPECT_EQ(window->focusWidget(), window->name);
    test::WidgetDriver::press(window->name, Qt::Key_Return);
    EXPECT_EQ(window->focusWidget(), window->pwd);
    test::WidgetDriver(window.get()).press(Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
}

TEST_F(SignUpTest, CodeMissingStopsSignUp) {
    // No code was generated, so the code field is empty when posting.
    fill(QStringLiteral("newuser1"), QStringLiteral("abcd"));
    window->btnPostClick();
    EXPECT_EQ(env.messages().texts(), QStringList{QStringLiteral("코드가 4자이상되야합니다.코드생성버튼을 누르세요.")});
    EXPECT_TRUE(rows(QStringLiteral("select comp_cd from hx_comp")).isEmpty());
}

class MemberDetailsTest : public test::ShellDbTest {};

TEST_F(MemberDetailsTest, ChangesNameAndPasswordThatTheLoginThenAccepts) {
    addCompany(QStringLiteral("1001"), QStringLiteral("한빛상사"));
    addMember(QStringLiteral("kimsj01"), QStringLiteral("김수정"), PasswordHash::Make(QStringLiteral("Secret1")),
              QStringLiteral("1001"), 2);
    // The dialog fills itself from these two session values when it is constructed.
    Session().LoginIdText = QStringLiteral("kimsj01");
    Session().CurrentCompCode = QStringLiteral("1001");
    TfmRegisterUp window;
    window.show();
    EXPECT_EQ(window.id->text(), QStringLiteral("kimsj01"));
    // The id cannot be edited in this dialog, while the password field starts empty.
    EXPECT_FALSE(window.id->isEnabled());
    EXPECT_EQ(window.name->text(), QStringLiteral("김수정"));
    EXPECT_EQ(window.comp_cd->text(), QStringLiteral("1001"));
    EXPECT_TRUE(window.pwd->text().isEmpty());

    // Name only: the password stays.
    window.name->setText(QStringLiteral("김수정'"));
    // An empty password field means the name alone is updated, so the stored hash still verifies
    // the old password.
    window.btnPostClick();
    EXPECT_EQ(env.messages().texts(), QStringList{QStringLiteral("정상적으로 회원자료가 수정되었습니다.")});
    QString stored = rows(QStringLiteral("select pwd from hx_member")).value(0);
    EXPECT_TRUE(PasswordHash::Verify(QStringLiteral("Secret1"), stored));
    EXPECT_EQ(rows(QStringLiteral("select name from hx_member")), QStringList{QStringLiteral("김수정'")});

    window.pwd->setText(QStringLiteral("NewPw9"));
    window.btnPostClick();
    stored = rows(QStringLiteral("select pwd from hx_member")).value(0);
    EXPECT_TRUE(PasswordHash::Verify(QStringLiteral("NewPw9"), stored));
    // A successful update leaves the dialog open, unlike sign-up, which accepts and closes.
    EXPECT_TRUE(window.isVisible());

    // The base data is reopened before the login dialog is built, as SignUpTest does in its setup.
    shell::OpenBaseF();
    TfmLogin login(QStringLiteral("0001"));
    login.show();
    login.EID->setText(QStringLiteral("kimsj01"));
    login.EPass->setText(QStringLiteral("NewPw9"));
    login.btnLoginClick();
    EXPECT_EQ(login.result(), QDialog::Accepted);
}

// Seeds two companies, one grade-1 member, one employee under 1001 and two under 1002, and two
// login rows with different times.
class AdminTest : public test::ShellDbTest {
protected:
    void SetUp() override {
        addCompany(QStringLiteral("1001"), QStringLiteral("가나상사"));
        addCompany(QStringLiteral("1002"), QStringLiteral("다라상사"));
        addMember(QStringLiteral("admin01"), QStringLiteral("관리자"), QStringLiteral("x"), QStringLiteral("1001"), 1);
        exec(QStringLiteral("insert into hx_emp (comp_cd, emp_cd, emp_nm) values ('1001', 'E001', '가직원')"));
        exec(QStringLiteral("insert into hx_emp (comp_cd, emp_cd, emp_nm) values ('1002', 'E001', '다직원')"));
        exec(QStringLiteral("insert into hx_emp (comp_cd, emp_cd, emp_nm) values ('1002', 'E002', '라직원')"));
        exec(QStringLiteral("insert into cm_login (id, name, tm, comp_nm) values ('a', 'A', '2024-07-01 09:00:00', 'x')"));
        exec(QStringLiteral("insert into cm_login (id, name, tm, comp_nm) values ('b', 'B', '2024-07-02 08:00:00', 'x')"));
    }
};

TEST_F(AdminTest, RefusedBelowGradeOne) {
    Session().UserGrade = 2;
    TfmAdmin window;
    // Below grade 1, exec() returns Rejected at once with a permission message, and the dialog is
    // never left visible.
    EXPECT_EQ(window.exec(), QDialog::Rejected);
    EXPECT_EQ(env.messages().texts(), QStringList{QStringLiteral("해당 권한이 없습니다.")});
    EXPECT_FALSE(window.isVisible());
}

// Button1Click loads the current tab. The employees tab lists the staff of the company row
// selected in the companies grid, so it stays empty until that grid has rows.
TEST_F(AdminTest, ListsMembersLoginsCompaniesAndTheEmployeesOfTheChosenCompany) {
    Session().UserGrade = 1;
    TfmAdmin window;
    window.show();
    QStringList tabs;
    for (int i = 0; i < window.PC1->count(); ++i)
        tabs << window.PC1->tabText(i);
    EXPECT_EQ(tabs, (QStringList{QStringLiteral("hv_member"), QStringLiteral("hv_login"), QStringLiteral("hv_comp"),
                                 QStringLiteral("hv_emp"), QStringLiteral("hv_pay")}));

    // Employees before the companies list was loaded: nothing.
    window.PC1->setCurrentIndex(3);
    window.Button1Click();
    EXPECT_EQ(window.model(3)->rowCount(), 0);

    window.PC1->setCurrentIndex(0);
    window.Button1Click();
    EXPECT_EQ(window.countLabel(0)->text(), QStringLiteral("회원수:1"));

    window.PC1->setCurrentIndex(1);
    window.Button1Click();
    EXPECT_EQ(window.countLabel(1)->text(), QStringLiteral("로긴수:2"));
    const int idColumn = window.model(1)->columnOf(QStringLiteral("id"));
    // Row 0 is login "b", whose time is later than "a"'s, so the list is ordered newest first.
    EXPECT_EQ(window.model(1)->index(0, idColumn).data().toString(), QStringLiteral("b")); // newest first

    window.PC1->setCurrentIndex(2);
    window.Button1Click();
    EXPECT_EQ(window.countLabel(2)->text(), QStringLiteral("hx_comp:2"));
    window.PC1->setCurrentIndex(3);
    window.Button1Click();
    // The first company, 1001, is current by default, so its single employee is counted.
    EXPECT_EQ(window.countLabel(3)->text(), QStringLiteral("회원수:1"));

    // Another company under the cursor, then the employees again.
    window.grid(2)->selectRow(1);
    window.Button1Click();
    EXPECT_EQ(window.countLabel(3)->text(), QStringLiteral("회원수:2"));
    const int nameColumn = window.model(3)->columnOf(QStringLiteral("emp_nm"));
    EXPECT_EQ(window.model(3)->index(0, nameColumn).data().toString(), QStringLiteral("다직원"));

    window.PC1->setCurrentIndex(4);
    window.Button1Click();
    // Loading the fifth tab leaves the employees tab's label reading zero.
    EXPECT_EQ(window.countLabel(3)->text(), QStringLiteral("회원수:0"));
}

} // namespace
