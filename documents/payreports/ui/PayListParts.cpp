/*
 * Builds the controls and steps that the pay report dialogs share: the year and month inputs,
 * fixed drop-down lists, buttons, the month bar and the pay row grid over a DataSetModel. The
 * query helpers open datasets in the global slot table inside RunShowingErrors, and the row check
 * decides whether the print button stays visible after a query. The working year and month move
 * between the session and the boxes through LoadWorkMonth when a dialog is shown and
 * StoreWorkMonth when it closes. SlotText and CompanyPayDate read only the first row of an opened
 * slot, so the company slot has to be opened before they give anything but empty text.
 */
#include "documents/payreports/ui/PayListParts.h"

#include "common/MessageService.h"
#include "common/Session.h"
#include "common/WorkWindow.h"
#include "data/DataSetSlots.h"
#include "data/TQZTable.h"
#include "data/ui/DataSetModel.h"
#include "documents/payreports/PayLedgerRows.h"
#include "documents/payreports/PayReportRules.h"
#include "data/SlotNumbers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace nemosa::paylist {

QLineEdit* YearEdit() {
    auto* e = new QLineEdit;
    e->setObjectName(QStringLiteral("eYear"));
    // The mask takes only digits, at most four of them.
    e->setInputMask(QStringLiteral("9999"));
    e->setMaximumWidth(60);
    TagMoveOnEnter(e);
    return e;
}

QComboBox* MonthBox() {
    QStringList months;
    for (int m = 1; m <= 12; ++m)
        months << QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    return ListBox(QStringLiteral("eMonth"), months);
}

QComboBox* ListBox(const QString& objectName, const QStringList& items, bool editable) {
    auto* box = new QComboBox;
    box->setObjectName(objectName);
    box->setEditable(editable);
    box->addItems(items);
    TagMoveOnEnter(box);
    return box;
}

QPushButton* Button(const QString& caption, const QString& objectName) {
    auto* b = new QPushButton(caption);
    b->setObjectName(objectName);
    // Without this, a push button in a dialog becomes the default while it has focus, and Enter
    // could press it.
    b->setAutoDefault(false);
    return b;
}

void SetUpPayGrid(QTableView* grid, DataSetModel& model, bool printMark, bool withGrade) {
    const QString mark = QStringLiteral("IsPrint");
    QStringList columns;
    if (printMark)
        columns << mark;
    columns << QStringLiteral("emp_cd") << QStringLiteral("emp_nm") << QStringLiteral("kb_div") << QStringLiteral("wolkb")
            << QStringLiteral("kbhap") << QStringLiteral("konghap") << QStringLiteral("silpay");
    if (withGrade)
        columns << QStringLiteral("jikkb");
    model.setColumns(columns);
    // The print mark header is set even when the column is left out of the list.
    model.setHeader(mark, QStringLiteral("출력대상자"));
    model.setHeader(QStringLiteral("emp_cd"), QStringLiteral("인사코드"));
    model.setHeader(QStringLiteral("emp_nm"), QStringLiteral("성명"));
    model.setHeader(QStringLiteral("kb_div"), QStringLiteral("급여구분"));
    model.setHeader(QStringLiteral("wolkb"), printMark ? QStringLiteral("기본월급") : QStringLiteral(" 기본월급"));
    model.setHeader(QStringLiteral("kbhap"), QStringLiteral("급여합"));
    model.setHeader(QStringLiteral("konghap"), QStringLiteral("공제합"));
    model.setHeader(QStringLiteral("silpay"), QStringLiteral("실급여"));
    model.setHeader(QStringLiteral("jikkb"), QStringLiteral("직급"));
    model.setReadOnly(true);
    // Draws the IsPrint field as a check box. The name is compared without case, and other fields
    // and roles get an empty QVariant from the hook.
    model.setRoleHook([mark](const DataSet& ds, int row, int field, int role) -> QVariant {
        if (ds.FieldAt(field).name.compare(mark, Qt::CaseInsensitive) != 0)
            return {};
        if (role == Qt::CheckStateRole)
            return ds.TextAt(row, field) == QLatin1String("Yes") ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::DisplayRole)
            return QString();
        return {};
    });
    grid->setModel(&model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->setMinimumSize(640, 360);
    // A grid without the print mark gets no click handler, so nothing in it can be edited.
    if (!printMark)
        return;
    // The print mark is posted at once.
    QObject::connect(grid, &QTableView::clicked, grid, [&model, mark](const QModelIndex& index) {
        const auto& ds = model.dataSet();
        const int f = model.fieldAt(index.column());
        // Skips clicks made before a dataset is bound, on a column that maps to no field (f < 0),
        // and on any column other than the print mark.
        if (!ds || f < 0 || ds->FieldAt(f).name.compare(mark, Qt::CaseInsensitive) != 0)
            return;
        // Moves the dataset cursor to the clicked row so Edit/SetValueAt/Post change that row. Any
        // value other than "Yes" becomes "Yes" (an empty mark gives "Yes"), and "Yes" becomes
        // "No".
        ds->MoveTo(index.row());
        ds->Edit();
        ds->SetValueAt(f, ds->TextAt(index.row(), f) == QLatin1String("Yes") ? QStringLiteral("No") : QStringLiteral("Yes"));
        ds->Post();
    });
}

