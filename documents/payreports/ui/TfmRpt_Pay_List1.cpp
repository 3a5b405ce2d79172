/*
 * The wage ledger dialog queries the ledger rows of a year, month, pay kind and pay form into the
 * LedgerRows slot and shows them in a grid with the print mark and grade columns. FormShow loads
 * the session's month, opens the pay items and employees without the company row, and then runs
 * the query. Each query reopens the company row afterwards, so the pay day and company name used
 * by printing and Excel follow the current company. 출력 sends the ledger parameters with the codes
 * of unmarked employees to RptPayList1.rpt. The Excel menu fills one of three templates from the
 * ledger, employee and pay item slots. m_shown keeps month changes from querying until FormShow
 * has run.
 */
#include "documents/payreports/ui/TfmRpt_Pay_List1.h"

#include "common/Session.h"
#include "data/DataSetSlots.h"
#include "data/TQZTable.h"
#include "documents/DocumentSteps.h"
#include "documents/ReportRequest.h"
#include "documents/TQZWriteExcel.h"
#include "documents/payreports/PayLedgerRows.h"
#include "documents/payreports/PayReportRules.h"
#include "documents/payreports/WageLedgerForms.h"
#include "documents/payreports/ui/PayListParts.h"
#include "data/SlotNumbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace nemosa {

TfmRpt_Pay_List1::TfmRpt_Pay_List1(QWidget* parent) : TWorkDialog(parent) {
    setObjectName(QStringLiteral("fmRpt_Pay_List1"));
    setWindowTitle(QStringLiteral("임금대장"));
    auto* layout = new QVBoxLayout(this);
    m_year = paylist::YearEdit();
    m_month = paylist::MonthBox();
    m_div = paylist::ListBox(QStringLiteral("eDiv"), {QStringLiteral("급여"), QStringLiteral("상여"), QStringLiteral("기타")});
    m_div2 = paylist::ListBox(QStringLiteral("eDiv2"),
                              {QStringLiteral("전체"), QStringLiteral("월급제"), QStringLiteral("시급제")});
    m_print = new QCheckBox(QStringLiteral("전체선택"));
    m_print->setObjectName(QStringLiteral("cPrint"));
    auto* act = paylist::Button(QStringLiteral("보기"), QStringLiteral("btnAct"));
    m_btnPrint = paylist::Button(QStringLiteral("출력"), QStringLiteral("btnPrint"));
    m_btnExcel = paylist::Button(QStringLiteral("엑셀"), QStringLiteral("btnExcel"));
    auto* close = paylist::Button(QStringLiteral("종료"), QStringLiteral("btnClose"));
    m_excelMenu = new QMenu(this);
    // The three menu actions map to forms 1, 2 and 3 through excelForm.
    connect(m_excelMenu->addAction(QStringLiteral("양식1(4Line)")), &QAction::triggered, this, &TfmRpt_Pay_List1::MenuItem1Click);
    connect(m_excelMenu->addAction(QStringLiteral("양식2(3Line)")), &QAction::triggered, this, &TfmRpt_Pay_List1::MenuItem2Click);
    connect(m_excelMenu->addAction(QStringLiteral("양식3(2Line)")), &QAction::triggered, this, &TfmRpt_Pay_List1::N32Line1Click);
    m_btnExcel->setMenu(m_excelMenu);

    layout->addLayout(paylist::MonthBar(m_year, m_month, m_div, {new QLabel(QStringLiteral("급여형태")), m_div2, m_print},
                                        {act, m_btnPrint, m_btnExcel, close}));

    m_grid = new QTableView;
    m_grid->setObjectName(QStringLiteral("cxGrid1"));
    paylist::SetUpPayGrid(m_grid, m_model, true, true);
    layout->addWidget(m_grid, 1);
    resize(1000, 600);

    connect(act, &QPushButton::clicked, this, &TfmRpt_Pay_List1::btnActClick);
    connect(m_btnPrint, &QPushButton::clicked, this, &TfmRpt_Pay_List1::btnPrintClick);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_print, &QCheckBox::clicked, this, &TfmRpt_Pay_List1::cPrintClick);
    // While FormShow runs LoadWorkMonth, m_shown is still false, so setting the month does not
    // start a query of its own. Afterwards, every month change queries again.
    connect(m_month, &QComboBox::currentIndexChanged, this, [this] {
        if (m_shown)
            btnActClick();
    });
    m_model.BindSlot(slot::LedgerRows);
}

