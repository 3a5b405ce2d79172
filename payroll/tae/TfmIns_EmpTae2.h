#pragma once

#include "common/WorkWindow.h"
#include "payroll/tae/SeveranceSheet.h"

#include <array>

class QDateEdit;
class QLabel;
class QLineEdit;

namespace nemosa {

/// The severance sheet ("퇴직금계산"): the figures of one retirement as typed, the program's own
/// severance computation beside them, and "퇴직금계산출력" filling the severance sheet template.
class TfmIns_EmpTae2 : public TWorkDialog {
    Q_OBJECT
public:
    explicit TfmIns_EmpTae2(QWidget* parent = nullptr);

    QLineEdit* e_emp_nm = nullptr;
    QDateEdit* e_dt_ipsa = nullptr;
    QDateEdit* e_tae_taejik_dt = nullptr;
    std::array<QLineEdit*, 4> e_giganpay{};
    QLineEdit* e_tae_sang = nullptr;
    QLineEdit* e_tae_yeon = nullptr;
    QLineEdit* e_tae_kong = nullptr;
    QLineEdit* e_tong = nullptr;

    SeveranceBoxes boxes() const;
    /// The program's figures as shown beside the sheet, by caption ("퇴직금" -> "13,431,402").
    QString figure(const QString& caption) const;
    /// The filled copy of the last "퇴직금계산출력" (empty before or when it failed).
    const QString& lastOutput() const { return m_lastOutput; }

public slots:
    void FormShow() override;
    void Recompute();
    void Button1Click();
    void btnCloseClick();

private:
    QList<QPair<QString, QLabel*>> m_figures;
    QLabel* m_note = nullptr;
    QString m_lastOutput;
};

} // namespace nemosa
