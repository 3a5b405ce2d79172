#pragma once

#include "common/WorkWindow.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace nemosa {

/// Member details ("회원정보수정"): the logged-in member changes his name and password.
class TfmRegisterUp : public TWorkDialog {
    Q_OBJECT
public:
    explicit TfmRegisterUp(QWidget* parent = nullptr);

    QLineEdit* id = nullptr;
    QLineEdit* name = nullptr;
    QLineEdit* pwd = nullptr;
    QLabel* comp_cd = nullptr;
    QPushButton* btnPost = nullptr; ///< "수정하기"
    QPushButton* Button3 = nullptr; ///< "나가기"

public slots:
    void FormShow() override;
    void btnPostClick();
    void Button3Click();

protected:
};

} // namespace nemosa
