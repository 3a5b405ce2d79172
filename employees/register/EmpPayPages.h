#pragma once

#include "employees/register/MemoEdit.h"

#include <QList>
#include <QTabWidget>

class QComboBox;
class QLabel;
class QLineEdit;

namespace nemosa {

class DataSet;
class EmpFormBuilder;

/// The pay pages of the register: "급여체계" (allowance and deduction slots with the company's item
/// names, the mode choice, hand-entered hours, hourly wages), "이력사항" and "퇴직사항".
class EmpPayPages : public QTabWidget {
    Q_OBJECT
public:
    /// The allowance slots in the order the window lists them.
    static const QList<int>& AllowanceOrder();
    static QString AmountField(int slot) { return QStringLiteral("kb%1").arg(slot, 2, 10, QLatin1Char('0')); }
    static QString HoursField(int slot) { return AmountField(slot) + QStringLiteral("1"); }
    static QString DeductionField(int slot) { return QStringLiteral("kong%1").arg(slot, 2, 10, QLatin1Char('0')); }
    static QStringList MemoFields();

    /// `pay` binds to the pay-structure row (slot 34), `emp` to the employee (slot 12).
    EmpPayPages(EmpFormBuilder& pay, EmpFormBuilder& emp, QWidget* parent);

    QComboBox* modeBox() const { return m_mode; }
    bool forcedMode() const;
    /// Forced mode shows the hours column and hides "제2시급"; automatic mode the reverse.
    void applyMode();
    /// Item names from the pay-item row (slot 42); empty names when it has none.
    void setItemNames(DataSet* payItems);
    /// The totals of the pay-structure row: paid, deducted, applied hours.
    void showTotals(DataSet& pay);
    void showHourlyWages(double computed, double second);

    QLabel* totalPaid() const { return m_totalPaid; }
    QLabel* totalDeducted() const { return m_totalDeducted; }
    QLabel* totalHours() const { return m_totalHours; }
    QLabel* computedWage() const { return m_wage; }
    QLabel* secondWage() const { return m_wage2; }
    const QList<QLineEdit*>& amountEdits() const { return m_amountEdits; }
    MemoEdit* memo(const QString& field) const;
    /// Shows the memo fields of the employee.
    void showMemos(DataSet& emp);
    /// Writes changed memo texts into the employee row.
    void storeMemos(DataSet& emp);

signals:
    void figuresEdited();
    void memoLeft();

private:
    QWidget* payPage(EmpFormBuilder& pay);
    QWidget* historyPage();
    QWidget* retirementPage(EmpFormBuilder& emp);

    QComboBox* m_mode = nullptr;
    QList<QLabel*> m_allowanceNames; ///< in AllowanceOrder
    QList<QLabel*> m_deductionNames; ///< kong01..kong16
    QList<QWidget*> m_hoursColumn;
    QList<QLineEdit*> m_amountEdits;
    QList<MemoEdit*> m_memos;
    QLabel* m_totalPaid = nullptr;
    QLabel* m_totalDeducted = nullptr;
    QLabel* m_totalHours = nullptr;
    QLabel* m_wage = nullptr;
    QLabel* m_wage2 = nullptr;
    QLabel* m_wage2Caption = nullptr;
};

} // namespace nemosa
