/*
 * Builds the sign-up dialog that stores a new company together with its first member. Button2
 * fills the read-only company code from the shell, Button1 checks a typed id, Button4 checks the
 * minimum length of every field and only then enables btnPost, and btnPostClick re-checks the code
 * and id before calling shell::SignUp. On success the new id becomes the session's login id and
 * the LASTUSER registry value, and it is copied with the typed password into the login dialog's
 * boxes before the dialog is accepted.
 */
#include "app/TfmRegister.h"

#include "common/WorkWindow.h"
#include "app/TfmLogin.h"
#include "app/PasswordHash.h"
#include "app/RegistryValues.h"
#include "app/ShellData.h"
#include "common/MessageService.h"
#include "common/Session.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace nemosa {

namespace {

// Creates a line edit owned by parent with the given object name and length limit, tagged with
// TagMoveOnEnter so it takes part in the Enter-moves-focus handling.
QLineEdit* Edit(QWidget* parent, const char* objectName, int maxLength) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(objectName));
    e->setMaxLength(maxLength);
    TagMoveOnEnter(e);
    return e;
}

// setAutoDefault(false) keeps the button from becoming the dialog's default when focused, so Enter
// in an edit does not click it.
QPushButton* Button(QWidget* parent, const char* objectName, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setAutoDefault(false);
    b->setMinimumHeight(28);
    return b;
}

} // namespace

TfmRegister::TfmRegister(TfmLogin* login, QWidget* parent) : TWorkDialog(parent), m_login(login) {
    setObjectName(QStringLiteral("TfmRegister"));
    setWindowTitle(QStringLiteral("회원가입"));

    // The 10-character limit caps the id the length checks allow: 6 to 10 characters.
    id = Edit(this, "id", 10);
    name = Edit(this, "name", 10);
    pwd = Edit(this, "pwd", 10);
    pwd->setEchoMode(QLineEdit::Password);
    // The code is a label, not an edit, so it can only come from Button2's generated value.
    comp_cd = new QLabel(this);
    comp_cd->setObjectName(QStringLiteral("comp_cd"));
    comp_cd->setMinimumWidth(80);
    comp_cd->setStyleSheet(QStringLiteral("color: #1f3a68; font-weight: bold;"));
    comp_nm = Edit(this, "comp_nm", 30);
    dae = Edit(this, "dae", 30);
    addr = Edit(this, "addr", 80);
    addr->setMinimumWidth(320);

    Button2 = Button(this, "Button2", QStringLiteral("코드생성"));
    Button1 = Button(this, "Button1", QStringLiteral("아이디가입가능여부"));
    Button4 = Button(this, "Button4", QStringLiteral("가입가능여부"));
    btnPost = Button(this, "btnPost", QStringLiteral("가입하기"));
    Button3 = Button(this, "Button3", QStringLiteral("나가기"));
    // Stays disabled until Button4Click passes every length rule.
    btnPost->setEnabled(false);

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(8);
    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("아이디"), this), row, 0);
    grid->addWidget(id, row, 1);
    grid->addWidget(Button1, row++, 2);
    grid->addWidget(new QLabel(QStringLiteral("이름(대리인)"), this), row, 0);
    grid->addWidget(name, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("비밀번호"), this), row, 0);
    grid->addWidget(pwd, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("코드"), this), row, 0);
    grid->addWidget(comp_cd, row, 1);
    grid->addWidget(Button2, row++, 2);
    grid->addWidget(new QLabel(QStringLiteral("회사명"), this), row, 0);
    grid->addWidget(comp_nm, row++, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("대표자"), this), row, 0);
    grid->addWidget(dae, row++, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("주소"), this), row, 0);
    grid->addWidget(addr, row++, 1, 1, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button4);
    buttons->addStretch();
    buttons->addWidget(btnPost);
    buttons->addWidget(Button3);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 16);
    layout->setSpacing(14);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(Button2, &QPushButton::clicked, this, &TfmRegister::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TfmRegister::Button1Click);
    connect(Button4, &QPushButton::clicked, this, &TfmRegister::Button4Click);
    connect(btnPost, &QPushButton::clicked, this, &TfmRegister::btnPostClick);
    connect(Button3, &QPushButton::clicked, this, &TfmRegister::Button3Click);
}

// Restores the caption each time the dialog is shown.
void TfmRegister::FormShow() {
    btnPost->setText(QStringLiteral("가입하기"));
}

void TfmRegister::Button2Click() {
    comp_cd->setText(shell::NextCompanyCode());
}

