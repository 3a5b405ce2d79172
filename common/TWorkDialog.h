#pragma once

#include <QDialog>

namespace nemosa {

/// A work window: FormShow runs once, when the window is first shown.
class TWorkDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

public slots:
    virtual void FormShow() {}

protected:
    void showEvent(QShowEvent* event) override;
    /// For a FormShow that may also be called before the window is shown: showing it then runs
    /// FormShow no second time.
    void noteFormShown() { m_shown = true; }

private:
    bool m_shown = false;
};

} // namespace nemosa
