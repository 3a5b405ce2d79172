#pragma once

#include "data/ui/FieldBinder.h"

#include "common/WorkWindow.h"

class QLineEdit;
class QPushButton;

namespace nemosa {

/// The company register ("회사등록"): name, representative, business type, pay day, telephone,
/// payment month and address of the session's company, bound to the company slot.
class TfmIns_Comp : public TWorkDialog {
    Q_OBJECT
public:
    explicit TfmIns_Comp(QWidget* parent = nullptr);

    QLineEdit* box(const QString& field) const;
    /// True while the window holds edits not yet saved.
    bool HasUnsavedEdits();
    /// The save of 저장; false when it was refused (the message shown).
    bool SaveCompany();

public slots:
    void FormShow() override;
    void btnAddClick() {} // companies are created by the sign-up only
    void btnPostClick();
    void btnDeleteClick() {} // nor deleted here
    void btnCloseClick();

protected:
    /// Closing (종료, Esc, the title bar) with unsaved edits asks first.
    void done(int result) override;

private:
    QLineEdit* addBox(const QString& field);

    FieldBinder m_binder;
    EditWatch* m_edits = nullptr;
};

/// Shows the company register modally at the session's child position.
int OpenTfmIns_Comp(QWidget* parent);

} // namespace nemosa
