/*
 * The transfer list dialog queries a month's pay rows of one pay kind into the TransferRows slot
 * and shows them in a grid without the print mark or grade columns. FormShow opens the company
 * row, pay items and employees, and it empties the slot until 보기. 인쇄 sends the transfer parameters
 * with the raw pay day to RptKBList3.rpt, and comp_nm of the company row becomes the report's
 * company name.
 */
#include "documents/payreports/ui/TfmRpt_Pay_List3.h"

#include "common/Session.h"
#include "data/DataSetSlots.h"
#include "data/TQZTable.h"
#include "documents/ReportRequest.h"
#include "documents/payreports/PayLedgerRows.h"
#include "documents/payreports/PayReportRules.h"
#include "documents/payreports/ui/PayListParts.h"
#include "data/SlotNumbers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace nemosa {

TfmRpt_Pay_List3::TfmRpt_Pay_List3(QWidget* parent) : TWorkDialog(parent) {
    setObjectName(QStringLiteral("fmRpt_Pay_List3"));
    setWindowTitle(QStringLiteral("급여이체리스트"));
    auto* layout = new QVBoxLayout(this);
    m_year = paylist::YearEdit();
    m_month = paylist::MonthBox();
    m_div = paylist::ListBox(QStringLiteral("eDiv"), {QStringLiteral("급여"), QStringLiteral("상여"), QStringLiteral("기타")});
    auto* act = paylist::Button(QStringLiteral("보기"), QStringLiteral("btnAct"));
    m_btnPrint = paylist::Button(QStringLiteral("인쇄"), QStringLiteral("btnPrint"));
    auto* close = paylist::Button(QStringLiteral("종료"), QStringLiteral("btnClose"));
    // No further widgets: the bar holds only year, month, pay kind and the buttons.
    layout->addLayout(paylist::MonthBar(m_year, m_month, m_div, {}, {act, m_btnPrint, close}));
    auto* grid = new QTableView;
    grid->setObjectName(QStringLiteral("cxGrid1"));
    // false, false: no IsPrint column, so there is no click handler and no list of unmarked
    // employees for the request.
    paylist::SetUpPayGrid(grid, m_model, false, false);
    layout->addWidget(grid, 1);
    resize(900, 600);

    connect(act, &QPushButton::clicked, this, &TfmRpt_Pay_List3::btnActClick);
    connect(m_btnPrint, &QPushButton::clicked, this, &TfmRpt_Pay_List3::btnPrintClick);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    m_model.BindSlot(slot::TransferRows);
}

void TfmRpt_Pay_List3::FormShow() {
    paylist::LoadWorkMonth(m_year, m_month);
    // The company row is read here too: the pay day and the company name of the request come from it.
    paylist::OpenCompanyRows(true);
    // The grid stays empty until 보기 fills the slot.
    AdoSets().replace(slot::TransferRows);
}

void TfmRpt_Pay_List3::done(int result) {
    paylist::StoreWorkMonth(m_year, m_month);
    TWorkDialog::done(result);
}

void TfmRpt_Pay_List3::btnActClick() {
    // PayRowsSql, not the ledger query of the other two dialogs, fills this slot.
    paylist::QueryAndCheck(slot::TransferRows,
                           PayRowsSql(Session().CurrentCompCode, m_year->text(), m_month->currentText(),
                                      m_div->currentText()),
                           m_btnPrint);
}

void TfmRpt_Pay_List3::btnPrintClick() {
    // The pay day is the raw dt_pay text, not the CompanyPayDate that the other two dialogs derive
    // with knro_type3.
    const QString parameters = TransferParameters(Session().CurrentCompCode, m_year->text(), m_month->currentText(),
                                                  m_div->currentText(),
                                                  paylist::SlotText(slot::Company, QStringLiteral("dt_pay")));
    Session().ReportCompName = paylist::SlotText(slot::Company, QStringLiteral("comp_nm"));
    m_lastRequest = RequestReport(QStringLiteral("RptKBList3.rpt"), parameters);
}

} // namespace nemosa
