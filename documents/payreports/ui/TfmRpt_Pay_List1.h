#pragma once

#include "common/WorkWindow.h"
#include "data/ui/DataSetModel.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;

namespace nemosa {

/// The wage ledger ("임금대장"): the pay rows of a month and pay kind, their row check, the choice of
/// employees to print, the report request and three Excel forms of the ledger.
class TfmRpt_Pay_List1 : public TWorkDialog {
    Q_OBJECT
public:
    explicit TfmRpt_Pay_List1(QWidget* parent = nullptr);

    QLineEdit* eYear() const { return m_year; }
    QComboBox* eMonth() const { return m_month; }
    QComboBox* eDiv() const { return m_div; }
    QComboBox* eDiv2() const { return m_div2; }
    QCheckBox* cPrint() const { return m_print; }
    QPushButton* btnPrint() const { return m_btnPrint; }
    QPushButton* btnExcel() const { return m_btnExcel; }
    QTableView* grid() const { return m_grid; }
    DataSetModel& model() { return m_model; }

    /// The codes of the employees not marked for printing.
    QString Proc_FitData() const;
    /// The request text of the last 출력 (empty before).
    const QString& lastRequest() const { return m_lastRequest; }
    /// The filled copy of the last Excel form (empty before).
    const QString& lastWorkbook() const { return m_lastWorkbook; }

public slots:
    void FormShow() override;
    void btnActClick();
    void cPrintClick();
    void btnPrintClick();
    void MenuItem1Click();
    void MenuItem2Click();
    void N32Line1Click();

protected:
    void done(int result) override;

private:
    void excelForm(int form);

    DataSetModel m_model;
    QLineEdit* m_year = nullptr;
    QComboBox* m_month = nullptr;
    QComboBox* m_div = nullptr;
    QComboBox* m_div2 = nullptr;
    QCheckBox* m_print = nullptr;
    QPushButton* m_btnPrint = nullptr;
    QPushButton* m_btnExcel = nullptr;
    QMenu* m_excelMenu = nullptr;
    QTableView* m_grid = nullptr;
    QString m_lastRequest;
    QString m_lastWorkbook;
    bool m_shown = false;
};

} // namespace nemosa
