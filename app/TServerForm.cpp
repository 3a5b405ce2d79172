/*
 * Builds the main window and drives the start after login. The constructor lays out the picture,
 * menus, tool bar and five status panels; FormCreate then sets session flags, opens the base
 * tables and shows the version. The first showEvent queues FormShow, which runs the login dialog.
 * When the dialog is accepted, AfterLogin fills the status panels, the working year and month, and
 * offers the memo. Menu entries and most tool buttons end in MenuClick, which either acts itself
 * or hands the caption to OpenWorkWindow. Closing from the menu, the tool bar or a refused login
 * is deferred through the single-shot tmClose timer.
 */
#include "app/TServerForm.h"

#include "documents/ReportRequest.h"

#include "app/TDMLocal.h"
#include "app/TfmLogin.h"
#include "app/MenuTree.h"
#include "app/ShellData.h"
#include "app/ShellTexts.h"
#include "app/WorkWindowRegistry.h"
#include "common/AppPaths.h"
#include "common/Launcher.h"
#include "common/MessageService.h"
#include "common/Session.h"
#include "common/WorkWindow.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace nemosa {

namespace {

const QString kCaption = QStringLiteral("누리솔 dazedo(v.3.0)");

// Adds ".exe" only on Windows, so the outside-program paths match the file names on each platform.
QString ExeName(const QString& base) {
#ifdef Q_OS_WIN
    return base + QStringLiteral(".exe");
#else
    return base;
#endif
}

} // namespace

TServerForm::TServerForm(const TDMLocal& config, QWidget* parent) : QMainWindow(parent), m_config(config) {
    setObjectName(QStringLiteral("TServerForm"));
    setWindowTitle(kCaption);
    resize(1000, 730);

    // The client area: the program's picture.
    auto* back = new QLabel(this);
    back->setObjectName(QStringLiteral("background"));
    back->setAlignment(Qt::AlignCenter);
    back->setText(QStringLiteral("<div style='font-size:34pt; font-weight:bold;'>누리솔 노무관리</div>"
                                 "<div style='font-size:13pt;'>근로자 · 근태 · 급여 · 서식 관리</div>"));
    back->setStyleSheet(QStringLiteral(
        "QLabel#background { color: #eef3fb; background: qlineargradient(x1:0, y1:0, x2:1, y2:1,"
        " stop:0 #1f3a68, stop:0.6 #335c9a, stop:1 #7aa3d8); }"));
    setCentralWidget(back);

    // Single-shot, so one close request closes the window once. btnCloseClick arms it.
    tmClose = new QTimer(this);
    tmClose->setObjectName(QStringLiteral("tmClose"));
    tmClose->setSingleShot(true);
    connect(tmClose, &QTimer::timeout, this, &TServerForm::tmCloseTimer);

    // The order matters: buildStatusBar must create m_panels before FormCreate writes panel 2.
    buildMenus();
    buildToolBar();
    buildStatusBar();
    FormCreate();
}

void TServerForm::buildMenus() {
    for (const MenuDef& menu : MainMenuTree()) {
        QMenu* m = menuBar()->addMenu(menu.caption);
        for (const MenuEntry& entry : menu.entries) {
            // An entry with an empty caption stands for a separator line.
            if (entry.caption.isEmpty()) {
                m->addSeparator();
                continue;
            }
            QAction* a = m->addAction(entry.caption);
            a->setObjectName(entry.handler);
            // The caption, not the handler name, is captured and passed to MenuClick, so dispatch
            // there works by caption. The handler name serves only as the action's object name.
            const QString caption = entry.caption;
            connect(a, &QAction::triggered, this, [this, caption] { MenuClick(caption); });
        }
    }
}

