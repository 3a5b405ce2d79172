#pragma once

#include "common/WorkWindow.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace nemosa {

class TfmLogin;

/// Member sign-up ("회원가입"): creates a company and the member account in one step.
class TfmRegister : public TWorkDialog {
    Q_OBJECT
public:
    /// login: the login dialog whose boxes receive the new id and password (may be nullptr).
    explicit TfmRegister(TfmLogin* login, QWidget* parent = nullptr);

    QLineEdit* id = nullptr;
    QLineEdit* name = nullptr;
    QLineEdit* pwd = nullptr;
    QLabel* comp_cd = nullptr;
    QLineEdit* comp_nm = nullptr;
    QLineEdit* dae = nullptr;
    QLineEdit* addr = nullptr;
    QPushButton* Button2 = nullptr; ///< "코드생성"
    QPushButton* Button1 = nullptr; ///< "아이디가입가능여부"
    QPushButton* Button4 = nullptr; ///< "가입가능여부"
    QPushButton* btnPost = nullptr; ///< "가입하기"
    QPushButton* Button3 = nullptr; ///< "나가기"

public slots:
    void FormShow() override;
    void Button2Click();
    void Button1Click();
    void Button4Click();
    void btnPostClick();
    void Button3Click();

protected:
private:
    TfmLogin* m_login;
};

} // namespace nemosa
