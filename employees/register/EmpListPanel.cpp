/*
 * Builds the register's employee list, a read-only three-column table over a DataSetModel,
 * together with a combo box that chooses which employees the employee slot's dataset shows. The
 * table reads the dataset through the model, while applyFilter sets the filter on the dataset
 * itself, so the table follows whatever filter is set. The combo starts on "재직자", but nothing is
 * filtered until applyFilter is called.
 */
#include "employees/register/EmpListPanel.h"

#include "data/DataSetSlots.h"
#include "employees/register/EmpRegisterData.h"
#include "data/SlotNumbers.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace nemosa {

EmpListPanel::EmpListPanel(QWidget* parent) : QWidget(parent) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    m_filter = new QComboBox(this);
    m_filter->setObjectName(QStringLiteral("cFilter"));
    m_filter->addItems({QStringLiteral("전체"), QStringLiteral("재직자"), QStringLiteral("퇴직자")});
    // Index 1 is "재직자"; this only sets the choice, and applyFilter must still run for the dataset
    // to be filtered.
    m_filter->setCurrentIndex(1);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("GRD_Emp"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->setDefaultSectionSize(20);
    m_grid->verticalHeader()->hide();
    m_model.setColumns({QStringLiteral("emp_cd"), QStringLiteral("emp_nm"), QStringLiteral("jumin")});
    m_model.setHeader(QStringLiteral("emp_cd"), QStringLiteral("인사코드"));
    m_model.setHeader(QStringLiteral("emp_nm"), QStringLiteral("성명"));
    m_model.setHeader(QStringLiteral("jumin"), QStringLiteral("주민번호"));
    m_model.setReadOnly(true);
    m_grid->setModel(&m_model);
    // setModel gives the view its selection model, so row tracking can only be attached after it.
    m_model.trackCurrentRow(m_grid->selectionModel());
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setMinimumWidth(250);
    lay->addWidget(m_grid);
}

void EmpListPanel::applyFilter() {
    DataSet& ds = *AdoSets().at(slot::Emp);
    // Leaves the filter as it is while the dataset is closed or has no div_tae column, for example
    // before the list has been read.
    if (!ds.Active() || ds.FindField(QStringLiteral("div_tae")) < 0)
        return;
    ds.CheckBrowseMode();
    const QString choice = m_filter->currentText();
    if (choice == QStringLiteral("재직자")) {
        ds.SetFilter(QStringLiteral("div_tae = '재직'"));
        ds.SetFiltered(true);
    } else if (choice == QStringLiteral("퇴직자")) {
        ds.SetFilter(QStringLiteral("div_tae = '퇴직'"));
        ds.SetFiltered(true);
    } else {
        ds.SetFiltered(false);
        ds.SetFilter(QString());
    }
}

} // namespace nemosa