void TServerForm::buildToolBar() {
    QToolBar* bar = addToolBar(QStringLiteral("도구"));
    bar->setObjectName(QStringLiteral("toolBar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(28, 28));
    // Eight stock icons are handed out in turn; the ninth button starts again with the first (i %
    // 8).
    const QStyle::StandardPixmap icons[] = {
        QStyle::SP_DirHomeIcon, QStyle::SP_FileDialogDetailedView, QStyle::SP_FileDialogContentsView,
        QStyle::SP_DialogSaveButton, QStyle::SP_FileDialogInfoView, QStyle::SP_FileIcon,
        QStyle::SP_DialogCloseButton, QStyle::SP_BrowserReload};
    int i = 0;
    for (const ToolButtonDef& def : MainToolButtons()) {
        const QIcon icon = style()->standardIcon(icons[i++ % 8]);
        // An empty caption is shown as a single space.
        QAction* a = bar->addAction(icon, def.caption.isEmpty() ? QStringLiteral(" ") : def.caption);
        // i has already been incremented here, so object names start at "tool_1".
        a->setObjectName(QStringLiteral("tool_") + QString::number(i));
        const QString entry = def.entry;
        // The set-up assistant button starts the updater instead of a work window. A button with
        // an empty entry gets no handler at all.
        if (entry == QStringLiteral("설치도우미"))
            connect(a, &QAction::triggered, this, &TServerForm::btnRemoteClick);
        else if (!entry.isEmpty())
            connect(a, &QAction::triggered, this, [this, entry] { MenuClick(entry); });
    }
}

void TServerForm::buildStatusBar() {
    // Width 0 marks the last panel: it gets no minimum width and stretch factor 1, so it fills the
    // rest of the bar.
    const int widths[] = {200, 180, 120, 220, 0};
    for (int i = 0; i < 5; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("panel%1").arg(i));
        l->setAlignment(Qt::AlignCenter);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (widths[i] > 0)
            l->setMinimumWidth(widths[i]);
        statusBar()->addWidget(l, widths[i] > 0 ? 0 : 1);
        m_panels.append(l);
    }
}

QLabel* TServerForm::panel(int index) const {
    // QList::value returns nullptr for an index outside 0..4 instead of failing.
    return m_panels.value(index);
}

void TServerForm::FormCreate() {
    SessionState& s = Session();
    s.VerProgramText = QStringLiteral("NO");
    s.IDStoreText = QStringLiteral("E");
    OpenBaseF();
    m_panels[2]->setText(QStringLiteral("Ver.") + GetExeVersion(QApplication::applicationFilePath()));
}

void TServerForm::OpenBaseF() {
    shell::OpenBaseF();
}

QString TServerForm::GetExeVersion(const QString&) const {
    // The program's own version from the build (no version resource on every platform).
    return QStringLiteral(NEMOSA_VERSION_TEXT);
}

void TServerForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // m_shown makes sure that hiding and showing the window again never repeats the login. The
    // zero-delay timer lets the window finish showing before the modal dialog opens.
    if (!m_shown && m_loginOnShow) {
        m_shown = true;
        QTimer::singleShot(0, this, &TServerForm::FormShow);
    }
}

void TServerForm::FormShow() {
    auto* login = new TfmLogin(m_config.DefaultLaborCode(), this);
    login->setCommandLine(m_args);
    const int result = login->exec();
    // A refused or closed login closes the main window as well, through tmClose.
    if (result != QDialog::Accepted) {
        login->TimeClose->setInterval(100);
        delete login;
        btnCloseClick();
        return;
    }
    delete login;
    AfterLogin();
}

void TServerForm::AfterLogin() {
    SessionState& s = Session();
    DisplayIP();
    // When no login was attempted, the user is told and the window closes without setting up the
    // session.
    if (!s.LoginAttempted) {
        Messages().show(QStringLiteral("전화번호,휴대폰,팩스번호 등을 등록한후 .로긴을 다시하세요."));
        close();
        return;
    }
    // The text is yyyy-MM-dd. Characters 0..3 give WorkYear and characters 5..6 give WorkMonth,
    // zero-padded as in "03".
    const QString today = ShortDateText(QDate::currentDate());
    s.WorkYear = today.mid(0, 4);
    s.WorkMonth = today.mid(5, 2);
    move(1, 1);
    resize(1000, 730);
    // The position that later work windows are placed at.
    s.ChildFormLeft = 5;
    s.ChildFormTop = 106;

    const auto company = shell::OpenCurrentCompany(s.CurrentCompCode);
    // The memo is offered only when the company row exists and its desc1 holds more than five
    // characters.
    if (company && company->desc1.size() > 5 &&
        Messages().confirm(QStringLiteral("메모장 자료가 있읍니다. 보기할까요?")))
        OpenWorkWindow(QStringLiteral("메모장"));
}