void TfmRegister::Button1Click() {
    // An id of 5 characters or fewer is rejected; Button1 looks up the id as typed, while
    // btnPostClick looks up the lowercased one.
    if (id->text().size() <= 5) {
        Messages().show(QStringLiteral("아이디 6자이상되야합니다."));
        Messages().show(QStringLiteral("코드가 6자이상되야합니다."));
        return;
    }
    if (shell::MemberIdExists(id->text()))
        Messages().show(QStringLiteral("이코드는 사용중입니다. 다른 코드로 등록하세요"));
    else
        Messages().show(QStringLiteral("이코드는 사용가능합니다."));
}

void TfmRegister::Button4Click() {
    struct Rule {
        QString text;
        int minimum;
        const char* message;
    };
    // Rules run in this order and the first failing one shows its message, disables btnPost and
    // stops; for example a 3-character password fails first even when every other field is empty.
    // Lengths are QString sizes, so each Korean syllable counts as one.
    const Rule rules[] = {
        {pwd->text(), 4, "비밀번호 4자이상되야합니다."},
        {name->text(), 2, "이름 2자이상되야합니다."},
        {comp_cd->text(), 4, "코드생성을 클릭하세요."},
        {comp_nm->text(), 3, "상호를 한글 3자이상 입력하세요"},
        {dae->text(), 2, "대표자를 한글 2자이상 입력하세요"},
        {addr->text(), 10, "주소를 한글 10자이상 입력하세요"},
    };
    for (const Rule& rule : rules) {
        if (rule.text.size() < rule.minimum) {
            Messages().show(QString::fromUtf8(rule.message));
            btnPost->setEnabled(false);
            return;
        }
    }
    // btnPost is enabled once all lengths pass; the availability message appears only when
    // CompanyExists returns false.
    if (!shell::CompanyExists(comp_nm->text(), dae->text()))
        Messages().show(QStringLiteral("이코드는 사용가능합니다."));
    btnPost->setEnabled(true);
}

void TfmRegister::btnPostClick() {
    const QString code = comp_cd->text();
    // Posting re-validates the code itself, and its existence is checked only here, at posting
    // time.
    if (code.size() < 4) {
        Messages().show(QStringLiteral("코드가 4자이상되야합니다.코드생성버튼을 누르세요."));
        return;
    }
    if (shell::CompanyCodeExists(code)) {
        Messages().show(QStringLiteral("이코드는 사용중입니다. 다른 코드로 등록하세요"));
        return;
    }
    // The flags let ReopenCompanies run on every path past the code checks while accept() happens
    // only after a successful sign-up.
    bool done = false;
    bool failed = false;
    // Ids are stored and looked up in lowercase, so "Admin01" and "admin01" are the same member.
    const QString lowerId = id->text().toLower();
    // The member id is checked before anything is written, and the company and its member are
    // stored in one transaction: a refused sign-up leaves no company without a member behind.
    if (id->text().size() < 6) {
        Messages().show(QStringLiteral("코드가 6자이상되야합니다."));
    } else if (shell::MemberIdExists(lowerId)) {
        Messages().show(QStringLiteral("이 아이디는 사용중입니다. 다른 아이디로 등록하세요"));
    } else {
        // The password is kept as typed (hashed): the login compares it case-sensitively.
        const QString hash = PasswordHash::Make(pwd->text());
        shell::CompanyRow company;
        company.compCd = code;
        company.compNm = comp_nm->text();
        shell::MemberRow member;
        member.id = lowerId;
        member.name = name->text();
        member.pwd = hash;
        // An empty hash counts as failure; SignUp returns an error text, and only an empty result
        // means success.
        if (hash.isEmpty() ||
            !shell::SignUp(company, Session().LaborOfficeCode, dae->text(), addr->text(), member).isEmpty()) {
            failed = true;
        } else {
            // The login dialog receives the plain typed password, not the hash, so the member can
            // log in straight away.
            Session().LoginId = lowerId;
            WriteRegistryValue(QStringLiteral("\\SOFTWARE\\VELTRIX"), QStringLiteral("LASTUSER"), lowerId);
            if (m_login) {
                m_login->EID->setText(lowerId);
                m_login->EPass->setText(pwd->text());
            }
            shell::ReopenMembers();
            Messages().show(QStringLiteral("감사합니다.정상적으로 회원가입되었습니다."));
            done = true;
        }
    }
    if (failed)
        Messages().show(QStringLiteral("등록실패 입니다."));
    // Runs after both success and failure of the sign-up.
    shell::ReopenCompanies();
    if (done)
        accept();
}

// Leaves without storing anything.
void TfmRegister::Button3Click() {
    reject();
}

} // namespace nemosa
