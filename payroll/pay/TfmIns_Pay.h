#pragma once

#include "common/WorkWindow.h"
#include "payroll/slots/PayMonthGeneration.h"
#include "payroll/slots/StatutoryCalculators.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QWidget;

namespace nemosa {

/// The pay entry window ("급여등록"): one pay row of the employee chosen in the list, for the year,
/// month and kind at the top; individual and full generation, editing with totals at once, save,
/// delete, and the totals check on closing.
class TfmIns_Pay : public TWorkDialog {
    Q_OBJECT
public:
    explicit TfmIns_Pay(QWidget* parent = nullptr);

    QComboBox* yearBox() const { return m_year; }
    QComboBox* monthBox() const { return m_month; }
    QComboBox* kindBox() const { return m_div; }
    QComboBox* insuranceBox() const { return m_insu; }
    QTableWidget* employeeList() const { return m_list; }
    /// The edit of a column of the row ("kb01", "kba01", "kong06", "sikb", "knmu_ilsu", "wolkb").
    QLineEdit* edit(const QString& column) const { return m_edits.value(column); }
    /// The whole line (caption, edits) of an allowance ("kb05") or deduction ("kong09") slot.
    QWidget* line(const QString& slot) const { return m_lines.value(slot); }
    QLabel* totalLabel(const QString& column) const { return m_totals.value(column); }
    const QVariantMap& row() const { return m_row; }
    const QString& currentEmpCode() const { return m_currentEmpCode; }
    /// What the calculations compute with instead of the dated statutory figures of the month.
    void setCalculators(const pay::PayCalculators& c) {
        m_calculators = c;
        m_fixedCalculators = true;
    }

public slots:
    void FormShow() override;
    void btnPostClick();
    void btnDeleteClick();
    void btnCloseClick();
    void btnCreateClick();
    void N6Click();
    void N5Click();
    void btnInsertClick();
    void proc_open(const QString& aemp);
    /// The employee at a list row was chosen (a click, or a focus change once loaded).
    void GRDEmpCellClick(int row);
    void eA01Change(const QString& column, const QString& text);

protected:
    void done(int result) override;

private:
    pay::PayMonthKey key() const;
    const QVariantMap* employee(const QString& empCd) const;
    void buildLines(QWidget* host);
    void showRow();
    void showTotals();
    void writeRowToSlot();
    void reloadMonthIfChanged();
    void loadMonth();

    QComboBox* m_year = nullptr;
    QComboBox* m_month = nullptr;
    QComboBox* m_div = nullptr;
    QComboBox* m_insu = nullptr;
    QPushButton* m_create = nullptr;
    QMenu* m_createMenu = nullptr;
    QTableWidget* m_list = nullptr;
    QHash<QString, QLineEdit*> m_edits;
    QHash<QString, QWidget*> m_lines;
    QHash<QString, QLabel*> m_captions;
    QHash<QString, QLabel*> m_totals;

    pay::PayMonthData m_data;
    QString m_dataMonth; ///< "yyyy-mm" of m_data
    pay::PayCalculators m_calculators;
    bool m_fixedCalculators = false;
    std::unique_ptr<pay::MonthCalculators> m_dated;
    QVariantMap m_row;
    QString m_currentEmpCode;
    int m_loadingFlag = 1;
    bool m_showing = false;
};

} // namespace nemosa
