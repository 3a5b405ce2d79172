/*
 * Maintenance window for the dated statutory figures: a read-only grid lists every stored row, and
 * a form below edits one. Choosing a grid row copies it into the form. Add clears the form for a
 * new entry, Post saves the form through SaveDatedFigure and reloads, and Delete removes the
 * selected row after confirmation. m_rows holds the loaded rows in grid order, so a grid row index
 * is also an index into m_rows, and each method that maps one to the other relies on reload
 * keeping them in step.
 */
#include "payroll/statutory/ui/TfmIns_Statutory.h"

#include "common/MessageService.h"
#include "data/Requests.h"
#include "data/SqlText.h"
#include "payroll/statutory/store/StatutoryStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace nemosa {

namespace {

// The grid and confirmation texts show the Korean label; a name not among the known figures is
// shown as stored.
QString LabelOf(const QString& name) {
    for (const auto& f : statutory::KnownFigures())
        if (f.name == name)
            return f.label;
    return name;
}

} // namespace

TfmIns_Statutory::TfmIns_Statutory(QWidget* parent) : TWorkDialog(parent) {
    setWindowTitle(QStringLiteral("법정요율관리"));
    setObjectName(QStringLiteral("TfmIns_Statutory"));
    resize(900, 620);
    auto* layout = new QVBoxLayout(this);
    const ToolButtons buttons = AddToolButtons(layout);
    connect(buttons.add, &QPushButton::clicked, this, &TfmIns_Statutory::btnAddClick);
    connect(buttons.post, &QPushButton::clicked, this, &TfmIns_Statutory::btnPostClick);
    connect(buttons.del, &QPushButton::clicked, this, &TfmIns_Statutory::btnDeleteClick);
    connect(buttons.close, &QPushButton::clicked, this, &TfmIns_Statutory::btnCloseClick);

    m_grid = new QTableWidget(0, 5, this);
    m_grid->setObjectName(QStringLiteral("GRD_statutory"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("항목"), QStringLiteral("적용월"), QStringLiteral("값"),
                                       QStringLiteral("확인"), QStringLiteral("근거")});
    // Editing happens only in the form, and single-row selection gives RowChosen and Delete one
    // current row.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setColumnWidth(0, 230);
    layout->addWidget(m_grid, 1);
    connect(m_grid, &QTableWidget::itemSelectionChanged, this, &TfmIns_Statutory::RowChosen);

    auto* form = new QFormLayout;
    m_figure = new QComboBox(this);
    m_figure->setObjectName(QStringLiteral("c_figure"));
    // Each entry shows the label and unit but carries the figure name as its data, which RowChosen
    // looks up and Post saves.
    for (const auto& f : statutory::KnownFigures())
        m_figure->addItem(QStringLiteral("%1 (%2)").arg(f.label, f.unit), f.name);
    m_month = new QLineEdit(this);
    m_month->setObjectName(QStringLiteral("e_month"));
    m_month->setPlaceholderText(QStringLiteral("YYYY-MM"));
    m_value = new QLineEdit(this);
    m_value->setObjectName(QStringLiteral("e_value"));
    m_source = new QLineEdit(this);
    m_source->setObjectName(QStringLiteral("e_source"));
    m_verified = new QCheckBox(QStringLiteral("고시·법령으로 확인한 값"), this);
    m_verified->setObjectName(QStringLiteral("c_verified"));
    for (QWidget* w : {static_cast<QWidget*>(m_figure), static_cast<QWidget*>(m_month),
                       static_cast<QWidget*>(m_value), static_cast<QWidget*>(m_source)})
        TagMoveOnEnter(w);
    form->addRow(QStringLiteral("항목"), m_figure);
    form->addRow(QStringLiteral("적용월"), m_month);
    form->addRow(QStringLiteral("값"), m_value);
    form->addRow(QStringLiteral("근거"), m_source);
    form->addRow(QString(), m_verified);
    layout->addLayout(form);
}

