/*
 * Dialog in which the logged-in member edits his name and password. FormShow fills the boxes from
 * the session's login id and shell::OpenMemberDetails and locks the id box; btnPostClick writes
 * the name and, when one was typed, a new password hash through shell::UpdateMemberDetails and
 * records the id as LASTUSER. Saving keeps the dialog open; only Button3 closes it, with reject().
 */
#include "app/TfmRegisterUp.h"

#include "common/WorkWindow.h"
#include "app/PasswordHash.h"
#include "app/RegistryValues.h"
#include "app/ShellData.h"
#include "common/MessageService.h"
#include "common/Session.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace nemosa {

TfmRegisterUp::TfmRegisterUp(QWidget* parent) : TWorkDialog(parent) {
    setObjectName(QStringLiteral("TfmRegisterUp"));
    setWindowTitle(QStringLiteral("회원정보수정"));

    id = new QLineEdit(this);
    id->setObjectName(QStringLiteral("id"));
    id->setMaxLength(10);
    name = new QLineEdit(this);
    name->setObjectName(QStringLiteral("name"));
    name->setMaxLength(10);
    pwd = new QLineEdit(this);
    pwd->setObjectName(QStringLiteral("pwd"));
    pwd->setMaxLength(10);
    pwd->setEchoMode(QLineEdit::Password);
    pwd->setPlaceholderText(QStringLiteral("변경할 때만 입력"));
    // Enter moves focus on from each of the three edits.
    for (QLineEdit* e : {id, name, pwd})
        TagMoveOnEnter(e);
    comp_cd = new QLabel(this);
    comp_cd->setObjectName(QStringLiteral("comp_cd"));
    comp_cd->setStyleSheet(QStringLiteral("color: #1f3a68; font-weight: bold;"));

    btnPost = new QPushButton(QStringLiteral("수정하기"), this);
    btnPost->setObjectName(QStringLiteral("btnPost"));
    Button3 = new QPushButton(QStringLiteral("나가기"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    // Neither button becomes the default, so Enter in an edit clicks nothing.
    for (QPushButton* b : {btnPost, Button3})
        b->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("아이디"), this), 0, 0);
    grid->addWidget(id, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("이름"), this), 1, 0);
    grid->addWidget(name, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("비밀번호"), this), 2, 0);
    grid->addWidget(pwd, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("회사코드"), this), 3, 0);
    grid->addWidget(comp_cd, 3, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnPost);
    buttons->addWidget(Button3);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 16);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(btnPost, &QPushButton::clicked, this, &TfmRegisterUp::btnPostClick);
    connect(Button3, &QPushButton::clicked, this, &TfmRegisterUp::Button3Click);
}

void TfmRegisterUp::FormShow() {
    // The session id is shown first so the box is filled even when OpenMemberDetails finds no
    // member; a found member then replaces it with the stored id.
    const QString loginId = Session().LoginIdText;
    id->setText(loginId);
    // The stored password is a hash: the box stays empty and a typed one replaces it.
    pwd->clear();
    if (const auto member = shell::OpenMemberDetails(loginId)) {
        id->setText(member->id);
        name->setText(member->name);
        comp_cd->setText(member->compCd);
    }
    // The id is the key of the update, so only name and password can be changed here.
    id->setEnabled(false);
    name->setFocus();
}

void TfmRegisterUp::btnPostClick() {
    const QString lowerId = id->text().toLower();
    // Returns silently, without a message, when the id has 3 or fewer characters or no member with
    // the lowercased id exists.
    if (id->text().size() <= 3 || !shell::MemberIdExists(lowerId))
        return;
    // An empty box passes an empty string instead of hashing it; a typed password is hashed as
    // typed, case kept.
    const QString hash = pwd->text().isEmpty() ? QString() : PasswordHash::Make(pwd->text());
    // The company code comes from Session().CurrentCompCode, not from the comp_cd label.
    shell::UpdateMemberDetails(lowerId, Session().CurrentCompCode, name->text(), hash);
    WriteRegistryValue(QStringLiteral("\\SOFTWARE\\VELTRIX"), QStringLiteral("LASTUSER"), lowerId);
    // After the box is cleared, a repeated click sends an empty password string again.
    pwd->clear();
    Messages().show(QStringLiteral("정상적으로 회원자료가 수정되었습니다."));
}

void TfmRegisterUp::Button3Click() {
    reject();
}

} // namespace nemosa
