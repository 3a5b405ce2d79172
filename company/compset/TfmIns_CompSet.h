#pragma once

#include "common/WorkWindow.h"
#include "data/ui/FieldBinder.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace nemosa {

class EditWatch;

struct RegenerationSummary;

/// 회사급여설정: the names of the company's 16 allowance and 16 deduction slots, the flags of the
/// free allowance slots and the payment hours (hx_payitem, slot 45). Saving also fixes the company's
/// working-time settings (hx_comp, slot 30) and, after a flag change, can regenerate the wage
/// structure of every employee.
class TfmIns_CompSet : public TWorkDialog {
    Q_OBJECT
public:
    explicit TfmIns_CompSet(QWidget* parent = nullptr);
    ~TfmIns_CompSet() override;

    /// "NO" when the window opens, "YES" once any flag drop-down was changed.
    QString IsState = QStringLiteral("NO");

    /// The allowance slot shown on a row (1..16): rows 1..8 are kb01, kb08, kb02, kb03, kb04, kb06,
    /// kb07, kb05; rows 9..16 are kb09..kb16.
    static int AllowanceSlotOfRow(int row);

public slots:
    void FormShow() override;
    void btnPostClick();
    void btnCloseClick();
    void btnDocClick();
    void btnHwpClick();
    void mnuPrinterClick();
    /// A flag drop-down was changed by the user.
    void cFlagChange();
    /// Regenerates every employee's wage structure with the busy message and the progress bar.
    void RegenerateAllStructures();

public:
    /// The save of 저장 without closing; false when it was refused (the message shown).
    bool SaveSettings();
    /// True while the window holds edits not yet saved.
    bool HasUnsavedEdits();

protected:
    /// Closing (종료, Esc, the title bar) with unsaved edits asks first.
    void done(int result) override;

private:
    void buildControls();
    void openDocument(const QString& fileName);
    void showRegenerationResult(const RegenerationSummary& summary);

    FieldBinder m_binder;
    QProgressBar* m_progress = nullptr;
    EditWatch* m_edits = nullptr;
};

} // namespace nemosa
