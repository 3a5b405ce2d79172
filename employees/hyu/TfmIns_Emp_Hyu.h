#pragma once

#include "employees/hyu/THyuDialog.h"

class QPushButton;

namespace nemosa {

/// The break dialog ("세부휴게시간"): the break periods of one work type and day (or shift) of an
/// employee, each saved as it is completed; their total becomes the employee's break time.
class TfmIns_Emp_Hyu : public THyuDialog {
    Q_OBJECT
public:
    explicit TfmIns_Emp_Hyu(QWidget* parent = nullptr);

public slots:
    void FormShow() override;
    void btnAddClick();
    void btnPostClick();
    void btnDeleteClick();
    void btnCloseClick();
    /// Enter in the end box: the row is saved and the user asked whether to go on.
    void eEndReturn();

private:
    QString readSql() const;
    void openRows();
    QString nextSerial() const;
    /// Saves the current period (its length computed), reads the periods back and shows the total.
    void saveRow();

    QPushButton* m_post = nullptr;
};

} // namespace nemosa
