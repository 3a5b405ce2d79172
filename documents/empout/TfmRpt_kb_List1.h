#pragma once

#include "common/WorkWindow.h"
#include "data/ui/DataSetModel.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace nemosa {

/// The employee list of the pay-structure statements (FlagTitle "급여체계", caption "개인별급여체계")
/// and of the employment contracts (FlagTitle "근로계약서", caption "개인별근로계약서"): "엑셀" makes
/// the document for the employee on the current row.
class TfmRpt_kb_List1 : public TWorkDialog {
    Q_OBJECT
public:
    explicit TfmRpt_kb_List1(const QString& flagTitle, QWidget* parent = nullptr);

    QString FlagTitle;

    QComboBox* payTypeBox() const { return m_cKnro; }
    QComboBox* contractTypeBox() const { return m_cKnroType; }
    QComboBox* workTypeBox() const { return m_cKn; }
    QTableView* list() const { return m_grid; }
    /// The employee statement of the current filters.
    QString EmployeeSql() const;

public slots:
    void FormShow() override;
    void btnActClick();
    void cKnroChange();
    void btnExcelClick();
    void btnCloseClick();

private:
    QComboBox* selector(const QString& name, const QStringList& items);

    DataSetModel m_model;
    QComboBox* m_cKnro = nullptr;
    QComboBox* m_cKnroType = nullptr;
    QComboBox* m_cKn = nullptr;
    QLabel* m_lKnro = nullptr;
    QLabel* m_lKnroType = nullptr;
    QLabel* m_lKn = nullptr;
    QTableView* m_grid = nullptr;
    bool m_shown = false;
};

} // namespace nemosa
