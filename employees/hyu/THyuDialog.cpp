/*
 * A dialog over the rest-period rows of data slot RestRows. A read-only grid shows the rows, and
 * begin and end boxes are bound to the columns hyu_begin and hyu_end. The boxes are enabled only
 * while the data set holds a row, and the total box shows the sum of hyu_sil over complete rows.
 * Leaving the begin box normalizes its text through NormalizeTimeBox and writes the result back to
 * both the box and the row.
 */
#include "employees/hyu/THyuDialog.h"

#include "common/Session.h"
#include "common/WorkWindow.h"
#include "data/DataSetSlots.h"
#include "data/SqlText.h"
#include "data/TQZTable.h"
#include "employees/hyu/HyuTime.h"
#include "data/SlotNumbers.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

namespace nemosa {

THyuDialog::THyuDialog(QWidget* parent) : TWorkDialog(parent) {
    m_grid = new QTableView;
    m_grid->setObjectName(QStringLiteral("GRD"));
    m_grid->setModel(&m_model);
    m_model.trackCurrentRow(m_grid->selectionModel());
    m_model.setReadOnly(true);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    // The grid model and the binder are bound to the same slot, so both work on one data set.
    m_model.BindSlot(slot::RestRows);
    m_binder.BindSlot(slot::RestRows);

    m_begin = new QLineEdit;
    m_begin->setObjectName(QStringLiteral("DBEdit_hyu_begin"));
    m_begin->setMaxLength(5);
    TagMoveOnEnter(m_begin);
    m_binder.bindLineEdit(m_begin, QStringLiteral("hyu_begin"));
    connect(m_begin, &QLineEdit::editingFinished, this,
            [this] { RunShowingErrors([this] { takeTime(m_begin, QStringLiteral("hyu_begin")); }); });
    m_end = new QLineEdit;
    m_end->setObjectName(QStringLiteral("DBEdit_hyu_end"));
    m_end->setMaxLength(5);
    m_binder.bindLineEdit(m_end, QStringLiteral("hyu_end"));
    // Starts with whatever m_sumTime already holds; setTotal keeps the two in step afterwards.
    m_total = new QLineEdit(m_sumTime);
    m_total->setObjectName(QStringLiteral("eSumTime"));
    m_total->setReadOnly(true);
    // Each change to the row set re-runs enableTimeBoxes; the direct call below sets the state
    // before the first signal.
    connect(&m_model, &QAbstractItemModel::modelReset, this, &THyuDialog::enableTimeBoxes);
    connect(&m_model, &QAbstractItemModel::layoutChanged, this, &THyuDialog::enableTimeBoxes);
    connect(&m_model, &QAbstractItemModel::rowsInserted, this, &THyuDialog::enableTimeBoxes);
    connect(&m_model, &QAbstractItemModel::rowsRemoved, this, &THyuDialog::enableTimeBoxes);
    enableTimeBoxes();
}

void THyuDialog::fixInitialSize() {
    resize(sizeHint().expandedTo(QSize(480, 300)));
}

void THyuDialog::enableTimeBoxes() {
    const DataSet& ds = rows();
    const bool hasRow = ds.Active() && !ds.IsEmpty();
    m_begin->setEnabled(hasRow);
    m_end->setEnabled(hasRow);
}

// A row counts only when div2 and sno are both non-blank; if either field is absent, no row
// counts.
bool THyuDialog::IsCompleteRow(const DataSet& ds, int row) {
    const int div2 = ds.FindField(QStringLiteral("div2"));
    const int sno = ds.FindField(QStringLiteral("sno"));
    return div2 >= 0 && sno >= 0 && !ds.TextAt(row, div2).trimmed().isEmpty() &&
           !ds.TextAt(row, sno).trimmed().isEmpty();
}

DataSet& THyuDialog::rows() const {
    return AdoSets()[slot::RestRows];
}

void THyuDialog::markPosts() {
    // After TQZTable's own before-post handling, m_isPost1 records that a row was posted.
    rows().SetBeforePost([this](DataSet& ds) {
        TQZTable::ADODataSetBeforePost(ds);
        m_isPost1 = true;
    });
}

void THyuDialog::setTotal(const QString& total) {
    m_sumTime = total;
    m_total->setText(total);
}

void THyuDialog::showTotal() {
    DataSet& ds = rows();
    QStringList lengths;
    // Without a hyu_sil field the list stays empty and the total is "00:00".
    const int sil = ds.FindField(QStringLiteral("hyu_sil"));
    if (sil >= 0)
        for (int r = 0; r < ds.RecordCount(); ++r)
            if (IsCompleteRow(ds, r))
                lengths << ds.TextAt(r, sil);
    setTotal(nemosa::SumTime(lengths));
}

QString THyuDialog::takeTime(QLineEdit* box, const QString& field) {
    const QString time = NormalizeTimeBox(box->text().trimmed());
    box->setText(time);
    DataSet& ds = rows();
    // The row is written only when there is one, it has the field and the value actually changes,
    // so an unchanged box leaves the data set untouched.
    if (ds.Active() && !ds.IsEmpty() && ds.FindField(field) >= 0 && ds.Text(field) != time)
        ds.SetValue(field, time);
    return time;
}

QString THyuDialog::keyCondition(bool withDiv2) const {
    // Values are quoted with SqlQuote; withDiv2 narrows the condition to one div2 as well.
    QString c = QStringLiteral("comp_cd = ") + SqlQuote(Session().CurrentCompCode) + QStringLiteral(" and emp_cd = ") +
                SqlQuote(empcode) + QStringLiteral(" and div1 = ") + SqlQuote(pdiv1);
    if (withDiv2)
        c += QStringLiteral(" and div2 = ") + SqlQuote(pdiv2);
    return c;
}

void THyuDialog::appendPeriod(const QString& div2, const QString& sno) {
    DataSet& ds = rows();
    // The new record gets the key columns of the current company, employee and div1, plus the
    // given div2 and sno, which makes it count in IsCompleteRow when both are non-blank.
    ds.Append();
    ds.SetValue(QStringLiteral("comp_cd"), Session().CurrentCompCode);
    ds.SetValue(QStringLiteral("emp_cd"), empcode);
    ds.SetValue(QStringLiteral("div1"), pdiv1);
    ds.SetValue(QStringLiteral("div2"), div2);
    ds.SetValue(QStringLiteral("sno"), sno);
}

QLineEdit* THyuDialog::boundBox(const QString& field, bool readOnly) {
    // Created without a parent: it is owned once the caller places it in a layout or widget.
    auto* edit = new QLineEdit;
    edit->setObjectName(QStringLiteral("DBEdit_") + field);
    edit->setReadOnly(readOnly);
    m_binder.bindLineEdit(edit, field);
    return edit;
}

} // namespace nemosa
