/*
 * The pay slip dialog queries a month's pay rows into the PaySlipRows slot and shows them with the
 * print mark. FormShow opens the company row, pay items and employees, and it empties the slot so
 * the grid stays blank until 보기. 출력 sends the slip parameters, including the codes of unmarked
 * employees, to the report file chosen by the layout box's text. 보루탁전달 first checks that the
 * messenger's window exists, then asks for PDF files, and sends them with this window's id,
 * reporting success or refusal.
 */
#include "documents/payreports/ui/TfmRpt_Pay_List2.h"

#include "common/AppPaths.h"
#include "common/MessageService.h"
#include "common/Session.h"
#include "data/DataSetSlots.h"
#include "data/TQZTable.h"
#include "documents/ReportRequest.h"
#include "documents/payreports/MessengerChannel.h"
#include "documents/payreports/PayLedgerRows.h"
#include "documents/payreports/PayReportRules.h"
#include "documents/payreports/ui/PayListParts.h"
#include "data/SlotNumbers.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace nemosa {

TfmRpt_Pay_List2::TfmRpt_Pay_List2(QWidget* parent) : TWorkDialog(parent) {
    setObjectName(QStringLiteral("fmRpt_Pay_List2"));
    setWindowTitle(QStringLiteral("개별급여명세서"));
    auto* layout = new QVBoxLayout(this);
    m_year = paylist::YearEdit();
    m_month = paylist::MonthBox();
    m_div = paylist::ListBox(QStringLiteral("eDiv"), {QStringLiteral("급여"), QStringLiteral("상여"), QStringLiteral("기타")});
    // Editable, so typed text also reaches PaySlipReportFile when 출력 is pressed.
    m_layout = paylist::ListBox(QStringLiteral("cDiv2"), {QStringLiteral("급여명세표2인"), QStringLiteral("급여명세표1인")}, true);
    auto* act = paylist::Button(QStringLiteral("보기"), QStringLiteral("btnAct"));
    m_btnPrint = paylist::Button(QStringLiteral("출력"), QStringLiteral("btnPrint"));
    auto* borutak = paylist::Button(QStringLiteral("보루탁전달"), QStringLiteral("btnBorutak"));
    auto* close = paylist::Button(QStringLiteral("종료"), QStringLiteral("btnClose"));
    layout->addLayout(paylist::MonthBar(m_year, m_month, m_div, {m_layout}, {act, m_btnPrint, borutak, close}));
    m_grid = new QTableView;
    m_grid->setObjectName(QStringLiteral("cxGrid1"));
    paylist::SetUpPayGrid(m_grid, m_model, true, true);
    layout->addWidget(m_grid, 1);
    resize(1000, 600);

    connect(act, &QPushButton::clicked, this, &TfmRpt_Pay_List2::btnActClick);
    connect(m_btnPrint, &QPushButton::clicked, this, &TfmRpt_Pay_List2::btnPrintClick);
    connect(borutak, &QPushButton::clicked, this, &TfmRpt_Pay_List2::btnBorutakClick);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // The default picker opens in DistributionFolder and lists only PDF files. setFilePicker can
    // replace it.
    m_pickFiles = [this] {
        return QFileDialog::getOpenFileNames(this, QString(), DistributionFolder(), QStringLiteral("PDF Files (*.pdf)"));
    };
    m_model.BindSlot(slot::PaySlipRows);
}

// The trailing slash is added to the path of the 급여배포 folder under the installation root.
QString TfmRpt_Pay_List2::DistributionFolder() { return QDir(AppPaths::InstallRoot()).filePath(QStringLiteral("급여배포")) + u'/'; }

void TfmRpt_Pay_List2::FormShow() {
    paylist::LoadWorkMonth(m_year, m_month);
    paylist::OpenCompanyRows(true);
    // The list stays empty until 보기.
    AdoSets().replace(slot::PaySlipRows);
}

void TfmRpt_Pay_List2::done(int result) {
    paylist::StoreWorkMonth(m_year, m_month);
    TWorkDialog::done(result);
}

void TfmRpt_Pay_List2::btnActClick() {
    // This query has no pay form filter, unlike the wage ledger's query.
    paylist::QueryAndCheck(slot::PaySlipRows,
                           LedgerRowsSql(Session().CurrentCompCode, m_year->text(), m_month->currentText(),
                                         m_div->currentText()),
                           m_btnPrint);
}

QString TfmRpt_Pay_List2::Proc_FitData() const { return NotMarkedForPrint(AdoSets()[slot::PaySlipRows]); }

void TfmRpt_Pay_List2::btnPrintClick() {
    const QString payDate = paylist::CompanyPayDate(m_year->text(), m_month->currentText());
    const QString parameters = PaySlipParameters(Session().CurrentCompCode, m_year->text(), m_month->currentText(),
                                                 m_div->currentText(), payDate, Proc_FitData());
    Session().ReportCompName = paylist::SlotText(slot::Company, QStringLiteral("comp_nm"));
    // The layout box's current text picks the report file, so the two-person and one-person slips
    // differ only in the file.
    m_lastRequest = RequestReport(PaySlipReportFile(m_layout->currentText()), parameters);
}

void TfmRpt_Pay_List2::btnBorutakClick() {
    MessengerChannel& messenger = Messenger();
    // The target is found before any file is chosen, so no dialog opens when the messenger is not
    // running.
    if (!messenger.findTarget()) {
        Messages().show(QStringLiteral("보루탁 [BORUTAK_CLOUD] 창을 찾을 수 없습니다. 먼저 보루탁을 실행하세요."));
        return;
    }
    // A missing picker and a cancelled dialog both give an empty list, and the method then returns
    // without a message.
    const QStringList files = m_pickFiles ? m_pickFiles() : QStringList();
    if (files.isEmpty())
        return;
    // This window's native id goes along as the sender. A false result from send is reported as a
    // WM_COPYDATA refusal.
    if (messenger.send(quint64(winId()), MessengerPayload(files)))
        Messages().show(QStringLiteral("전달 완료"));
    else
        Messages().show(QStringLiteral("전달 실패(WM_COPYDATA 수신 거부)."));
}

} // namespace nemosa