void TfmRpt_Pay_List1::FormShow() {
    paylist::LoadWorkMonth(m_year, m_month);
    // false: the company row is opened by btnActClick after each query.
    paylist::OpenCompanyRows(false);
    m_shown = true;
    btnActClick();
}

void TfmRpt_Pay_List1::done(int result) {
    // The boxes are saved to the session before the base dialog closes, on accept and on reject
    // alike.
    paylist::StoreWorkMonth(m_year, m_month);
    TWorkDialog::done(result);
}

void TfmRpt_Pay_List1::btnActClick() {
    const QString comp = Session().CurrentCompCode;
    paylist::QueryAndCheck(slot::LedgerRows,
                           LedgerRowsSql(comp, m_year->text(), m_month->currentText(), m_div->currentText(),
                                         m_div2->currentText()),
                           m_btnPrint);
    // Reopened after the ledger query so that 출력 and the Excel forms read the pay day and comp_nm
    // of the current company.
    RunShowingErrors([&comp] { GlobalTable().IsOpen_Data(slot::Company, CompanyRowsSql(QStringLiteral("hx_comp"), comp)); });
}

void TfmRpt_Pay_List1::cPrintClick() {
    // Sets every row's print mark to the state of the 전체선택 box. A change made by a single grid
    // click is overwritten.
    RunShowingErrors([this] { MarkAllForPrint(AdoSets()[slot::LedgerRows], m_print->isChecked()); });
}

QString TfmRpt_Pay_List1::Proc_FitData() const { return NotMarkedForPrint(AdoSets()[slot::LedgerRows]); }

void TfmRpt_Pay_List1::btnPrintClick() {
    // The pay date is derived from knro_type3 and dt_pay of the company row opened by the last
    // query.
    const QString payDate = paylist::CompanyPayDate(m_year->text(), m_month->currentText());
    const QString parameters = LedgerParameters(Session().CurrentCompCode, m_year->text(), m_month->currentText(),
                                                m_div->currentText(), m_div2->currentText(), payDate, Proc_FitData());
    // The report gets comp_nm from the company slot, while the Excel header below uses the
    // session's CurrentCompName.
    Session().ReportCompName = paylist::SlotText(slot::Company, QStringLiteral("comp_nm"));
    m_lastRequest = RequestReport(QStringLiteral("RptPayList1.rpt"), parameters);
}

void TfmRpt_Pay_List1::MenuItem1Click() { excelForm(1); }
void TfmRpt_Pay_List1::MenuItem2Click() { excelForm(2); }
void TfmRpt_Pay_List1::N32Line1Click() { excelForm(3); }

void TfmRpt_Pay_List1::excelForm(int form) {
    // Form 1 uses template "임금대장", form 2 uses "임금대장2", and form 3 uses "임금대장3".
    const QString base = form == 1 ? QStringLiteral("임금대장") : QStringLiteral("임금대장%1").arg(form);
    // The header takes the raw dt_pay of the company row, not the derived CompanyPayDate.
    const LedgerFormHeader header{m_year->text(), m_month->currentText(),
                                  paylist::SlotText(slot::Company, QStringLiteral("dt_pay")), Session().CurrentCompName};
    RunTemplateDocument(base, [this, form, &header](const QString& path, const QString& sheet) {
        TQZWriteExcel w;
        w.Create(sheet, 1, path, QStringLiteral("0001"));
        // When the writer cannot be made ready, nothing is written and m_lastWorkbook keeps its
        // earlier value.
        if (!w.isReady())
            return;
        const DataSet& rows = AdoSets()[slot::LedgerRows];
        const DataSet& employees = AdoSets()[slot::Emp];
        // Only form 1 takes the pay item names. Any form other than 1 or 2 falls to form 3.
        if (form == 1)
            WageLedgerForms::WriteForm1(w, rows, employees, AdoSets()[slot::PayItem], header);
        else if (form == 2)
            WageLedgerForms::WriteForm2(w, rows, employees, header);
        else
            WageLedgerForms::WriteForm3(w, rows, employees, header);
        // The filled copy is recorded only when WriteActive reports success.
        if (w.WriteActive())
            m_lastWorkbook = w.targetPath();
    });
}

} // namespace nemosa
