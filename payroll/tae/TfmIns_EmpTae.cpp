/*
 * Lists the current company's employees and, on "출력", fills the chosen certificate for the
 * employee on the current row. FormShow reads the hv_emp rows into the grid's model and the Emp
 * slot. Button2Click takes the employee code from that slot and loads the joined
 * company-and-employee row into the CompEmp slot. It then writes the cells from CertificateCells
 * into a copy of the template and keeps the copy's path in m_lastOutput.
 */
#include "payroll/tae/TfmIns_EmpTae.h"

#include "common/Errors.h"
#include "common/Session.h"
#include "data/SqlText.h"
#include "data/TQZTable.h"
#include "documents/DocumentSteps.h"
#include "documents/TQZWriteExcel.h"
#include "documents/empout/EmpDocCommands.h"
#include "documents/empout/EmpListGrid.h"
#include "documents/empout/UnitEmpOut.h"
#include "payroll/tae/CertificateCells.h"
#include "data/SlotNumbers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace nemosa {

TfmIns_EmpTae::TfmIns_EmpTae(QWidget* parent) : TWorkDialog(parent) {
    setObjectName(QStringLiteral("fmIns_EmpTae"));
    setWindowTitle(QStringLiteral("퇴직자료출력"));
    resize(900, 600);
    auto* layout = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    tools->addWidget(new QLabel(QStringLiteral("증명서")));
    m_kind = new QComboBox;
    m_kind->setObjectName(QStringLiteral("cbKind"));
    m_kind->addItems({QStringLiteral("재직"), QStringLiteral("경력"), QStringLiteral("퇴직")});
    TagMoveOnEnter(m_kind);
    tools->addWidget(m_kind);
    connect(AddListButton(tools, QStringLiteral("Button2"), QStringLiteral("출력")), &QPushButton::clicked, this,
            &TfmIns_EmpTae::Button2Click);
    connect(AddListButton(tools, QStringLiteral("btnClose"), QStringLiteral("종료")), &QPushButton::clicked, this,
            &TfmIns_EmpTae::btnCloseClick);
    tools->addStretch(1);
    layout->addLayout(tools);
    m_grid = new QTableView;
    SetUpEmployeeGrid(m_grid, m_model);
    layout->addWidget(m_grid, 1);
}

void TfmIns_EmpTae::FormShow() {
    RunShowingErrors([this] {
        OpenEmployeeListSources();
        // The query is stored in the session's SqlText before it is read, and the company code
        // passes through SqlQuote.
        Session().SqlText = QStringLiteral("select * from hv_emp   where comp_cd = ") +
                            SqlQuote(Session().CurrentCompCode) + QStringLiteral(" order by emp_cd");
        GlobalTable().TableRead(Session().SqlText, QStringLiteral("hv_emp"), &m_model, slot::Emp);
    });
}

void TfmIns_EmpTae::Button2Click() {
    // Cleared first so that a failed or abandoned output leaves lastOutput empty.
    m_lastOutput.clear();
    const QString kind = m_kind->currentText();
    const QString code = SlotRow(slot::Emp).value(QStringLiteral("emp_cd")).toString();
    // With no current employee row the code is empty. The error is shown through RunShowingErrors,
    // and no template step runs.
    if (code.isEmpty()) {
        RunShowingErrors([] { throw InputError(QStringLiteral("사원을 선택하십시오.")); });
        return;
    }
    // The template name comes from the kind. CertificateCells then raises InputError when the
    // employee cannot have that certificate.
    RunTemplateDocument(CertificateTemplate(kind), [&](const QString& path, const QString& base) {
        GlobalTable().IsOpen_Data(slot::CompEmp, ContractSourceSql(code));
        const QList<CertificateCell> cells = CertificateCells(kind, SlotRow(slot::CompEmp), QDate::currentDate());
        TQZWriteExcel writer;
        writer.Create(base, 1, path, QStringLiteral("0001"));
        if (!writer.isReady())
            return;
        for (const CertificateCell& c : cells)
            writer.Write_Single(c.row, c.col, c.text.isEmpty() ? QString() : QLatin1Char('\'') + c.text, 11);
        // The copy's path is kept only when the write succeeds.
        if (writer.WriteActive())
            m_lastOutput = writer.targetPath();
    });
}

void TfmIns_EmpTae::btnCloseClick() {
    close();
}

} // namespace nemosa
