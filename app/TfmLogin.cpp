/*
 * Runs the login dialog. Enter keys and focus changes in the three edits (office code, user id,
 * password) are routed through eventFilter to the form's handlers. Every login path ends in
 * btnLoginClick: the button, Enter in the password box, and the command-line arguments that
 * EIDEnter uses once. btnLoginClick checks the member and password and, on success, fills the
 * session and records the login. In remote mode the shared server checks the credentials first,
 * and the base tables are then opened before the local member lookup. Each refusal goes through
 * failed, which rejects the dialog once the failure count is high enough.
 */
#include "app/TfmLogin.h"

#include "app/TDMLocal.h"
#include "app/PasswordHash.h"
#include "app/TfmRegister.h"
#include "app/RegistryValues.h"
#include "app/ShellData.h"
#include "app/ShellTexts.h"
#include "common/MessageService.h"
#include "common/Session.h"
#include "remote/RemoteDataPath.h"

#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>

namespace nemosa {

TfmLogin::TfmLogin(const QString& defaultLaborCode, QWidget* parent) : TWorkDialog(parent) {
    setObjectName(QStringLiteral("TfmLogin"));
    setWindowTitle(QStringLiteral("누리솔 노무관리 Pro Login"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* banner = new QLabel(QStringLiteral("누리솔 노무관리 Pro"), this);
    banner->setObjectName(QStringLiteral("banner"));
    banner->setAlignment(Qt::AlignCenter);
    banner->setStyleSheet(QStringLiteral(
        "QLabel#banner { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1f3a68, stop:1 #3d6fb6);"
        " color: white; font-size: 18pt; font-weight: bold; padding: 14px; }"));

    eLabor = new QLineEdit(defaultLaborCode, this);
    eLabor->setObjectName(QStringLiteral("eLabor"));
    labor_name = new QLabel(this);
    labor_name->setObjectName(QStringLiteral("labor_name"));
    EID = new QLineEdit(this);
    EID->setObjectName(QStringLiteral("EID"));
    EID->setMaxLength(10);
    LEmp_NM = new QLabel(this);
    LEmp_NM->setObjectName(QStringLiteral("LEmp_NM"));
    EPass = new QLineEdit(this);
    EPass->setObjectName(QStringLiteral("EPass"));
    EPass->setEchoMode(QLineEdit::Password);
    EPass->setMaxLength(10);
    for (QLabel* l : {labor_name, LEmp_NM}) {
        l->setMinimumWidth(120);
        l->setStyleSheet(QStringLiteral("color: #1f3a68; font-weight: bold;"));
    }

    auto* form = new QGridLayout;
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(8);
    form->addWidget(new QLabel(QStringLiteral("노무사(ID)"), this), 0, 0);
    form->addWidget(eLabor, 0, 1);
    form->addWidget(labor_name, 0, 2);
    form->addWidget(new QLabel(QStringLiteral("사용자 ID"), this), 1, 0);
    form->addWidget(EID, 1, 1);
    form->addWidget(LEmp_NM, 1, 2);
    form->addWidget(new QLabel(QStringLiteral("비밀번호"), this), 2, 0);
    form->addWidget(EPass, 2, 1);

    btnLogin = new QPushButton(QStringLiteral("로그인"), this);
    btnLogin->setObjectName(QStringLiteral("btnLogin"));
    btnCancel = new QPushButton(QStringLiteral("취소"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnRegister = new QPushButton(QStringLiteral("회원가입"), this);
    btnRegister->setObjectName(QStringLiteral("btnRegister"));
    // Stays hidden until eLaborExit finds the office code.
    btnRegister->setVisible(false);
    Button1 = new QPushButton(QStringLiteral("서버설정"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setVisible(false);
    for (QPushButton* b : {btnLogin, btnCancel, btnRegister, Button1}) {
        b->setAutoDefault(false);
        b->setMinimumHeight(30);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnRegister);
    buttons->addWidget(Button1);
    buttons->addStretch();
    buttons->addWidget(btnLogin);
    buttons->addWidget(btnCancel);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(20, 16, 20, 16);
    body->setSpacing(14);
    body->addLayout(form);
    body->addLayout(buttons);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(banner);
    outer->addLayout(body);
    setFixedWidth(420);

    TimeClose = new QTimer(this);
    TimeClose->setObjectName(QStringLiteral("TimeClose"));
    connect(TimeClose, &QTimer::timeout, this, &TfmLogin::TimeCloseTimer);

    connect(btnLogin, &QPushButton::clicked, this, &TfmLogin::btnLoginClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfmLogin::btnCancelClick);
    connect(btnRegister, &QPushButton::clicked, this, &TfmLogin::btnRegisterClick);
    connect(Button1, &QPushButton::clicked, this, &TfmLogin::Button1Click);
    // The dialog watches the three edits itself and turns Enter and focus changes into the form's
    // handlers.
    for (QLineEdit* e : {eLabor, EID, EPass})
        e->installEventFilter(this);
}

bool TfmLogin::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == eLabor)
                eLaborKeyPress();
            else if (watched == EID)
                EIDKeyPress();
            else if (watched == EPass)
                EPassKeyPress();
            // Enter is consumed in all three boxes, so the dialog's own Enter handling never sees
            // it.
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Leaving the office-code box looks up its name. Leaving the id box refreshes the member
        // name.
        if (watched == eLabor)
            eLaborExit();
        else if (watched == EID)
            EIDExit();
    } else if (event->type() == QEvent::FocusIn && watched == EID) {
        // After the focus change has settled, so that a login that closes the dialog runs outside it.
        QTimer::singleShot(0, this, &TfmLogin::EIDEnter);
    }
    return TWorkDialog::eventFilter(watched, event);
}

void TfmLogin::FormShow() {
    // With an id and a password on the command line the id box takes the focus at once, which logs in.
    const bool commandLine = m_args.size() >= 2 && m_args[0].size() > 2 && m_args[1].size() > 2;
    if (commandLine)
        EID->setFocus();
    else
        eLabor->setFocus();
    // Fills the id box with the last id that btnLoginClick saved under USER/CODE. A command-line
    // login later overwrites it in EIDEnter.
    QSettings ini(TDMLocal::IniFileName(), QSettings::IniFormat);
    EID->setText(ini.value(QStringLiteral("USER/CODE")).toString());
}

void TfmLogin::eLaborKeyPress() {
    if (eLabor->text().isEmpty()) {
        Messages().show(QStringLiteral("노무사 ID를 입력하세요"));
        eLabor->setFocus();
    }
    EID->setFocus();
}

void TfmLogin::eLaborExit() {
    // Lower-cased before the lookup, the same way btnLoginClick stores the code in the session.
    const QString code = eLabor->text().toLower();
    // An unknown code changes nothing: the shown name, the session's office code and the sign-up
    // button stay as they were.
    if (const auto name = shell::FindLaborName(code)) {
        labor_name->setText(*name);
        Session().LaborOfficeCode = code;
        btnRegister->setVisible(true);
    }
}

void TfmLogin::EIDEnter() {
    // Once per dialog: a failed command-line login returns the focus here and must not loop.
    if (m_commandLineTried || !isVisible() || m_args.size() < 2)
        return;
    if (m_args[0].size() <= 2 || m_args[1].size() <= 2)
        return;
    m_commandLineTried = true;
    EID->setText(m_args[0]);
    EPass->setText(m_args[1]);
    btnLoginClick();
}

void TfmLogin::EIDKeyPress() {
    try {
        if (EID->text().isEmpty()) {
            Messages().show(QStringLiteral("사용자 ID를 입력하세요"));
            EID->setFocus();
        }
        EPass->setFocus();
    } catch (...) {
        Messages().show(QStringLiteral("시스템에러"));
    }
}

void TfmLogin::EIDExit() {
    // The name of the id in the box, or none: a name must never stand beside another member's id.
    const auto member = shell::FindMember(EID->text().toLower());
    LEmp_NM->setText(member ? member->name : QString());
}

void TfmLogin::EPassKeyPress() {
    btnLoginClick();
}

void TfmLogin::failed(const QString& message, QLineEdit* focus) {
    // last is judged on the count before this failure. The failure that finds m_checkNo already
    // above 2 rejects the dialog instead of moving the focus back.
    const bool last = m_checkNo > 2;
    ++m_checkNo;
    Messages().show(message);
    if (last) {
        reject();
        return;
    }
    focus->setFocus();
}

void TfmLogin::btnLoginClick() {
    SessionState& s = Session();
    // Set before any check. AfterLogin closes the program when it finds this still unset.
    s.LoginAttempted = true;
    const QString typedId = EID->text();
    // Lookups and storage use the lower-cased id. The typed case is kept only for LoginIdText and
    // the registry.
    const QString id = typedId.toLower();
    if (s.DataPathMode == QStringLiteral("remote")) {
        // The shared server checks the login first; its session then serves the base tables.
        try {
            // false means the server refused the id and password. A RemoteError's text is shown to
            // the user unchanged.
            if (!remote::RemoteDataPath::Login(id, EPass->text())) {
                failed(QStringLiteral("비밀번호가 틀립니다."), EPass);
                return;
            }
        } catch (const remote::RemoteError& e) {
            failed(e.text(), EPass);
            return;
        }
        shell::OpenBaseF();
    }
    const auto member = shell::FindMember(id);
    if (!member) {
        failed(QStringLiteral("사용자 ID가 없습니다. 회원가입을 하세요."), EID);
        return;
    }
    // The password as typed, against the stored hash (or an old clear-text row, case-sensitively).
    if (!PasswordHash::Verify(EPass->text(), member->pwd)) {
        failed(QStringLiteral("비밀번호가 틀립니다."), EPass);
        return;
    }
    // A clear-text password that has just matched is replaced by a hash of the same text, so later
    // logins verify against the hash. An empty result from Make leaves the row as it was.
    if (!PasswordHash::IsHash(member->pwd)) {
        const QString hash = PasswordHash::Make(EPass->text());
        if (!hash.isEmpty())
            shell::StorePasswordHash(member->id, hash);
    }

    s.LoginUserName = member->name;
    s.CurrentCompCode = member->compCd;
    s.UserGrade = member->grt;
    // The result is marked accepted before the company and settings steps. accept() closes the
    // dialog at the end.
    setResult(QDialog::Accepted);

    // Without a company row, the name, folder and telephone keep their previous session values.
    if (const auto company = shell::FindCompany(s.CurrentCompCode)) {
        s.CurrentCompName = company->compNm;
        s.CompFolderName = company->compNm;
        s.CurrentCompTel = company->tel;
    }
    s.LoginIdText = typedId;
    // Reads the patch file again, so the server choice is current after the login.
    TDMLocal::ProcServerRead();

    {
        // The enclosing block destroys the QSettings object, which writes the values out before
        // the next steps.
        QSettings ini(TDMLocal::IniFileName(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("USER/CODE"), id);
        ini.setValue(QStringLiteral("USER/DB"), QStringLiteral("E"));
    }

    s.LoginId = id;
    // The typed id and today's short date go into the registry, and the office code goes under a
    // second key.
    WriteRegistryValue(QStringLiteral("\\SOFTWARE\\VELTRIX"), QStringLiteral("LASTUSER"), typedId);
    WriteRegistryValue(QStringLiteral("\\SOFTWARE\\VELTRIX"), QStringLiteral("LOGINDT"),
                       ShortDateText(QDate::currentDate()));
    s.LaborOfficeCode = eLabor->text().toLower();
    WriteRegistryValue(QStringLiteral("\\SOFTWARE\\VELTRIX2"), QStringLiteral("LASTUSER2"), s.LaborOfficeCode);

    // Only members with a grade above 1 leave a login record; grade 1 logins are not recorded.
    if (s.UserGrade > 1)
        shell::InsertLoginRecord(id, s.LoginUserName, DateTimeText(QDateTime::currentDateTime()),
                                 s.CurrentCompName);
    accept();
}

void TfmLogin::btnCancelClick() {
    reject();
}

void TfmLogin::btnRegisterClick() {
    TfmRegister window(this, this);
    window.exec();
    // A sign-up puts its new id into the id box.
    EIDExit();
}

void TfmLogin::Button1Click() {
    // Reads the server choice from the patch file again and closes the dialog without logging in.
    TDMLocal::ProcServerRead();
    close();
}

void TfmLogin::TimeCloseTimer() {
    TimeClose->setInterval(500);
    close();
}

} // namespace nemosa
