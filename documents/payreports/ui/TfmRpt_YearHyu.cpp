/*
 * Builds the annual-leave ledger window: a year box, a reckoning choice and a read-only grid bound
 * to the leave result slot, with one column for each month after the six employee columns.
 * btnActClick turns the year into the month range yyyy-01..yyyy-12 and the combo index into
 * procedure mode "1" or "2", and LoadLeaveLedger fills the result slot the grid is bound to.
 * Printing sends a report request built from the same year and combo index. The Excel button
 * reloads that slot, opens the company's employee rows and writes the form from both slots.
 * FormShow opens the company row that supplies the report's company name, and done stores the
 * edited year back into the session.
 */
#include "documents/payreports/ui/TfmRpt_YearHyu.h"

#include "common/Session.h"
#include "data/DataSetSlots.h"
#include "data/Requests.h"
#include "data/TQZTable.h"
#include "documents/DocumentSteps.h"
#include "documents/ReportRequest.h"
#include "documents/TQZWriteExcel.h"
#include "documents/payreports/LeaveLedgerForm.h"
#include "documents/payreports/LeaveProcedures.h"
#include "documents/payreports/PayLedgerRows.h"
#include "documents/payreports/PayReportRules.h"
#include "documents/payreports/ui/PayListParts.h"
#include "data/SlotNumbers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace nemosa {

