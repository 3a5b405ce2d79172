#pragma once

#include "common/WorkWindow.h"
#include "data/ui/DataSetModel.h"

class QComboBox;
class QTableView;

namespace nemosa {

/// The retirement documents ("퇴직자료출력"): the company's employees, the kind of certificate
/// ("재직", "경력", "퇴직") and "출력", which fills the certificate of the employee on the current row.
class TfmIns_EmpTae : public TWorkDialog {
    Q_OBJECT
public:
    explicit TfmIns_EmpTae(QWidget* parent = nullptr);

    QTableView* list() const { return m_grid; }
    QComboBox* kind() const { return m_kind; }
    /// The filled copy of the last "출력" (empty before or when it failed).
    const QString& lastOutput() const { return m_lastOutput; }

public slots:
    void FormShow() override;
    void Button2Click();
    void btnCloseClick();

private:
    DataSetModel m_model;
    QTableView* m_grid = nullptr;
    QComboBox* m_kind = nullptr;
    QString m_lastOutput;
};

} // namespace nemosa
