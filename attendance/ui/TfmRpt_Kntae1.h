#pragma once

#include "common/WorkWindow.h"
#include "data/ui/DataSetModel.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QTableView;

namespace nemosa {

/// Attendance per person ("개인별근태조회"): the employees with attendance in a month and, for the
/// one selected, the month's days under a totals row; both lists export to a workbook. Reads only.
class TfmRpt_Kntae1 : public TWorkDialog {
    Q_OBJECT
public:
    explicit TfmRpt_Kntae1(QWidget* parent = nullptr);

    QComboBox* yearBox() const { return m_year; }
    QComboBox* monthBox() const { return m_month; }
    QTableView* monthGrid() const { return m_monGrid; }
    QTableView* dayGrid() const { return m_dayGrid; }
    DataSetModel& monthModel() { return m_monModel; }
    DataSetModel& dayModel() { return m_dayModel; }
    QLabel* longWeeksLabel() const { return m_weeks; }
    const QString& amon() const { return m_amon; }
    /// The path of the last export (empty when nothing was written).
    const QString& lastExport() const { return m_lastExport; }

public slots:
    void FormShow() override;
    void btnActClick();
    void Proc_Sub();
    void CalculateSumsAndDisplay();
    void btnExcelClick();
    void SpeedButton2Click();
    void btnCloseClick();

protected:
    void done(int result) override;

private:
    void sortBy(DataSetModel& model, int column);
    void checkWeeks(const QString& empCode);

    DataSetModel m_monModel;
    DataSetModel m_dayModel;
    QComboBox* m_year = nullptr;
    QComboBox* m_month = nullptr;
    QTableView* m_monGrid = nullptr;
    QTableView* m_dayGrid = nullptr;
    QLabel* m_weeks = nullptr;
    QString m_amon;
    QString m_lastExport;
    bool m_loading = false;
};

/// Shows the attendance report modally at the session's child position.
int OpenTfmRpt_Kntae1(QWidget* parent);

} // namespace nemosa
