/*
 * Lists every employee of the current company from hx_emp, unfiltered and ordered by emp_cd, for
 * the roster documents. FormShow opens the list sources and then loads the list. "인쇄" sets the
 * report's company name from the current row of slot::Company and sends the roster report request,
 * keeping its text in m_lastRequest. "엑셀" and "사원연명부" start the roster card and roster list
 * commands.
 */
#include "documents/empout/TfmRpt_kb_List2.h"

#include "common/Session.h"
#include "data/DataSetSlots.h"
#include "data/SqlText.h"
#include "data/TQZTable.h"
#include "documents/ReportRequest.h"
#include "documents/empout/EmpDocCommands.h"
#include "documents/empout/EmpListGrid.h"
#include "documents/empout/UnitEmpOut.h"
#include "data/SlotNumbers.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace nemosa {

TfmRpt_kb_List2::TfmRpt_kb_List2(const QString& flagTitle, QWidget* parent) : TWorkDialog(parent), FlagTitle(flagTitle) {
    setObjectName(QStringLiteral("fmRpt_kb_List2"));
    setWindowTitle(QStringLiteral("근로자명부"));
    resize(900, 600);
    auto* layout = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    // Connects a new toolbar button to a member slot; buttons appear in the order of the calls
    // below.
    auto button = [&](const QString& name, const QString& caption, void (TfmRpt_kb_List2::*handler)()) {
        connect(AddListButton(tools, name, caption), &QPushButton::clicked, this, handler);
    };
    button(QStringLiteral("btnPrint"), QStringLiteral("인쇄"), &TfmRpt_kb_List2::btnPrintClick);
    button(QStringLiteral("btnAct"), QStringLiteral("보기"), &TfmRpt_kb_List2::btnActClick);
    // The roster card and the roster list are documents the employer must keep: both are offered.
    button(QStringLiteral("btnExcel"), QStringLiteral("엑셀"), &TfmRpt_kb_List2::btnExcelClick);
    button(QStringLiteral("SpeedButton1"), QStringLiteral("사원연명부"), &TfmRpt_kb_List2::SpeedButton1Click);
    button(QStringLiteral("btnClose"), QStringLiteral("종료"), &TfmRpt_kb_List2::btnCloseClick);
    tools->addStretch(1);
    layout->addLayout(tools);
    m_grid = new QTableView;
    SetUpEmployeeGrid(m_grid, m_model);
    layout->addWidget(m_grid, 1);
}

void TfmRpt_kb_List2::FormShow() {
    RunShowingErrors([] { OpenEmployeeListSources(); });
    btnActClick();
}

void TfmRpt_kb_List2::btnActClick() {
    // Read failures go through RunShowingErrors, as in FormShow.
    RunShowingErrors([this] {
        Session().SqlText = QStringLiteral("select * from hx_emp   where comp_cd = ") + SqlQuote(Session().CurrentCompCode) +
                            QStringLiteral(" order by emp_cd");
        GlobalTable().TableRead(Session().SqlText, QStringLiteral("hx_emp"), &m_model, slot::Emp);
    });
}

void TfmRpt_kb_List2::btnPrintClick() {
    // With no current company row, SlotRow gives an empty map and the report company name becomes
    // empty.
    const QVariantMap company = SlotRow(slot::Company);
    Session().ReportCompName = company.value(QStringLiteral("comp_nm")).toString();
    // The returned request text is kept so that lastRequest can report it.
    m_lastRequest = RequestReport(QStringLiteral("RptEMPList1.rpt"), Session().CurrentCompCode);
}

void TfmRpt_kb_List2::btnExcelClick() {
    RosterCardCommand();
}

void TfmRpt_kb_List2::SpeedButton1Click() {
    RosterListCommand();
}

void TfmRpt_kb_List2::btnCloseClick() {
    close();
}

} // namespace nemosa
