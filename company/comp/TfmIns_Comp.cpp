/*
 * Builds the company register: a column of line edits, each bound by field name to the company
 * slot, which saves that row on 저장. The row is read when the window is first shown. Typed text is
 * pushed into the bound fields before any save or unsaved-edit check. Closing by any route passes
 * through done(), which can offer to save while edits remain.
 */
#include "company/comp/TfmIns_Comp.h"

#include "common/MessageService.h"
#include "common/Session.h"
#include "company/comp/CompanyRow.h"
#include "common/WorkWindow.h"
#include "data/DataSetSlots.h"
#include "data/TQZTable.h"
#include "data/SlotNumbers.h"
#include "data/StandardQueries.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace nemosa {

TfmIns_Comp::TfmIns_Comp(QWidget* parent) : TWorkDialog(parent) {
    setObjectName(QStringLiteral("fmIns_Comp"));
    setWindowTitle(QStringLiteral("회사등록"));
    auto* layout = new QVBoxLayout(this);
    const ToolButtons tools = AddToolButtons(layout);
    connect(tools.add, &QPushButton::clicked, this, &TfmIns_Comp::btnAddClick);
    connect(tools.post, &QPushButton::clicked, this, &TfmIns_Comp::btnPostClick);
    connect(tools.del, &QPushButton::clicked, this, &TfmIns_Comp::btnDeleteClick);
    connect(tools.close, &QPushButton::clicked, this, &TfmIns_Comp::btnCloseClick);

    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    int row = 0;
    // Puts the caption in column 0 and the edit in column 1. Without a widget beside it, the edit
    // spans columns 1 and 2; otherwise the extra widget takes column 2. Each call moves down one
    // grid row.
    auto place = [&](const QString& caption, QLineEdit* edit, QWidget* beside = nullptr) {
        grid->addWidget(new QLabel(caption), row, 0);
        grid->addWidget(edit, row, 1, 1, beside ? 1 : 2);
        if (beside)
            grid->addWidget(beside, row, 2);
        ++row;
    };
    // Read-only: the code comes from the stored row and is never typed here.
    QLineEdit* code = addBox(QStringLiteral("comp_cd"));
    code->setReadOnly(true);
    place(QStringLiteral("코드  *"), code);
    QLineEdit* name = addBox(QStringLiteral("comp_nm"));
    name->setStyleSheet(QStringLiteral("QLineEdit { background: #ffffe1; }")); // the box to fill first
    place(QStringLiteral("회사명"), name);
    place(QStringLiteral("성명(대표자) *"), addBox(QStringLiteral("dae")));
    place(QStringLiteral("업태"), addBox(QStringLiteral("uptae")));
    place(QStringLiteral("임금지급일"), addBox(QStringLiteral("dt_pay")));
    place(QStringLiteral("전화번호"), addBox(QStringLiteral("tel")));
    QLineEdit* payMonth = addBox(QStringLiteral("knro_type3"));
    payMonth->setMaximumWidth(60);
    place(QStringLiteral("지급월"), payMonth, new QLabel(QStringLiteral("1.당월 0.익월")));
    QLineEdit* addr = addBox(QStringLiteral("addr"));
    addr->setMinimumWidth(420);
    place(QStringLiteral("본사소재지"), addr);
    grid->setColumnStretch(1, 1);
    layout->addStretch(1);
    // Its edited() state feeds HasUnsavedEdits. It is reset only after a save that left no row
    // marked unsaved.
    m_edits = new EditWatch(this);
}

QLineEdit* TfmIns_Comp::addBox(const QString& field) {
    auto* edit = new QLineEdit;
    // box() looks edits up by this "DBEdit_" prefix, so the two must stay the same.
    edit->setObjectName(QStringLiteral("DBEdit_") + field);
    TagMoveOnEnter(edit);
    m_binder.bindLineEdit(edit, field);
    return edit;
}

QLineEdit* TfmIns_Comp::box(const QString& field) const {
    return findChild<QLineEdit*>(QStringLiteral("DBEdit_") + field);
}

void TfmIns_Comp::FormShow() {
    // An InputError raised while reading is shown as a message instead of propagating. Focus still
    // moves to the name box afterwards.
    RunShowingErrors([this] { ReadCompanyRow(&m_binder); });
    if (QLineEdit* name = box(QStringLiteral("comp_nm")))
        name->setFocus();
}

void TfmIns_Comp::btnPostClick() {
    SaveCompany();
}

bool TfmIns_Comp::SaveCompany() {
    // Hands text still being typed to the bound fields, so the length checks below see it.
    CommitTypedText(this);
    bool saved = false;
    RunShowingErrors([&saved] {
        DataSet& ds = AdoSets()[slot::Company];
        bool failed = false;
        // size() counts UTF-16 units, so two Hangul syllables pass and one fails. Both checks run
        // before returning, so both messages can appear.
        if (ds.Text(QStringLiteral("comp_nm")).size() < 2) {
            Messages().show(QStringLiteral("회사명은 한글2자이상되야합니다."));
            failed = true;
        }
        if (ds.Text(QStringLiteral("dae")).size() < 2) {
            Messages().show(QStringLiteral("대표자는 한글2자이상되야합니다."));
            failed = true;
        }
        if (failed)
            return;
        GlobalTable().FuncSave(slot::Company, CompanyRowSql(Session().CurrentCompCode), QStringLiteral("comp_cd"), QStringLiteral("hx_comp"), 0);
        // A statement the database refused keeps its row marked.
        saved = !TQZTable::HasUnsavedRows(ds);
    });
    // The edit watch is cleared only when the row really reached the database.
    if (saved)
        m_edits->reset();
    return saved;
}

bool TfmIns_Comp::HasUnsavedEdits() {
    CommitTypedText(this);
    // Typing since the last save counts as unsaved, and so does a row still marked in the slot.
    return m_edits->edited() || TQZTable::HasUnsavedRows(AdoSets()[slot::Company]);
}

void TfmIns_Comp::done(int result) {
    // A false answer from MayCloseWithEdits keeps the window open. SaveCompany is handed over as
    // the way to save.
    if (!MayCloseWithEdits(HasUnsavedEdits(), [this] { return SaveCompany(); }))
        return;
    TWorkDialog::done(result);
}

void TfmIns_Comp::btnCloseClick() {
    // accept() ends in done(), so 종료 also passes through the unsaved-edit question.
    accept();
}

int OpenTfmIns_Comp(QWidget* parent) {
    return ShowWorkWindow(new TfmIns_Comp(parent));
}

} // namespace nemosa
