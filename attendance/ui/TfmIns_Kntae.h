#pragma once

#include "common/WorkWindow.h"
#include "data/ui/DataSetModel.h"

#include <QColor>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QTableView;
class QTimer;

namespace nemosa {

class DataSet;

/// Attendance entry ("근태등록"): one row per employee and day of a month, generated from the
/// calendar and the schedule, corrected by hand; saving computes each changed day's hours and
/// credits the weekly paid holiday on Sundays.
class TfmIns_Kntae : public TWorkDialog {
    Q_OBJECT
public:
    explicit TfmIns_Kntae(QWidget* parent = nullptr);

    QComboBox* yearBox() const { return m_year; }
    QComboBox* monthBox() const { return m_month; }
    QTableView* empGrid() const { return m_empGrid; }
    QTableView* dayGrid() const { return m_dayGrid; }
    DataSetModel& empModel() { return m_empModel; }
    DataSetModel& dayModel() { return m_dayModel; }
    QTimer* timer1() const { return m_timer; }
    /// The figure, preview and weekly-hours labels by objectName.
    QLabel* label(const QString& name) const;

    const QString& CurrentEmpCode() const { return m_currentEmpCode; }
    const QString& amon() const { return m_amon; }
    int LoadingFlag() const { return m_loadingFlag; }
    double psikb() const { return m_psikb; }
    double psikb2() const { return m_psikb2; }
    /// The week texts of the weeks above 52 hours found by the last load.
    const QStringList& longWeeks() const { return m_longWeeks; }

    /// Row colours: holidays, leave.
    static QColor HolidayColour();
    static QColor LeaveColour();

public slots:
    void FormShow() override;
    void Timer1Timer();
    void btnQueryClick();
    void btnCreateClick();
    void btnPostClick();
    void btnDeleteClick();
    void btnCloseClick();
    void btnCopyClick();
    void btnPasteClick();
    void btnCopyAllClick();
    void btnPasteAllClick();
    void kntae_open();
    void Time_Sum();
    /// The absence kind of the current day was chosen.
    void GRDKntaeColumn9PropertiesChange();
    /// The current day moved: the figure panel and the pay preview follow.
    void GRDKntaeFocusedRecordChanged();
    /// Another employee was chosen in the list.
    void GRDEmpFocusedRecordChanged();
    void cxGrid2Enter();
    /// A time cell's text on leaving it: a time of day, or "00:00" after the input message.
    static QString NormalizeCellTime(const QString& text, bool emptyAllowed);

protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildGrids();
    void loadWages();
    void proc_paste(const QString& targetEmp, int sourceSlot);
    void checkWeeks();
    QString boxMonth() const;
    bool selectEmployee();

    DataSetModel m_empModel;
    DataSetModel m_dayModel;
    QComboBox* m_year = nullptr;
    QComboBox* m_month = nullptr;
    QTableView* m_empGrid = nullptr;
    QTableView* m_dayGrid = nullptr;
    QTimer* m_timer = nullptr;
    QLabel* m_weeks = nullptr;

    QString m_amon;
    QString m_currentEmpCode;
    int m_loadingFlag = 0;
    double m_psikb = 0;
    double m_psikb2 = 0;
    QString m_pkn_begin, m_pkn_end, m_pkn_hyu, m_psp_begin, m_psp_end;
    QString m_acomp_cd, m_adt_mon, m_aemp_cd;
    QStringList m_longWeeks;
};

/// Shows the attendance entry modally at the session's child position.
int OpenTfmIns_Kntae(QWidget* parent);

} // namespace nemosa
