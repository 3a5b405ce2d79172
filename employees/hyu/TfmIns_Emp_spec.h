#pragma once

#include "employees/hyu/THyuDialog.h"

namespace nemosa {

/// The special-work dialog ("특별근무시간"): the contracted special-work period of each weekday,
/// Monday to Friday, of an employee (div1 "특근"); all rows are saved when the dialog closes and
/// their total becomes the employee's weekly special-work time.
class TfmIns_Emp_spec : public THyuDialog {
    Q_OBJECT
public:
    explicit TfmIns_Emp_spec(QWidget* parent = nullptr);

    static const QStringList& Weekdays();

public slots:
    void FormShow() override;
    void btnAddClick();
    void btnDeleteClick();
    void btnCloseClick();
    /// Enter in the end box.
    void eEndReturn();
    /// Enter in the list: the current row's times for the following days.
    void GRDEnter();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString readSql() const;
    /// Copies start and end of the current row to every following row (with their lengths when asked).
    void copyToFollowingRows(const QString& begin, const QString& end, bool withLength);
};

} // namespace nemosa
