#pragma once

#include "common/WorkWindow.h"
#include "data/ui/DataSetModel.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace nemosa {

/// The annual-leave ledger ("년차휴가대장"): the leave figures of a year from the leave procedures,
/// their report request and the Excel form with each employee's entitlement.
class TfmRpt_YearHyu : public TWorkDialog {
    Q_OBJECT
public:
    explicit TfmRpt_YearHyu(QWidget* parent = nullptr);

    QLineEdit* eYear() const { return m_year; }
    QComboBox* cGisan() const { return m_gisan; }
    DataSetModel& model() { return m_model; }
    const QString& lastRequest() const { return m_lastRequest; }
    const QString& lastWorkbook() const { return m_lastWorkbook; }

    /// Runs the procedure of `mode` ("1" common reference date, else each employee's own) for the
    /// months from..to ("yyyy-mm") into the result slot; returns its record count (0 on a failure).
    int LoadLeaveLedger(const QString& from, const QString& to, const QString& mode);

public slots:
    void FormShow() override;
    void btnActClick();
    void btnPrintClick();
    void btnExcelClick();

protected:
    void done(int result) override;

private:
    DataSetModel m_model;
    QLineEdit* m_year = nullptr;
    QComboBox* m_gisan = nullptr;
    QString m_lastRequest;
    QString m_lastWorkbook;
};

} // namespace nemosa
