#pragma once

#include <QMainWindow>
#include <QStringList>

class QLabel;
class QTimer;

namespace nemosa {

class TDMLocal;

/// The main window: runs the login, prepares the session, opens every work window from its menu and
/// tool buttons, and starts the outside programs (report program, set-up assistant, help).
class TServerForm : public QMainWindow {
    Q_OBJECT
public:
    /// config: the start-up configuration (support text, default office code).
    explicit TServerForm(const TDMLocal& config, QWidget* parent = nullptr);

    /// Program arguments for the command-line login (id, password).
    void setCommandLine(const QStringList& args) { m_args = args; }
    /// Whether the first showing runs the login (tests drive FormShow themselves).
    void setLoginOnShow(bool on) { m_loginOnShow = on; }

    /// Status panel 0..4.
    QLabel* panel(int index) const;
    QTimer* tmClose = nullptr;

    /// The report program Call_CRW_Exe starts: "nemosa3-report" in the program folder.
    static QString ReportProgramPath();
    /// The set-up assistant: "updrun" in the program folder.
    static QString UpdaterPath();
    /// The help file under the installation root.
    static QString HelpFilePath();

public slots:
    void FormCreate();
    /// Runs the login dialog and, after a login, finishes the start (AfterLogin).
    void FormShow();
    /// Steps of FormShow after a successful login: status panels, working year and month, window
    /// position, the company rows, and the memo question.
    void AfterLogin();
    void DisplayIP();
    void OpenBaseF();
    QString GetExeVersion(const QString& exePath) const;
    void tmCloseTimer();
    void btnCloseClick();
    void btnRemoteClick();
    void Call_CRW_Exe(const QString& parma);
    void HelpClick();

    /// The click of a menu entry or tool button (by entry caption).
    void MenuClick(const QString& entry);
    /// Creates the entry's work window, places it at (ChildFormLeft, ChildFormTop), shows it modally and
    /// destroys it. Returns false when no window is registered for the entry (the user is told).
    bool OpenWorkWindow(const QString& entry);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();

    const TDMLocal& m_config;
    QStringList m_args;
    QList<QLabel*> m_panels;
    bool m_loginOnShow = true;
    bool m_shown = false;
};

} // namespace nemosa
