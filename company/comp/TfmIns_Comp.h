#pragma once

#include "data/ui/FieldBinder.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace nemosa {

/// The company register ("회사등록"): name, representative, business type, pay day, telephone,
/// payment month and address of the session's company, bound to the company slot.
class TfmIns_Comp : public QDialog {
    Q_OBJECT
public:
    explicit TfmIns_Comp(QWidget* parent = nullptr);

    QLineEdit* box(const QString& field) const;

public slots:
    void FormShow();
    void btnAddClick() {}      // companies are created by the sign-up only
    void btnPostClick();
    void btnDeleteClick() {}   // nor deleted here
    void btnCloseClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* addBox(const QString& field);

    FieldBinder m_binder;
    bool m_shown = false;
};

/// Shows the company register modally at the session's child position.
int OpenTfmIns_Comp(QWidget* parent);

} // namespace nemosa