bool ShowRowCheck(const DataSet& rows) {
    const QStringList messages = CheckLedgerRows(rows);
    for (const QString& m : messages)
        Messages().show(m);
    // True only when the check returned no message at all.
    return messages.isEmpty();
}

void QueryAndCheck(int slot, const QString& sql, QPushButton* print) {
    // Shown before the query so that a failed check on an earlier query does not leave the button
    // hidden. Only this query's check can hide it again.
    print->setVisible(true);
    RunShowingErrors([slot, &sql] {
        Session().SqlText = sql;
        GlobalTable().IsOpen_Data(slot, sql);
    });
    // The check reads whatever the slot holds after the open, even when the open raised an error
    // inside RunShowingErrors.
    if (!ShowRowCheck(AdoSets()[slot]))
        print->setVisible(false);
}

void OpenCompanyRows(bool companyRow) {
    // The company code is read once, and the same code is used in all the queries below.
    const QString comp = Session().CurrentCompCode;
    RunShowingErrors([&comp, companyRow] {
        // The company row is opened first when requested, then the pay items, then the employee
        // register.
        if (companyRow)
            GlobalTable().IsOpen_Data(slot::Company, CompanyRowsSql(QStringLiteral("hx_comp"), comp));
        GlobalTable().IsOpen_Data(slot::PayItem, CompanyRowsSql(QStringLiteral("hx_payitem"), comp));
        GlobalTable().IsOpen_Data(slot::Emp, CompanyRowsSql(QStringLiteral("hx_emp"), comp));
    });
}

QHBoxLayout* MonthBar(QLineEdit* year, QComboBox* month, QComboBox* kind, const QList<QWidget*>& further,
                      const QList<QPushButton*>& buttons) {
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("년도")));
    bar->addWidget(year);
    bar->addWidget(new QLabel(QStringLiteral("월")));
    bar->addWidget(month);
    bar->addWidget(new QLabel(QStringLiteral("구분")));
    bar->addWidget(kind);
    for (QWidget* w : further)
        bar->addWidget(w);
    // The stretch pushes the buttons to the right end of the bar.
    bar->addStretch(1);
    for (QPushButton* b : buttons)
        bar->addWidget(b);
    return bar;
}

QString CompanyPayDate(const QString& year, const QString& month) {
    // Both fields come from the company slot through SlotText, so each is empty when that slot is
    // not open or has no rows.
    return PayDateText(year, month, SlotText(slot::Company, QStringLiteral("knro_type3")),
                       SlotText(slot::Company, QStringLiteral("dt_pay")));
}

void LoadWorkMonth(QLineEdit* year, QComboBox* month) {
    year->setText(Session().WorkYear);
    const int m = month->findText(Session().WorkMonth);
    // A session month not found among the entries (for example "3" instead of "03") leaves the box
    // on its current choice.
    if (m >= 0)
        month->setCurrentIndex(m);
}

void StoreWorkMonth(const QLineEdit* year, const QComboBox* month) {
    Session().WorkYear = year->text();
    Session().WorkMonth = month->currentText();
}

QString SlotText(int slot, const QString& field) {
    const DataSet& ds = AdoSets()[slot];
    const int f = ds.FindField(field);
    // Returns empty text when the field is missing or the dataset has no rows. Only row 0 is read.
    return f < 0 || ds.RecordCount() == 0 ? QString() : ds.TextAt(0, f);
}

} // namespace nemosa::paylist
