/*
 * Runs the lookup dialog. CreateForm builds the select with BuildFindRemSql, opens it into the
 * lookup slot, binds the read-only grid model to that slot, then sorts and positions the rows on
 * the part of the index field after its last dot. Every handler reaches the rows only through
 * dataSet(), which returns null while the slot is inactive, so each does nothing then. Typing in
 * the edit moves the current row, Enter in the edit sorts again and re-lays the columns, and Enter
 * or a double click in the grid accepts. FindRemLookup runs these in order: create, skip when
 * there is no row, exec, read CurrentResult.
 */
#include "data/lookup/TFindFormRem.h"

#include "data/DataSetSlots.h"
#include "data/Requests.h"
#include "data/TQZTable.h"
#include "data/lookup/FindRemSql.h"
#include "data/ui/DataSetModel.h"
#include "data/SlotNumbers.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace nemosa {

namespace {
}

TFindFormRem::TFindFormRem(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFindFormRem"));
    setWindowTitle(QStringLiteral("조회"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    DBGrid1->verticalHeader()->setDefaultSectionSize(22);
    DBGrid1->setStyleSheet(QStringLiteral("QTableView { background: #ffffe1; }"
                                          " QHeaderView::section { color: navy; font-weight: bold; }"));
    m_model = new DataSetModel(this);
    m_model->setReadOnly(true);
    DBGrid1->setModel(m_model);
    // The grid's selection model is handed to the model's row tracking; CurrentResult and
    // Edit1Change go by the dataset's RecNo, not by the view.
    m_model->trackCurrentRow(DBGrid1->selectionModel());
    // The grid and the edit both send their key presses through eventFilter, which gives Enter and
    // Escape a different meaning for each widget.
    DBGrid1->installEventFilter(this);
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* help = new QAction(QStringLiteral("Help"), DBGrid1);
    DBGrid1->addAction(help);
    connect(help, &QAction::triggered, this, &TFindFormRem::Help1Click);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->installEventFilter(this);
    btnOk = new QPushButton(QStringLiteral("선택"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("취소"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // With auto-default off, focus on a button does not make it the dialog's default, so Enter is
    // left to eventFilter.
    for (QPushButton* b : {btnOk, btnCancel})
        b->setAutoDefault(false);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Edit1, 1);
    bottom->addWidget(btnOk);
    bottom->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(bottom);

    connect(DBGrid1, &QTableView::doubleClicked, this, &TFindFormRem::DBGrid1DblClick);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &TFindFormRem::btnCancelClick);
    connect(Edit1, &QLineEdit::textChanged, this, &TFindFormRem::Edit1Change);
}

DataSet* TFindFormRem::dataSet() const {
    DataSet& ds = AdoSets()[slot::Lookup];
    // Null stands for no rows everywhere in this dialog, for example when the request left the
    // slot inactive.
    return ds.Active() ? &ds : nullptr;
}

QString TFindFormRem::searchField() const {
    // "hx_emp.emp_nm" -> "emp_nm"
    const qsizetype dot = FIndexField.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 ? FIndexField.mid(dot + 1) : FIndexField;
}

int TFindFormRem::RowCount() const {
    DataSet* ds = dataSet();
    return ds ? ds->RecordCount() : 0;
}

void TFindFormRem::CreateForm(const QString& FormTitle, const QStringList& GridTitles, int X_Position,
                              int Y_Position, const QString& ViewTable, const QString& ViewField,
                              const QString& FilterValue, const QString& IndexField, const QString& FindValue,
                              bool LikeModal) {
    FTitle = FormTitle;
    FGrid = GridTitles;
    FIndexField = IndexField;
    // ReturnNum is the index of the last returned column: titles {"Code", "Name"} give 1, so the
    // result is two texts; one title or none gives 0 and a single text.
    ReturnNum = GridTitles.size() > 1 ? int(GridTitles.size()) - 1 : 0;

    m_sql = BuildFindRemSql(ViewTable, ViewField, FilterValue, IndexField, FindValue, LikeModal);
    // The slot is opened before BindSlot and before dataSet(), which checks that the slot is
    // active.
    RequestOpen(m_sql, slot::Lookup, AdoSets().filled(slot::Lookup));
    m_model->BindSlot(slot::Lookup);
    DataSet* ds = dataSet();
    if (!ds)
        return;
    ds->ApplyNumberFormat(QStringLiteral("#,##0.##"));
    // Sorting and locating happen only when the dataset has the search field; an index field that
    // is not among the view fields leaves the order of the select.
    if (!searchField().isEmpty() && ds->FindField(searchField()) >= 0) {
        ds->SetSort(searchField());
        if (!FindValue.isEmpty())
            ds->Locate(searchField(), FindValue, false, true);
    }
    // With no rows the window is neither moved nor laid out, and FindRemLookup never shows it.
    if (ds->RecordCount() > 0) {
        move(X_Position, Y_Position);
        layoutColumns();
    }
}

void TFindFormRem::layoutColumns() {
    DataSet* ds = dataSet();
    if (!ds)
        return;
    setWindowTitle(FTitle + QStringLiteral(" - 건수 : ") + QString::number(ds->RecordCount()));
    // Titles are applied in column order as far as both the titles and the model's columns reach;
    // any extra title is ignored.
    for (int c = 0; c < FGrid.size() && c < m_model->columnCount(); ++c)
        m_model->setHeader(ds->FieldAt(m_model->fieldAt(c)).name, FGrid[c]);
    DBGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    DBGrid1->resizeColumnsToContents();
    // The width is 45 pixels plus the widths of columns 0..ReturnNum, so the returned columns fit:
    // widths 80 and 150 with ReturnNum 1 give 275. The height is always 400.
    int width = 45;
    for (int c = 0; c <= ReturnNum && c < m_model->columnCount(); ++c)
        width += DBGrid1->columnWidth(c);
    resize(width, 400);
}

QVariant TFindFormRem::CurrentResult() const {
    DataSet* ds = dataSet();
    // No dataset, no rows or no current record give an invalid QVariant, which FindRemLookup
    // passes on as no pick.
    if (!ds || ds->IsEmpty() || ds->RecNo() < 0)
        return QVariant();
    const int row = ds->RecNo();
    if (ReturnNum < 1)
        return ds->TextAt(row, m_model->fieldAt(0));
    QStringList values;
    for (int c = 0; c <= ReturnNum; ++c)
        values << (m_model->fieldAt(c) >= 0 ? ds->TextAt(row, m_model->fieldAt(c)) : QString());
    return values;
}

void TFindFormRem::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TFindFormRem::FormShow() {
    // The sort is applied again each time the dialog is shown; focus starts on the grid, where
    // Enter accepts and Escape moves to the edit.
    if (DataSet* ds = dataSet(); ds && !searchField().isEmpty() && ds->FindField(searchField()) >= 0)
        ds->SetSort(searchField());
    DBGrid1->setFocus();
}

void TFindFormRem::DBGrid1DblClick() {
    accept();
}

void TFindFormRem::Edit1Change() {
    // Narrowing the position while typing: the first row whose search field begins with the text.
    DataSet* ds = dataSet();
    // An empty text or a missing search field leaves the current row where it is.
    if (!ds || Edit1->text().isEmpty() || ds->FindField(searchField()) < 0)
        return;
    ds->Locate(searchField(), Edit1->text(), false, true);
}

void TFindFormRem::Edit1Enter() {
    DataSet* ds = dataSet();
    if (!ds)
        return;
    if (ds->FindField(searchField()) >= 0) {
        ds->SetSort(searchField());
        // Enter applies "#,###.##", while CreateForm applies "#,##0.##".
        ds->ApplyNumberFormat(QStringLiteral("#,###.##"));
        if (!Edit1->text().isEmpty())
            ds->Locate(searchField(), Edit1->text(), false, true);
    }
    // Runs even without the search field, so the title's row count and the column widths are
    // refreshed.
    layoutColumns();
    DBGrid1->setFocus();
}

void TFindFormRem::btnCancelClick() {
    reject();
}

void TFindFormRem::Help1Click() {
    // Help context "9992" belongs to a help file outside this system.
}

bool TFindFormRem::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Escape in the edit cancels the dialog, while Escape in the grid only clears the edit and
        // moves focus there. Returning true consumes the key, so the dialog's own Enter and Escape
        // handling does not run as well.
        if (watched == Edit1) {
            if (enter) {
                Edit1Enter();
                return true;
            }
            if (key == Qt::Key_Escape) {
                reject();
                return true;
            }
        } else if (watched == DBGrid1) {
            if (enter) {
                accept();
                return true;
            }
            if (key == Qt::Key_Escape) {
                Edit1->clear();
                Edit1->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

QVariant FindRemLookup(const QString& FormTitle, const QStringList& GridTitles, int X_Position, int Y_Position,
                       const QString& ViewTable, const QString& ViewField, const QString& FilterValue,
                       const QString& IndexField, const QString& FindValue, bool LikeModal, QWidget* parent) {
    TFindFormRem dialog(parent);
    dialog.CreateForm(FormTitle, GridTitles, X_Position, Y_Position, ViewTable, ViewField, FilterValue, IndexField,
                      FindValue, LikeModal);
    // With no row the dialog is never shown and the result is the same invalid value as on cancel.
    if (dialog.RowCount() == 0)
        return QVariant();
    if (dialog.exec() != QDialog::Accepted)
        return QVariant();
    // Read after exec returns, while the dialog still exists, from the row current when it was
    // accepted.
    return dialog.CurrentResult();
}

} // namespace nemosa
