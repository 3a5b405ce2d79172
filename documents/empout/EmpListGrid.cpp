/*
 * Builds the employee grid and toolbar buttons of the document list windows and opens the slots
 * those windows read beside the employees. The grid's model is bound to the employee slot and
 * follows the selected row, which is the row the document commands print.
 */
#include "documents/empout/EmpListGrid.h"

#include "common/Session.h"
#include "data/SqlText.h"
#include "data/TQZTable.h"
#include "data/ui/DataSetModel.h"
#include "documents/empout/UnitEmpOut.h"
#include "data/SlotNumbers.h"
#include "data/StandardQueries.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

namespace nemosa {

void SetUpEmployeeGrid(QTableView* grid, DataSetModel& model) {
    grid->setObjectName(QStringLiteral("GRD"));
    // The column order fixes the width indexes below. The last column, addr, stretches instead of
    // getting a width.
    model.setColumns({QStringLiteral("emp_cd"), QStringLiteral("emp_nm"), QStringLiteral("jumin"), QStringLiteral("tel"),
                      QStringLiteral("knro_type2"), QStringLiteral("addr")});
    model.setHeader(QStringLiteral("emp_cd"), QStringLiteral("인사코드"));
    model.setHeader(QStringLiteral("emp_nm"), QStringLiteral("성명"));
    model.setHeader(QStringLiteral("jumin"), QStringLiteral("주민등록번호"));
    model.setHeader(QStringLiteral("tel"), QStringLiteral("전화번호"));
    model.setHeader(QStringLiteral("knro_type2"), QStringLiteral("계약형태"));
    model.setHeader(QStringLiteral("addr"), QStringLiteral("주소"));
    model.setReadOnly(true);
    model.BindSlot(slot::Emp);
    grid->setModel(&model);
    // Called after setModel, because the view creates its selection model only once a model is
    // set.
    model.trackCurrentRow(grid->selectionModel());
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setColumnWidth(0, 80);
    grid->setColumnWidth(1, 100);
    grid->setColumnWidth(2, 130);
    grid->setColumnWidth(3, 120);
    grid->setColumnWidth(4, 80);
}

QPushButton* AddListButton(QBoxLayout* row, const QString& name, const QString& caption) {
    // The button has no parent until addWidget gives the layout's widget ownership of it.
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    // Keeps the button from becoming the default button when it gets focus, so Enter does not
    // press it.
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

void OpenEmployeeListSources() {
    // Each call reopens all three slots for the session's current company.
    GlobalTable().IsOpen_Data(slot::Company, CompanyRowSql(Session().CurrentCompCode));
    GlobalTable().IsOpen_Data(slot::EmpPay, EmpPayRowsSql(Session().CurrentCompCode));
    GlobalTable().IsOpen_Data(slot::PayItem, PayItemRowSql(Session().CurrentCompCode));
}

} // namespace nemosa