void TfmIns_Statutory::FormShow() {
    // The first load runs through RunShowingErrors, since reading the table can throw InputError.
    RunShowingErrors([this] { reload(); });
}

void TfmIns_Statutory::reload(const QString& selectName, const QString& selectMonth) {
    m_rows = statutory::LoadDatedFigures();
    // Blocks itemSelectionChanged while the rows are rebuilt and reselected, so RowChosen does not
    // fire; after a save the form already holds the reselected row's values.
    const QSignalBlocker block(m_grid);
    m_grid->setRowCount(int(m_rows.size()));
    int select = -1;
    for (int r = 0; r < m_rows.size(); ++r) {
        const auto& f = m_rows[r];
        const QStringList cells = {LabelOf(f.name), f.month, f.value,
                                   f.verified ? QStringLiteral("확인") : QStringLiteral("미확인"), f.source};
        for (int c = 0; c < cells.size(); ++c)
            m_grid->setItem(r, c, new QTableWidgetItem(cells[c]));
        // After a save, the row with the saved name and month is found again so the grid points at
        // it; with the default empty arguments, nothing is selected.
        if (f.name == selectName && f.month == selectMonth)
            select = r;
    }
    if (select >= 0)
        m_grid->selectRow(select);
}

void TfmIns_Statutory::RowChosen() {
    const int r = m_grid->currentRow();
    // currentRow is -1 when nothing is selected, and the range check keeps the index inside
    // m_rows.
    if (r < 0 || r >= m_rows.size())
        return;
    const auto& f = m_rows[r];
    // findData returns -1 for a name not in the combo, which leaves the combo with no current
    // item.
    m_figure->setCurrentIndex(m_figure->findData(f.name));
    m_month->setText(f.month);
    m_value->setText(f.value);
    m_source->setText(f.source);
    m_verified->setChecked(f.verified);
}

void TfmIns_Statutory::btnAddClick() {
    m_grid->clearSelection();
    // Proposes January of the next year as the new effective month: the format takes only the year
    // from the date and writes 01 literally.
    m_month->setText(QDate::currentDate().addYears(1).toString(QStringLiteral("yyyy-01")));
    m_value->clear();
    m_source->clear();
    // New entries start as verified, so the box must be unticked for values not yet confirmed.
    m_verified->setChecked(true);
    m_value->setFocus();
}

void TfmIns_Statutory::btnPostClick() {
    // The figure name comes from the combo's item data, not its label, and all texts are trimmed
    // before saving.
    const statutory::DatedFigure row{m_figure->currentData().toString(), m_month->text().trimmed(),
                                     m_value->text().trimmed(), m_source->text().trimmed(), m_verified->isChecked()};
    RunShowingErrors([&] {
        // A validation or database message is shown, and the grid is left as it was.
        if (const QString error = statutory::SaveDatedFigure(row); !error.isEmpty()) {
            Messages().show(error);
            return;
        }
        reload(row.name, row.month);
    });
}

void TfmIns_Statutory::btnDeleteClick() {
    const int r = m_grid->currentRow();
    if (r < 0 || r >= m_rows.size())
        return;
    // The row is copied rather than referenced because reload inside the lambda replaces m_rows,
    // which would leave a reference dangling.
    const auto f = m_rows[r];
    if (!Messages().confirm(QStringLiteral("%1 %2 적용값 %3을(를) 삭제 할까요.?").arg(LabelOf(f.name), f.month, f.value)))
        return;
    RunShowingErrors([&] {
        // Deletes by the same key SaveDatedFigure uses, figure name and effective month, issued
        // directly as SQL.
        if (RequestExec(QStringLiteral("delete from hx_statutory where fig_nm = ") + SqlQuote(f.name) +
                        QStringLiteral(" and eff_month = ") + SqlQuote(f.month)) == 0) {
            Messages().show(LastExecError());
            return;
        }
        // Reloads without a selection, since the deleted row no longer exists.
        reload();
    });
}

} // namespace nemosa
