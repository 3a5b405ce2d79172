#pragma once

#include "common/WorkWindow.h"
#include "data/ui/DataSetModel.h"

class QTableView;

namespace nemosa {

/// The worker roster list ("근로자명부"): all employees of the company; "인쇄" asks the report
/// program for the roster, "엑셀" writes the roster card of the employee on the current row and
/// "사원연명부" the roster list of all employees.
class TfmRpt_kb_List2 : public TWorkDialog {
    Q_OBJECT
public:
    explicit TfmRpt_kb_List2(const QString& flagTitle = QStringLiteral("근로자명부"), QWidget* parent = nullptr);

    QString FlagTitle;
    QTableView* list() const { return m_grid; }
    /// The request text of the last "인쇄" (empty before).
    const QString& lastRequest() const { return m_lastRequest; }

public slots:
    void FormShow() override;
    void btnActClick();
    void btnPrintClick();
    void btnExcelClick();
    void SpeedButton1Click();
    void btnCloseClick();

private:
    DataSetModel m_model;
    QTableView* m_grid = nullptr;
    QString m_lastRequest;
};

} // namespace nemosa
