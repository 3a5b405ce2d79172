/*
 * Shows five read-only tables for an administrator, one per tab, each a QTableView over a
 * DataSetModel. The Action button runs the current tab's query into that tab's data-set slot,
 * binds the model to the slot and writes the row count. The employees and pay tabs filter by the
 * comp_cd of the current row of the companies tab, so that tab must be loaded first. The grade
 * check guards exec, showEvent and the Action button alike.
 */
#include "app/TfmAdmin.h"

#include "common/MessageService.h"
#include "common/Session.h"
#include "data/DataSetSlots.h"
#include "data/SqlText.h"
#include "data/TQZTable.h"
#include "data/ui/DataSetModel.h"
#include "data/SlotNumbers.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace nemosa {

namespace {

// Each tab has a caption (also used in object names), the data-set slot its query fills, and the
// text placed before its row count.
struct TabDef {
    const char* caption;
    int slot;
    const char* countText;
};

// Tab, slot, count label text. The pay tab counts into the employees tab's label.
const TabDef kTabs[] = {{"hv_member", slot::AdminMembers, "회원수:"},
                        {"hv_login", slot::AdminLogins, "로긴수:"},
                        {"hv_comp", slot::AdminCompanies, "hx_comp:"},
                        {"hv_emp", slot::AdminEmployees, "회원수:"},
                        {"hv_pay", slot::AdminPay, "회원수:"}};
// Indexes into kTabs, m_grids, m_counts and m_models, which the constructor fills in the same
// order.
constexpr int kCompanyTab = 2;
constexpr int kEmployeeTab = 3;
constexpr int kPayTab = 4;

} // namespace

TfmAdmin::TfmAdmin(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TfmAdmin"));
    setWindowTitle(QStringLiteral("기타관리"));
    resize(900, 560);

    PC1 = new QTabWidget(this);
    PC1->setObjectName(QStringLiteral("PC1"));
    // Builds one page per kTabs entry. The three lists below gain one element per tab in tab
    // order, and Button1Click indexes them by tab number.
    for (const TabDef& tab : kTabs) {
        auto* page = new QWidget(PC1);
        auto* count = new QLabel(page);
        count->setObjectName(QStringLiteral("count_") + QString::fromLatin1(tab.caption));
        count->setStyleSheet(QStringLiteral("color: #1f3a68; font-weight: bold;"));
        auto* view = new QTableView(page);
        view->setObjectName(QStringLiteral("grid_") + QString::fromLatin1(tab.caption));
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setAlternatingRowColors(true);
        view->verticalHeader()->setDefaultSectionSize(22);
        auto* model = new DataSetModel(view);
        model->setReadOnly(true);
        view->setModel(model);
        // Ties the model's current row to the view's selection. The employee and pay queries read
        // comp_cd from the companies model's current row.
        model->trackCurrentRow(view->selectionModel());
        auto* layout = new QVBoxLayout(page);
        layout->addWidget(count);
        layout->addWidget(view);
        PC1->addTab(page, QString::fromLatin1(tab.caption));
        m_grids.append(view);
        m_counts.append(count);
        m_models.append(model);
    }

    Button1 = new QPushButton(QStringLiteral("Action"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Close"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    // Without auto-default, Enter in the dialog presses neither Action nor Close.
    for (QPushButton* b : {Button1, Button2})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PC1);
    layout->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, &TfmAdmin::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfmAdmin::Button2Click);
}

bool TfmAdmin::Permitted() {
    return Session().UserGrade == 1;
}

int TfmAdmin::exec() {
    if (!Permitted()) {
        Messages().show(QStringLiteral("해당 권한이 없습니다."));
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

void TfmAdmin::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Shown some other way than exec: the grade is checked all the same.
    if (!Permitted()) {
        Messages().show(QStringLiteral("해당 권한이 없습니다."));
        // Rejected on the next turn of the event loop, because the dialog is still in the middle
        // of showing.
        QTimer::singleShot(0, this, &QDialog::reject);
    }
}

void TfmAdmin::Button1Click() {
    // Checked again, so a direct call to the slot also does nothing without grade 1.
    if (!Permitted())
        return;
    const int tab = PC1->currentIndex();
    QString sql;
    switch (tab) {
    case 0: sql = QStringLiteral("select * from hx_member   order by comp_cd"); break;
    case 1: sql = QStringLiteral("select  * from cm_login order by tm desc"); break;
    case kCompanyTab: sql = QStringLiteral("select * from hx_comp order by comp_nm"); break;
    case kEmployeeTab:
    case kPayTab: {
        // The company under the cursor of the companies list; none before that list was loaded here.
        DataSetModel* companies = m_models[kCompanyTab];
        // No query runs while the companies list is unloaded, inactive or empty; the tab keeps
        // whatever it showed before.
        if (!companies->dataSet() || !companies->dataSet()->Active() || companies->dataSet()->IsEmpty())
            return;
        const QString compCd = companies->dataSet()->Text(QStringLiteral("comp_cd"));
        // comp_cd goes through SqlQuote rather than straight into the query text.
        sql = tab == kEmployeeTab
                  ? QStringLiteral("select * from hx_emp where  comp_cd = ") + SqlQuote(compCd)
                  : QStringLiteral("select * from hx_pay where  comp_cd = ") + SqlQuote(compCd) +
                        QStringLiteral(" order by emp_cd , ye , mon");
        break;
    }
    default: return;
    }
    // The query opens into the tab's own slot, and the tab's model is then bound to that slot.
    const int slot = kTabs[tab].slot;
    GlobalTable().IsOpen_Data(slot, sql);
    m_models[tab]->BindSlot(slot);
    // The pay tab's count is written into the employees tab's label. For example, 120 pay rows
    // show "회원수:120" there.
    const int label = tab == kPayTab ? kEmployeeTab : tab;
    m_counts[label]->setText(QString::fromUtf8(kTabs[tab].countText) + QString::number(AdoSets()[slot].RecordCount()));
    m_grids[tab]->resizeColumnsToContents();
}

void TfmAdmin::Button2Click() {
    close();
}

} // namespace nemosa
