#pragma once

#include "common/WorkWindow.h"
#include "payroll/statutory/DatedFigures.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableWidget;

namespace nemosa {

/// "법정요율관리": lists the dated statutory figures (insurance rates and limits, minimum wage, the
/// withholding table's child amounts) and stores a figure's value from an effective month on, so
/// next year's figures are entered, not programmed.
class TfmIns_Statutory : public TWorkDialog {
    Q_OBJECT
public:
    explicit TfmIns_Statutory(QWidget* parent = nullptr);

    QTableWidget* list() const { return m_grid; }
    QComboBox* figureBox() const { return m_figure; }
    QLineEdit* monthEdit() const { return m_month; }
    QLineEdit* valueEdit() const { return m_value; }
    QLineEdit* sourceEdit() const { return m_source; }
    QCheckBox* verifiedBox() const { return m_verified; }

public slots:
    void FormShow() override;
    void btnAddClick();
    void btnPostClick();
    void btnDeleteClick();
    void btnCloseClick() { close(); }
    /// Copies the selected row into the edit boxes.
    void RowChosen();

private:
    void reload(const QString& selectName = QString(), const QString& selectMonth = QString());

    QList<statutory::DatedFigure> m_rows;
    QTableWidget* m_grid = nullptr;
    QComboBox* m_figure = nullptr;
    QLineEdit* m_month = nullptr;
    QLineEdit* m_value = nullptr;
    QLineEdit* m_source = nullptr;
    QCheckBox* m_verified = nullptr;
};

} // namespace nemosa
