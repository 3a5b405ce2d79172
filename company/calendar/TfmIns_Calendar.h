#pragma once

#include "data/ui/DataSetModel.h"
#include "data/ui/FieldBinder.h"

#include <QColor>
#include "common/WorkWindow.h"

class QComboBox;
class QLineEdit;
class QTableView;

namespace nemosa {

/// The company calendar ("Calendar", menu "달력관리"): generates a month's days, lets the user
/// change the kind of single days, saves or deletes a month.
class TfmIns_Calendar : public TWorkDialog {
    Q_OBJECT
public:
    /// Background of days off in the list (14674152 as a BGR colour value).
    static QColor DayOffColour();

    explicit TfmIns_Calendar(QWidget* parent = nullptr);

    QComboBox* yearBox() const { return m_year; }
    QComboBox* monthBox() const { return m_month; }
    QComboBox* dayKindBox() const { return m_div; }
    QTableView* list() const { return m_grid; }
    DataSetModel& model() { return m_model; }
    /// The month last shown, saved or generated ("yyyy-mm").
    const QString& amon() const { return m_amon; }

public slots:
    void FormShow() override;
    void btnSearchClick();
    void GenerateMonth();
    void DayKindChosen();
    void btnAddClick() {}
    void btnPostClick();
    void btnDeleteClick();
    void btnCloseClick();

protected:
    void done(int result) override;

private:
    QString boxMonth() const;
    QString monthSql(const QString& month) const;
    /// Writes the listed days in place of the stored month m_replaceMonth; false (with the reason
    /// shown) when the database refused, and the stored month is then as it was.
    bool replaceStoredMonth();

    DataSetModel m_model;
    FieldBinder m_binder;
    QComboBox* m_year = nullptr;
    QComboBox* m_month = nullptr;
    QComboBox* m_div = nullptr;
    QLineEdit* m_date = nullptr;
    QTableView* m_grid = nullptr;
    QString m_amon;
    QString m_replaceMonth; ///< a stored month generated again, replaced whole by the next save
};

/// Shows the calendar modally at the session's child position.
int OpenTfmIns_Calendar(QWidget* parent);

} // namespace nemosa
