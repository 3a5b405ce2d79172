#pragma once

#include "common/WorkWindow.h"
#include "data/ui/DataSetModel.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace nemosa {

/// The bank transfer list ("급여이체리스트"): the pay rows of a month, their row check and the
/// report request of the list.
class TfmRpt_Pay_List3 : public TWorkDialog {
    Q_OBJECT
public:
    explicit TfmRpt_Pay_List3(QWidget* parent = nullptr);

    QLineEdit* eYear() const { return m_year; }
    QComboBox* eMonth() const { return m_month; }
    QComboBox* eDiv() const { return m_div; }
    QPushButton* btnPrint() const { return m_btnPrint; }
    DataSetModel& model() { return m_model; }
    const QString& lastRequest() const { return m_lastRequest; }

public slots:
    void FormShow() override;
    void btnActClick();
    void btnPrintClick();

protected:
    void done(int result) override;

private:
    DataSetModel m_model;
    QLineEdit* m_year = nullptr;
    QComboBox* m_month = nullptr;
    QComboBox* m_div = nullptr;
    QPushButton* m_btnPrint = nullptr;
    QString m_lastRequest;
};

} // namespace nemosa
