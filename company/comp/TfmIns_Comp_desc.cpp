/*
 * Edits a free-text memo kept in the company row's desc1 column, beside the read-only company code
 * and a bound name box. The row is opened into the company slot on first show and read again after
 * each successful save. The save itself is a direct update statement, not a save through the slot.
 */
#include "company/comp/TfmIns_Comp_desc.h"

#include "common/MessageService.h"
#include "common/Session.h"
#include "company/comp/CompanyRow.h"
#include "common/WorkWindow.h"
#include "data/DataSetSlots.h"
#include "data/DbErrorText.h"
#include "data/Requests.h"
#include "data/SqlText.h"
#include "data/TQZTable.h"
#include "data/SlotNumbers.h"
#include "data/StandardQueries.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace nemosa {

TfmIns_Comp_desc::TfmIns_Comp_desc(QWidget* parent) : TWorkDialog(parent) {
    setObjectName(QStringLiteral("fmIns_Comp_desc"));
    setWindowTitle(QStringLiteral("메모장"));
    auto* layout = new QVBoxLayout(this);
    const ToolButtons tools = AddToolButtons(layout);
    connect(tools.add, &QPushButton::clicked, this, &TfmIns_Comp_desc::btnAddClick);
    connect(tools.post, &QPushButton::clicked, this, &TfmIns_Comp_desc::btnPostClick);
    connect(tools.del, &QPushButton::clicked, this, &TfmIns_Comp_desc::btnDeleteClick);
    connect(tools.close, &QPushButton::clicked, this, &TfmIns_Comp_desc::btnCloseClick);

    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    auto* code = new QLineEdit;
    code->setObjectName(QStringLiteral("DBEdit_comp_cd"));
    code->setReadOnly(true);
    code->setMaximumWidth(120);
    m_binder.bindLineEdit(code, QStringLiteral("comp_cd"));
    auto* name = new QLineEdit;
    name->setObjectName(QStringLiteral("DBEdit_comp_nm"));
    TagMoveOnEnter(name);
    m_binder.bindLineEdit(name, QStringLiteral("comp_nm"));
    grid->addWidget(new QLabel(QStringLiteral("코드  *")), 0, 0);
    grid->addWidget(code, 0, 1);
    grid->addWidget(name, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("메모장")), 1, 0, Qt::AlignTop);
    // The memo is not bound through m_binder. readRow copies desc1 into it, and btnPostClick
    // writes it back with its own statement.
    m_memo = new QPlainTextEdit;
    m_memo->setObjectName(QStringLiteral("DBMemo_desc1"));
    m_memo->setMinimumSize(480, 300);
    grid->addWidget(m_memo, 1, 1, 1, 2);
    grid->setColumnStretch(2, 1);
}

void TfmIns_Comp_desc::readRow() {
    GlobalTable().IsOpen_Data(slot::Company, CompanyRowSql(Session().CurrentCompCode));
    m_binder.BindSlot(slot::Company);
    DataSet& ds = AdoSets()[slot::Company];
    // Moves to the first row so the memo and the bound boxes show the same row.
    ds.First();
    // If the row has no desc1 column, the memo is left empty instead of failing the lookup.
    m_memo->setPlainText(ds.FindField(QStringLiteral("desc1")) >= 0 ? ds.Text(QStringLiteral("desc1")) : QString());
}

void TfmIns_Comp_desc::FormShow() {
    RunShowingErrors([this] { readRow(); });
    m_memo->setFocus();
}

QString TfmIns_Comp_desc::StoredMemoText(const QString& typed) {
    // An empty memo is kept as "0"; anything typed, even a single character, is kept as typed.
    return typed.isEmpty() ? QStringLiteral("0") : typed;
}

void TfmIns_Comp_desc::btnPostClick() {
    const QString text = StoredMemoText(m_memo->toPlainText());
    // The box shows the stored form. For example, an empty memo becomes "0" in the box as well.
    m_memo->setPlainText(text);
    // Both values pass through SqlQuote. The where clause limits the update to the session
    // company's row.
    const QString sql = QStringLiteral("update hx_comp set desc1 = ") + SqlQuote(text) +
                        QStringLiteral(" where comp_cd = ") + SqlQuote(Session().CurrentCompCode);
    // A result of zero or less counts as failure, so a statement that matched no row is reported
    // too.
    if (RequestExec(sql) <= 0) {
        // The typed memo stays in the box so that nothing is lost.
        Messages().show(TranslateDbError(LastExecError(), QStringLiteral("hx_comp")));
        return;
    }
    // Reads the row again so the slot and the boxes hold what was stored.
    RunShowingErrors([this] { readRow(); });
}

void TfmIns_Comp_desc::btnCloseClick() {
    accept();
}

int OpenTfmIns_Comp_desc(QWidget* parent) {
    return ShowWorkWindow(new TfmIns_Comp_desc(parent));
}

} // namespace nemosa
