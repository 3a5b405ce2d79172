#pragma once

#include "data/ui/FieldBinder.h"

#include "common/WorkWindow.h"

class QLineEdit;
class QPlainTextEdit;

namespace nemosa {

/// The company memo ("메모장"): a free text kept in the company row's desc1.
class TfmIns_Comp_desc : public TWorkDialog {
    Q_OBJECT
public:
    explicit TfmIns_Comp_desc(QWidget* parent = nullptr);

    QPlainTextEdit* memo() const { return m_memo; }

    /// The text stored for a memo: what was typed, or "0" for an empty memo.
    static QString StoredMemoText(const QString& typed);

public slots:
    void FormShow() override;
    void btnAddClick() {}
    void btnPostClick();
    void btnDeleteClick() {}
    void btnCloseClick();

private:
    void readRow();

    FieldBinder m_binder;
    QPlainTextEdit* m_memo = nullptr;
};

/// Shows the memo window modally at the session's child position.
int OpenTfmIns_Comp_desc(QWidget* parent);

} // namespace nemosa