TfmRpt_YearHyu::TfmRpt_YearHyu(QWidget* parent) : TWorkDialog(parent) {
    setObjectName(QStringLiteral("fmRpt_YearHyu"));
    setWindowTitle(QStringLiteral("년차휴가대장"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_year = paylist::YearEdit();
    m_gisan = paylist::ListBox(QStringLiteral("cGisan"), {QStringLiteral("일괄기산"), QStringLiteral("개별기산")});
    auto* act = paylist::Button(QStringLiteral("보기"), QStringLiteral("btnAct"));
    auto* print = paylist::Button(QStringLiteral("출력"), QStringLiteral("btnPrint"));
    auto* excel = paylist::Button(QStringLiteral("엑셀"), QStringLiteral("btnExcel"));
    auto* close = paylist::Button(QStringLiteral("종료"), QStringLiteral("btnClose"));
    top->addWidget(new QLabel(QStringLiteral("년도")));
    top->addWidget(m_year);
    top->addWidget(m_gisan);
    top->addStretch(1);
    for (QPushButton* b : {act, print, excel, close})
        top->addWidget(b);
    layout->addLayout(top);

    auto* grid = new QTableView;
    grid->setObjectName(QStringLiteral("cxGrid1"));
    // Left non-const because the twelve month fields are appended below; captions covers only
    // these six fields, so the loop pairs them by index.
    QStringList columns{QStringLiteral("emp_cd"), QStringLiteral("emp_nm"), QStringLiteral("dt_ipsa"),
                        QStringLiteral("gisan"), QStringLiteral("ye"), QStringLiteral("tong")};
    const QStringList captions{QStringLiteral("인사코드"), QStringLiteral("성명"), QStringLiteral("입사일"),
                               QStringLiteral("기산일"), QStringLiteral("근손년수"), QStringLiteral("통상임금")};
    for (int i = 0; i < captions.size(); ++i)
        m_model.setHeader(columns[i], captions[i]);
    // Month fields are zero-padded to two digits and captioned with the plain month number: m = 3
    // gives field "A03" captioned "3월", so the grid ends up with 6 + 12 = 18 columns.
    for (int m = 1; m <= 12; ++m) {
        const QString field = QStringLiteral("A%1").arg(m, 2, 10, QLatin1Char('0'));
        columns << field;
        m_model.setHeader(field, QStringLiteral("%1월").arg(m));
    }
    // Set after the month loop so the column list holds all 18 fields.
    m_model.setColumns(columns);
    m_model.setReadOnly(true);
    grid->setModel(&m_model);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setDefaultSectionSize(60);
    layout->addWidget(grid, 1);
    resize(1200, 600);

    connect(act, &QPushButton::clicked, this, &TfmRpt_YearHyu::btnActClick);
    connect(print, &QPushButton::clicked, this, &TfmRpt_YearHyu::btnPrintClick);
    connect(excel, &QPushButton::clicked, this, &TfmRpt_YearHyu::btnExcelClick);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // The same slot that LoadLeaveLedger fills and that the Excel form reads.
    m_model.BindSlot(slot::LeaveResult);
}

void TfmRpt_YearHyu::FormShow() {
    // Starts from the session's work year; done writes the possibly edited value back.
    m_year->setText(Session().WorkYear);
    // The company name of the request comes from the company row.
    RunShowingErrors([] {
        GlobalTable().IsOpen_Data(slot::Company, CompanyRowsSql(QStringLiteral("hx_comp"), Session().CurrentCompCode));
    });
}

// QDialog routes accept and reject through done, so the close button's reject also saves the typed
// year as the session's work year.
void TfmRpt_YearHyu::done(int result) {
    Session().WorkYear = m_year->text();
    TWorkDialog::done(result);
}

int TfmRpt_YearHyu::LoadLeaveLedger(const QString& from, const QString& to, const QString& mode) {
    // Only "1" selects the common-date procedure; any other text, "2" included, selects the
    // per-employee one.
    const QString name = mode == QLatin1String("1") ? LeaveProcedureCommon : LeaveProcedurePerEmployee;
    // A result of zero or less counts as a failure: the result slot is replaced instead of being
    // left with an earlier load, and 0 is returned.
    if (RequestStoredProc(name, slot::LeaveResult,
                          {QStringLiteral("@fcomp"), QStringLiteral("@fdt"), QStringLiteral("@sdt")},
                          {Session().CurrentCompCode, from, to}, {4, 7, 7}) <= 0) {
        AdoSets().replace(slot::LeaveResult);
        return 0;
    }
    return AdoSets()[slot::LeaveResult].RecordCount();
}

void TfmRpt_YearHyu::btnActClick() {
    // For "2024" the procedure gets "2024-01" to "2024-12"; the first combo entry maps to mode "1"
    // and any other entry to "2".
    const QString year = m_year->text().trimmed();
    LoadLeaveLedger(year + QStringLiteral("-01"), year + QStringLiteral("-12"),
                    m_gisan->currentIndex() == 0 ? QStringLiteral("1") : QStringLiteral("2"));
}

void TfmRpt_YearHyu::btnPrintClick() {
    // The report gets the raw combo index, not the "1"/"2" mode string used by the procedures.
    const QString parameters = LeaveLedgerParameters(Session().CurrentCompCode, m_year->text(), m_gisan->currentIndex());
    // Read from the company slot opened in FormShow.
    Session().ReportCompName = paylist::SlotText(slot::Company, QStringLiteral("comp_nm"));
    m_lastRequest = RequestReport(QStringLiteral("RptHyuList1.rpt"), parameters);
}

void TfmRpt_YearHyu::btnExcelClick() {
    // The form is written from the figures of the year and reckoning shown in the boxes, and the
    // employees of this company.
    btnActClick();
    RunShowingErrors([] {
        GlobalTable().IsOpen_Data(slot::Emp, CompanyRowsSql(QStringLiteral("hx_emp"), Session().CurrentCompCode));
    });
    RunTemplateDocument(QStringLiteral("년차대장"), [this](const QString& path, const QString& sheet) {
        TQZWriteExcel w;
        w.Create(sheet, 1, path, QStringLiteral("0001"));
        // When the writer cannot be created, the callback returns without writing and
        // m_lastWorkbook keeps its previous value.
        if (!w.isReady())
            return;
        LeaveLedgerForm::Write(w, AdoSets()[slot::LeaveResult], AdoSets()[slot::Emp], m_year->text(),
                               Session().CurrentCompName);
        // The path is recorded only after a successful write.
        if (w.WriteActive())
            m_lastWorkbook = w.targetPath();
    });
}

} // namespace nemosa
