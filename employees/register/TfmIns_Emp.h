#pragma once

#include "common/WorkWindow.h"
#include "data/ui/FieldBinder.h"

#include <QDialog>
#include <QString>

#include <memory>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace nemosa {

class DataSet;
class EditWatch;
class EmpFormBuilder;
class EmpListPanel;
class EmpPayPages;
class EmpPersonalPage;
class EmpSchedulePages;

/// The employee register "인사등록": the company's employees with their personal and contract
/// data, weekly schedule, premium rates and pay structure.
class TfmIns_Emp : public TWorkDialog {
    Q_OBJECT
public:
    explicit TfmIns_Emp(QWidget* parent = nullptr);
    ~TfmIns_Emp() override;

    // ---- handlers (toolbar, menus, boxes) ----
    /// Opens the company, pay-item and employee slots, applies the filter and follows the first employee.
    void FormShow() override;
    void btnInsertClick();
    void btnPostClick();
    void btnDeleteClick();
    void cFilterChange();
    /// Makes the pay page and the controls follow the current employee of the list.
    void FollowEmployee();
    /// Night hours, hourly wages and totals; after a save also the minimum-wage warning.
    void RefreshDisplay(bool afterSave);
    /// Leaving a start or end box; leaving an end box of day work opens the break dialog of its row.
    void TimeBoxExit(QLineEdit* box);
    void DateBoxExit(QLineEdit* box);
    void KaebunExit();
    /// Leaving "책정급여": the number goes into the employee row; a wrong text is named and undone.
    void PaymentExit();
    /// Copies the working hours of another employee (the lookup chooses it when `source` is empty)
    /// to the current one and saves it; returns the source code, empty when nothing was copied.
    QString CopyWorkingHours(const QString& source = QString());
    /// "근로시간일괄입력".
    void BulkEntry();
    /// "엑셀자료 읽기및저장" with a chosen file; "엑셀자료 입력하기".
    void ImportMenuClick();
    void ImportEmployeesFromSheet(const QString& path);
    void OpenInputTemplate();
    /// "급여체계", "근로계약서" or "근로자명부".
    void PrintChoice(const QString& choice);
    void BreakDetailsClick(const QString& field, const QString& div1, const QString& div2);
    void SpecialWorkClick();

    // ---- state, for the tests and the print adapters ----
    QString empcode() const { return m_empcode; }
    QString IsState() const { return m_isState; }
    EmpListPanel* listPanel() const { return m_list; }
    EmpSchedulePages* schedulePages() const { return m_schedule; }
    EmpPayPages* payPages() const { return m_pay; }
    /// True while the window holds edits not yet saved (typed, chosen or posted into a row).
    bool HasUnsavedEdits();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    /// Closing (종료, Esc, the title bar) with unsaved edits asks first.
    void done(int result) override;

private:
    void buildToolbar(QWidget* bar);
    void wireBoxes();
    QLineEdit* box(const QString& field) const;
    DataSet& empSet() const;
    DataSet& paySet() const;
    bool hasEmployee() const;
    /// Finds or appends the current employee's pay-structure row in slot 34.
    void EnsurePayRow();
    void ApplyPayKindControls();
    void ApplyScheduleVisibility();
    void ShowItemNames();
    /// Checks the boxes a save depends on; shows the first problem and returns false.
    bool CheckBeforeSave(double* nightHours);
    void ApplySaveEdits(double nightHours, bool forced);
    /// ForcedHoursSave: hand-entered hours into hourly wage and amounts.
    void ForcedHoursSave();
    bool SaveEmployeeAndPay();
    /// Shows a message about a box while no other box reacts to the focus leaving it, then puts
    /// the focus back into the box.
    void ShowBoxMessage(QLineEdit* box, const QString& message);
    /// Re-reads slot 12, re-applies the filter, selects `code` and follows it.
    void ReloadAndSelect(const QString& code);
    void SaveCurrentEmployee();

    FieldBinder m_empBinder;
    FieldBinder m_payBinder;
    std::unique_ptr<EmpFormBuilder> m_empForm;
    std::unique_ptr<EmpFormBuilder> m_payForm;
    EmpListPanel* m_list = nullptr;
    EmpPersonalPage* m_personal = nullptr;
    EmpSchedulePages* m_schedule = nullptr;
    EmpPayPages* m_pay = nullptr;
    QToolButton* m_excelButton = nullptr;
    QToolButton* m_printButton = nullptr;
    EditWatch* m_edits = nullptr;

    QString m_isState = QStringLiteral("NO");
    QString m_empcode;
    bool m_following = false; ///< the pay panel follows the list only while this is off
};

/// Creates the register as a work window of the main window ("개인등록").
QDialog* CreateEmployeeRegister(QWidget* parent);

} // namespace nemosa
