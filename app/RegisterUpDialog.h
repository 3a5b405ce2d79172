#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace nemosa {

/// Member details ("회원정보수정"): the logged-in member changes his name and password.
class TfmRegisterUp : public QDialog {
    Q_OBJECT
public:
    explicit TfmRegisterUp(QWidget* parent = nullptr);

    QLineEdit* id = nullptr;
    QLineEdit* name = nullptr;
    QLineEdit* pwd = nullptr;
    QLabel* comp_cd = nullptr;
    QPushButton* btnPost = nullptr;   ///< "수정하기"
    QPushButton* Button3 = nullptr;   ///< "나가기"

public slots:
    void FormShow();
    void btnPostClick();
    void Button3Click();

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace nemosa
