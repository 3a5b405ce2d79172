/*
 * Lists a company's employees from hx_emp for the pay-structure statement or the employment
 * contract, chosen by FlagTitle. The constructor builds the buttons, a hidden row of filter boxes
 * and the grid. FormShow reveals the filters of the mode, sets m_shown, opens the list sources and
 * loads the list. From then on each change of a filter box runs cKnroChange, which reloads through
 * btnActClick and the statement from EmployeeSql. "엑셀" hands the current pay kind to the
 * pay-structure command or starts the contract command.
 */
#include "documents/empout/TfmRpt_kb_List1.h"

#include "common/Session.h"
#include "data/SqlText.h"
#include "data/TQZTable.h"
#include "documents/empout/EmpDocCommands.h"
#include "documents/empout/EmpListGrid.h"
#include "documents/empout/UnitEmpOut.h"
#include "data/SlotNumbers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace nemosa {

TfmRpt_kb_List1::TfmRpt_kb_List1(const QString& flagTitle, QWidget* parent) : TWorkDialog(parent), FlagTitle(flagTitle) {
    setObjectName(QStringLiteral("fmRpt_kb_List1"));
    setWindowTitle(QStringLiteral("개인별급여체계"));
    resize(900, 600);
    auto* layout = new QVBoxLayout(this);

    auto* tools = new QHBoxLayout;
    connect(AddListButton(tools, QStringLiteral("btnExcel"), QStringLiteral("엑셀")), &QPushButton::clicked, this,
            &TfmRpt_kb_List1::btnExcelClick);
    connect(AddListButton(tools, QStringLiteral("btnAct"), QStringLiteral("보기")), &QPushButton::clicked, this,
            &TfmRpt_kb_List1::btnActClick);
    // "인쇄" has no document in this window.
    AddListButton(tools, QStringLiteral("btnPrint"), QStringLiteral("인쇄"))->hide();
    connect(AddListButton(tools, QStringLiteral("btnClose"), QStringLiteral("종료")), &QPushButton::clicked, this,
            &TfmRpt_kb_List1::btnCloseClick);
    tools->addStretch(1);
    layout->addLayout(tools);

    // One line of filters; each mode shows its own.
    auto* filters = new QHBoxLayout;
    m_lKnro = new QLabel(QStringLiteral("급여형태"));
    m_cKnro = selector(QStringLiteral("cKnro"), {QStringLiteral("시급제"), QStringLiteral("월급제"), QStringLiteral("연봉제"),
                                                 QStringLiteral("일급제")});
    m_lKnroType = new QLabel(QStringLiteral("근로계약의형태"));
    m_cKnroType = selector(QStringLiteral("cKnroType"),
                           {QStringLiteral("상용"), QStringLiteral("수습"), QStringLiteral("시용"), QStringLiteral("연봉"),
                            QStringLiteral("촉탁"), QStringLiteral("경비"), QStringLiteral("연소자"), QStringLiteral("단시간")});
    m_lKn = new QLabel(QStringLiteral("근로의형태"));
    m_cKn = selector(QStringLiteral("cKn"), {QStringLiteral("상근제"), QStringLiteral("2교대제"), QStringLiteral("3교대제")});
    // All six filter widgets start hidden, and FormShow shows only those of its mode, so a
    // FlagTitle other than "급여체계" or "근로계약서" shows none.
    for (QWidget* w : std::initializer_list<QWidget*>{m_lKnro, m_cKnro, m_lKnroType, m_cKnroType, m_lKn, m_cKn}) {
        filters->addWidget(w);
        w->hide();
    }
    filters->addStretch(1);
    layout->addLayout(filters);

    m_grid = new QTableView;
    // The grid shows m_model, which btnActClick fills.
    SetUpEmployeeGrid(m_grid, m_model);
    layout->addWidget(m_grid, 1);
}

QComboBox* TfmRpt_kb_List1::selector(const QString& name, const QStringList& items) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->addItems(items);
    // The connection is made after addItems. m_shown keeps any index change made before FormShow
    // from running a list query before the sources are open.
    connect(box, &QComboBox::currentIndexChanged, this, [this] {
        if (m_shown)
            cKnroChange();
    });
    return box;
}

void TfmRpt_kb_List1::FormShow() {
    if (FlagTitle == u"급여체계")
        setWindowTitle(QStringLiteral("개인별급여체계"));
    else if (FlagTitle == u"근로계약서")
        setWindowTitle(QStringLiteral("개인별근로계약서"));
    else if (FlagTitle == u"근로자명부")
        setWindowTitle(QStringLiteral("개인별근로자명부"));
    // "근로계약서" shows the work-type box and the contract-type box. cKnroChange hides the contract
    // type again when the work type is not "상근제".
    if (FlagTitle == u"급여체계") {
        m_lKnro->show();
        m_cKnro->show();
    } else if (FlagTitle == u"근로계약서") {
        for (QWidget* w : std::initializer_list<QWidget*>{m_lKnroType, m_cKnroType, m_lKn, m_cKn})
            w->show();
    }
    // m_shown is set before the first load, so later filter changes reload the list.
    m_shown = true;
    RunShowingErrors([] { OpenEmployeeListSources(); });
    btnActClick();
}

// Example: in "급여체계" mode with "월급제" chosen, this adds " and  knro_type1 = " plus the quoted
// "월급제". In contract mode, "상근제" filters knro_type2 by the contract type, and any other work type
// filters knro_type by the work type alone. Any other title filters by company only. The result is
// always ordered by emp_cd.
QString TfmRpt_kb_List1::EmployeeSql() const {
    QString sql = QStringLiteral("select * from hx_emp   where comp_cd = ") + SqlQuote(Session().CurrentCompCode);
    if (FlagTitle == u"급여체계")
        sql += QStringLiteral(" and  knro_type1 = ") + SqlQuote(m_cKnro->currentText());
    else if (FlagTitle == u"근로계약서" && m_cKn->currentText() == u"상근제")
        sql += QStringLiteral(" and  knro_type2 = ") + SqlQuote(m_cKnroType->currentText());
    else if (FlagTitle == u"근로계약서")
        sql += QStringLiteral(" and  knro_type = ") + SqlQuote(m_cKn->currentText());
    return sql + QStringLiteral(" order by emp_cd");
}

void TfmRpt_kb_List1::btnActClick() {
    RunShowingErrors([this] {
        // The same statement is kept in Session().SqlText and passed to TableRead, which loads it
        // into m_model and slot::Emp.
        Session().SqlText = EmployeeSql();
        GlobalTable().TableRead(Session().SqlText, QStringLiteral("hx_emp"), &m_model, slot::Emp);
    });
}

// The contract-type filter is visible only while the work type is "상근제", matching EmployeeSql,
// which reads it only then.
void TfmRpt_kb_List1::cKnroChange() {
    if (FlagTitle == u"근로계약서") {
        const bool dayWork = m_cKn->currentText() == u"상근제";
        m_lKnroType->setVisible(dayWork);
        m_cKnroType->setVisible(dayWork);
    }
    btnActClick();
}

// Only the two known titles produce a document; the pay-structure command receives the pay kind
// text as chosen.
void TfmRpt_kb_List1::btnExcelClick() {
    if (FlagTitle == u"급여체계")
        PayStructureCommand(m_cKnro->currentText());
    else if (FlagTitle == u"근로계약서")
        ContractCommand();
}

void TfmRpt_kb_List1::btnCloseClick() {
    close();
}

} // namespace nemosa
