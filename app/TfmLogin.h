#pragma once

#include "common/WorkWindow.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace nemosa {

/// The login dialog ("누리솔 노무관리 Pro Login"): identifies the member and thereby the company of
/// the session, records the login, and opens member sign-up once a known office code was entered.
class TfmLogin : public TWorkDialog {
    Q_OBJECT
public:
    /// defaultLaborCode: the office code shown at first (a setting).
    explicit TfmLogin(const QString& defaultLaborCode, QWidget* parent = nullptr);

    /// The program arguments (without the program name and the program's own options); the first two
    /// are id and password of the command-line login.
    void setCommandLine(const QStringList& args) { m_args = args; }

    int checkNo() const { return m_checkNo; }

    QLineEdit* eLabor = nullptr;
    QLabel* labor_name = nullptr;
    QLineEdit* EID = nullptr;
    QLabel* LEmp_NM = nullptr;
    QLineEdit* EPass = nullptr;
    QPushButton* btnLogin = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnRegister = nullptr;
    QPushButton* Button1 = nullptr;
    QTimer* TimeClose = nullptr;

public slots:
    void FormShow() override;
    void eLaborKeyPress();
    void eLaborExit();
    void EIDEnter();
    void EIDKeyPress();
    void EIDExit();
    void EPassKeyPress();
    void btnLoginClick();
    void btnCancelClick();
    void btnRegisterClick();
    void Button1Click();
    void TimeCloseTimer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void failed(const QString& message, QLineEdit* focus);

    QStringList m_args;
    bool m_commandLineTried = false;
    int m_checkNo = 0;
};

} // namespace nemosa
