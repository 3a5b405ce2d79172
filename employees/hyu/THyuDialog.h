#pragma once

#include "data/ui/DataSetModel.h"
#include "data/ui/FieldBinder.h"

#include "common/WorkWindow.h"

class QLabel;
class QLineEdit;
class QTableView;

namespace nemosa {

/// What the break and the special-work dialogs share: the period rows of one employee in slot 56,
/// the start and end boxes, the total and the caller's hand-over (empcode, pdiv1, pdiv2).
class THyuDialog : public TWorkDialog {
    Q_OBJECT
public:
    /// Key columns of the period tables, in the order of the stored key.
    static QString KeyFields() { return QStringLiteral("comp_cd;emp_cd;div1;div2;sno"); }

    // Handed over by the caller before showing.
    QString empcode;
    QString pdiv1;
    QString pdiv2;

    /// The total of the periods ("hh:mm"); the caller writes it into the employee when the dialog
    /// closes with OK.
    const QString& SumTime() const { return m_sumTime; }
    /// Set whenever a row has been posted since the dialog opened.
    bool IsPost1() const { return m_isPost1; }

    QTableView* list() const { return m_grid; }
    QLineEdit* beginBox() const { return m_begin; }
    QLineEdit* endBox() const { return m_end; }
    QLineEdit* totalBox() const { return m_total; }
    DataSet& rows() const;

public slots:
    void FormShow() override = 0;

protected:
    explicit THyuDialog(QWidget* parent);

    /// After every open of the slot: each post of a row sets IsPost1.
    void markPosts();
    /// Recomputes the total from the rows' hyu_sil and shows it.
    void showTotal();
    void setTotal(const QString& total);
    /// Normalises the text of a time box and writes it into the current row's field.
    QString takeTime(QLineEdit* box, const QString& field);
    /// The row filter of the employee's periods: comp_cd, emp_cd and div1 (and div2 when given).
    QString keyCondition(bool withDiv2) const;
    /// Appends a period of the employee for the day (or shift) div2 with its serial; not posted.
    void appendPeriod(const QString& div2, const QString& sno);
    /// A read-only box bound to a field of the current row.
    QLineEdit* boundBox(const QString& field, bool readOnly);
    /// Gives the dialog its size once its controls are laid out (the size does not depend on the
    /// first question it may ask while being shown).
    void fixInitialSize();
    /// The time boxes take input only while the list has a row: typed into an empty list they would
    /// make a row without day, code or serial.
    void enableTimeBoxes();
    /// True for a row that can be stored: it has its day (or shift) and serial.
    static bool IsCompleteRow(const DataSet& ds, int row);

    DataSetModel m_model;
    FieldBinder m_binder;
    QTableView* m_grid = nullptr;
    QLineEdit* m_begin = nullptr;
    QLineEdit* m_end = nullptr;
    QLineEdit* m_total = nullptr;
    bool m_isPost1 = false;
    QString m_sumTime = QStringLiteral("00:00");
};

} // namespace nemosa
