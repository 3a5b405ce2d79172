#pragma once

#include "common/WorkWindow.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace nemosa::monthend {

class PayTrendChart;
class ReportWriter;

/// "월마감": closes a month for the session's company with the month-end runner, shows its progress
/// and summary, and the pay of the last twelve months beside them.
class TfmMonthEnd : public TWorkDialog {
    Q_OBJECT
public:
    explicit TfmMonthEnd(QWidget* parent = nullptr);

    /// Tests hand in their own report program; by default the one beside the running program.
    void setReportWriter(ReportWriter* writer) { m_writer = writer; }

    QLineEdit* monthEdit() const { return m_month; }
    QCheckBox* structuresBox() const { return m_structures; }
    QCheckBox* dryRunBox() const { return m_dryRun; }
    QProgressBar* progressBar() const { return m_progress; }
    QPlainTextEdit* summaryText() const { return m_summary; }
    PayTrendChart* trend() const { return m_trend; }

public slots:
    void FormShow() override;
    void btnRunClick();
    void btnCloseClick() { close(); }

private:
    void refreshTrend();

    ReportWriter* m_writer = nullptr;
    QLineEdit* m_month = nullptr;
    QCheckBox* m_structures = nullptr;
    QCheckBox* m_dryRun = nullptr;
    QComboBox* m_insurance = nullptr;
    QPushButton* m_run = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_step = nullptr;
    QPlainTextEdit* m_summary = nullptr;
    PayTrendChart* m_trend = nullptr;
};

} // namespace nemosa::monthend