void TServerForm::DisplayIP() {
    const SessionState& s = Session();
    m_panels[0]->setText(s.CurrentCompName);
    m_panels[1]->setText(QStringLiteral("TEL=>") + s.CurrentCompTel);
    m_panels[3]->setText(QStringLiteral("IP=>") + QString::number(s.ServerNo) + QStringLiteral(": ") +
                         QStringLiteral("  PORT=>") + QStringLiteral(": ") + QString::number(s.PortNo));
    m_panels[4]->setText(m_config.SupportText());
}

void TServerForm::btnCloseClick() {
    // The close is deferred by 100 ms, so the handler that asked for it returns before the window
    // closes.
    tmClose->setInterval(100);
    tmClose->start();
}

void TServerForm::tmCloseTimer() {
    tmClose->setInterval(0);
    tmClose->stop();
    close();
}

QString TServerForm::ReportProgramPath() {
    return QDir(AppPaths::ProgramFolder()).filePath(ExeName(QStringLiteral("nemosa3-report")));
}

QString TServerForm::UpdaterPath() {
    return QDir(AppPaths::ProgramFolder()).filePath(ExeName(QStringLiteral("updrun")));
}

QString TServerForm::HelpFilePath() {
    // Lies under the installation root, not the program folder like the two programs above.
    return QDir(AppPaths::InstallRoot()).filePath(QStringLiteral("Excel/출력자료/도움말.mht"));
}

void TServerForm::Call_CRW_Exe(const QString& parma) {
    // A failed start shows nothing.
    CallReportProgram(parma);
}

void TServerForm::btnRemoteClick() {
    const QString path = UpdaterPath();
    MessageRequest box;
    box.caption = QStringLiteral("오류");
    box.kind = MsgKind::Error;
    // Checked before starting, so a missing file gets its own message. A start that fails for any
    // other reason gets the second message.
    if (!QFileInfo::exists(path)) {
        box.text = QStringLiteral("업데이트 실행 파일을 찾을 수 없습니다: %1").arg(QDir::toNativeSeparators(path));
        Messages().ask(box);
        return;
    }
    if (!ProgramLauncher().startProgram(path, {}, AppPaths::ProgramFolder())) {
        box.text = QStringLiteral("프로그램을 실행하지 못했습니다: %1").arg(QDir::toNativeSeparators(path));
        Messages().ask(box);
    }
}

void TServerForm::HelpClick() {
    ProgramLauncher().openDocument(HelpFilePath());
}

void TServerForm::MenuClick(const QString& entry) {
    SessionState& s = Session();
    // Dispatch compares caption text, so renaming a menu caption changes which branch it takes.
    // Any caption not named here goes to OpenWorkWindow.
    if (entry == QStringLiteral("종료")) {
        btnCloseClick();
    } else if (entry == QStringLiteral("도움말")) {
        HelpClick();
    } else if (entry == QStringLiteral("관리자모드")) {
        // Any grade but 1 is refused here. TfmAdmin checks the grade again itself.
        if (s.UserGrade != 1) {
            Messages().show(QStringLiteral("해당 권한이 없습니다."));
            return;
        }
        OpenWorkWindow(entry);
    } else if (entry == QStringLiteral("회원정보수정")) {
        // LoginIdText is set to the logged-in id before the member window opens.
        s.LoginIdText = s.LoginId;
        OpenWorkWindow(entry);
    } else if (entry == QStringLiteral("Data삭제") || entry == QStringLiteral("홈페이지") ||
               entry == QStringLiteral("EDI 이직확인서")) {
        // No action.
    } else {
        OpenWorkWindow(entry);
    }
}

bool TServerForm::OpenWorkWindow(const QString& entry) {
    // The registry builds the window by caption; nullptr means no window is registered for it.
    QDialog* window = WorkWindows().create(entry, this);
    if (!window) {
        Messages().show(QStringLiteral("%1 화면은 아직 준비되지 않았습니다.").arg(entry));
        return false;
    }
    ShowWorkWindow(window);
    return true;
}

} // namespace nemosa
