/*
 * Sets up a company's pay items, bound by column name to the pay-item slot. These are item names,
 * flags for ordinary wage, insurance and base-pay deduction, hours, deduction names and tax-free
 * limits. On first show the row is read, and it is created with default names when the company has
 * none. Saving writes fixed working-time values into the company row, then saves both slots. If a
 * flag combo was picked, the user may then regenerate every employee's pay structure, with
 * progress shown in a bar.
 */
#include "company/compset/TfmIns_CompSet.h"

#include "common/AppPaths.h"
#include "common/Errors.h"
#include "common/Launcher.h"
#include "common/MessageService.h"
#include "common/Session.h"
#include "common/TfmMes.h"
#include "common/WorkWindow.h"
#include "company/compset/PayItemDefaults.h"
#include "data/DataSetSlots.h"
#include "data/SqlText.h"
#include "data/TQZTable.h"
#include "employees/slots/RegenerateAllStructures.h"
#include "data/SlotRows.h"
#include "data/SlotNumbers.h"
#include "data/StandardQueries.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace nemosa {

namespace {

// Asked after a save only while IsState is "YES", which a pick in any flag combo sets.
const QString RegenerationQuestion = QStringLiteral(
    "환경설정을 수정했습니다. 전직원에 대해 급여체계를 다시 적용할까요?\r\n"
    "아니면 개인등록에서 전직원에 대해서 한명씩 데이타를 다시 저장하세요.");

// Two digits, zero-padded: 5 becomes "05", 12 stays "12".
QString Two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QString PayItemSql() { return PayItemRowSql(Session().CurrentCompCode); }

QString CompSql() { return CompanyRowSql(Session().CurrentCompCode); }

QLabel* Caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The object name is the column, which the callers also pass to the binder as the field. A
// non-editable box is both read-only and disabled.
QLineEdit* NameEdit(const QString& column, bool editable, bool highlighted, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(column);
    edit->setReadOnly(!editable);
    edit->setEnabled(editable);
    edit->setMinimumWidth(130);
    if (highlighted)
        edit->setStyleSheet(QStringLiteral("QLineEdit { background: #fff8c0; }"));
    return edit;
}

// Waits while painting goes on; the user's clicks and keys stay queued until the run is over.
void WaitPainting(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        // Each pass handles pending events for up to 20 ms, then sleeps 10 ms, so the wait can run
        // slightly past ms.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        QThread::msleep(10);
    }
}

} // namespace

// Maps a screen row to its kb number. Rows 1 to 8 use the fixed order, so row 2 gives 8 and row 8
// gives 5. Rows 9 to 16 keep their own number. Row must be at least 1, since fixed is indexed by
// row - 1.
int TfmIns_CompSet::AllowanceSlotOfRow(int row) {
    static const int fixed[8] = {1, 8, 2, 3, 4, 6, 7, 5};
    return row <= 8 ? fixed[row - 1] : row;
}

TfmIns_CompSet::TfmIns_CompSet(QWidget* parent) : TWorkDialog(parent) {
    setObjectName(QStringLiteral("fmIns_CompSet"));
    setWindowTitle(QStringLiteral("회사급여설정"));
    buildControls();
    m_edits = new EditWatch(this);
}

TfmIns_CompSet::~TfmIns_CompSet() = default;

void TfmIns_CompSet::buildControls() {
    auto* menuBar = new QMenuBar(this);
    QMenu* menu = menuBar->addMenu(QStringLiteral("메뉴"));
    QAction* printer = menu->addAction(QStringLiteral("프린터(&P)"));
    printer->setObjectName(QStringLiteral("mnuPrinter"));
    connect(printer, &QAction::triggered, this, &TfmIns_CompSet::mnuPrinterClick);
    QAction* quit = menu->addAction(QStringLiteral("종료"));
    quit->setObjectName(QStringLiteral("mnuClose"));
    connect(quit, &QAction::triggered, this, &TfmIns_CompSet::btnCloseClick);

    auto* buttons = new QHBoxLayout;
    // Buttons are not autoDefault, so Enter moving between boxes never presses 저장 or 종료.
    auto addButton = [this, buttons](const char* name, const QString& caption, void (TfmIns_CompSet::*handler)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, handler);
        buttons->addWidget(b);
    };
    addButton("btnPost", QStringLiteral("저장"), &TfmIns_CompSet::btnPostClick);
    addButton("btnClose", QStringLiteral("종료"), &TfmIns_CompSet::btnCloseClick);
    buttons->addStretch();
    // Added after the stretch, so the two document buttons sit at the right end of the row.
    addButton("btnDoc", QStringLiteral("통상임금의정의(doc)"), &TfmIns_CompSet::btnDocClick);
    addButton("btnHwp", QStringLiteral("통상임금의정의(hwp)"), &TfmIns_CompSet::btnHwpClick);

    auto* grid = new QGridLayout;
    const QStringList headers{QStringLiteral("[No]"),
                              QStringLiteral("지급항목"),
                              QStringLiteral("통상임금여부"),
                              QStringLiteral("보험료부과\n대상여부"),
                              QStringLiteral("기본급여에서\n차감여부"),
                              QStringLiteral("지급시간"),
                              QStringLiteral("공제항목"),
                              QStringLiteral("비과세"),
                              QStringLiteral("비과세\n월한도")};
    for (int c = 0; c < headers.size(); ++c)
        grid->addWidget(Caption(headers[c], this), 0, c + 1);

    // The three side captions in column 0 span rows 1 to 5, 6 to 8 and 9 to 16.
    const struct {
        int first, last;
        QString caption;
    } groups[] = {{1, 5, QStringLiteral("고정\n급여\n항목")},
                  {6, 8, QStringLiteral("임의변동\n급여항목\n입력란")},
                  {9, 16, QStringLiteral("기타\n임의\n항목\n입력란")}};
    for (const auto& g : groups)
        grid->addWidget(Caption(g.caption, this), g.first, 0, g.last - g.first + 1, 1);

    // Each flag combo starts with no selection (index -1) until the binder fills it. Only a user
    // pick emits activated, so values set by code never call cFlagChange.
    auto flagBox = [this](const QString& column) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(column);
        combo->addItems({QStringLiteral("YES"), QStringLiteral("NO")});
        combo->setCurrentIndex(-1);
        m_binder.bindComboBox(combo, column);
        connect(combo, &QComboBox::activated, this, &TfmIns_CompSet::cFlagChange);
        return combo;
    };

    for (int row = 1; row <= 16; ++row) {
        // For example, row 2 gives "08", so its controls are kb08, kbt08 and, if present, the flag
        // and limit columns ending in 08.
        const QString kb = Two(AllowanceSlotOfRow(row));
        grid->addWidget(Caption(Two(row), this), row, 1);

        // Names in rows 1 to 5 are read-only, rows 6 to 8 are editable and highlighted, and rows 9
        // to 16 are editable.
        QLineEdit* name = NameEdit(QStringLiteral("kb") + kb, row > 5, row >= 6 && row <= 8, this);
        m_binder.bindLineEdit(name, name->objectName());
        grid->addWidget(name, row, 2);

        // Only rows 9 to 16 get the flag combos and a tax-free limit. The base-pay deduction flag
        // appears only in rows 9 to 14.
        if (row >= 9) {
            grid->addWidget(flagBox(QStringLiteral("iskb") + kb), row, 3);
            grid->addWidget(flagBox(QStringLiteral("isBo") + kb), row, 4);
            if (row <= 14)
                grid->addWidget(flagBox(QStringLiteral("IsCh") + kb), row, 5);
            // Non-taxable part of the item, left out of the withholding look-up (meals: 200,000 a month).
            grid->addWidget(flagBox(QStringLiteral("taxfree") + kb), row, 8);
            auto* limit = new QLineEdit(this);
            limit->setObjectName(QStringLiteral("taxlim") + kb);
            limit->setMaximumWidth(90);
            m_binder.bindLineEdit(limit, limit->objectName());
            grid->addWidget(limit, row, 9);
        }

        auto* hours = new QLineEdit(this);
        hours->setObjectName(QStringLiteral("kbt") + kb);
        hours->setMaximumWidth(80);
        m_binder.bindLineEdit(hours, hours->objectName());
        grid->addWidget(hours, row, 6);

        // Deduction names use the row number itself, not the mapped slot. Rows 1 to 6, which hold
        // the kong01 to kong06 defaults, are read-only.
        QLineEdit* deduction = NameEdit(QStringLiteral("kong") + Two(row), row > 6, false, this);
        m_binder.bindLineEdit(deduction, deduction->objectName());
        grid->addWidget(deduction, row, 7);
    }

    auto* note = new QLabel(QStringLiteral("항목명은 3자이상 입력하여야 나옵니다"), this);
    note->setObjectName(QStringLiteral("lblNote"));
    note->setStyleSheet(QStringLiteral("QLabel { color: red; }"));

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("pbRegenerate"));
    m_progress->setFormat(QStringLiteral("%v / %m"));
    m_progress->setVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(buttons);
    layout->addLayout(grid);
    layout->addWidget(note);
    layout->addWidget(m_progress);

    // Enter moves to the next box; Esc closes (QDialog).
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        TagMoveOnEnter(edit);
    // For an editable combo, TagMoveOnEnter also tags its inner line edit.
    for (QComboBox* combo : findChildren<QComboBox*>())
        TagMoveOnEnter(combo);
}

void TfmIns_CompSet::FormShow() {
    noteFormShown();
    TQZTable& table = GlobalTable();
    // Reads the company's pay-item row into its slot and binds the boxes to it.
    table.TableRead(PayItemSql(), QStringLiteral("hx_payitem"), &m_binder, slot::PayItemSettings);
    DataSet& items = *AdoSets().at(slot::PayItemSettings);
    // A company with no pay-item row yet gets one at once, holding its code and the default names,
    // and it is saved straight away.
    if (items.Active() && items.IsEmpty()) {
        try {
            items.Append();
            items.SetValue(QStringLiteral("comp_cd"), Session().CurrentCompCode);
            for (const auto& [column, name] : DefaultPayItemNames())
                items.SetValue(column, name);
            items.Post();
            table.FuncSave(slot::PayItemSettings, PayItemSql(), QStringLiteral("comp_cd"), QStringLiteral("hx_payitem"), 0);
            // Stored: a later save sends it as a change, not as a second insert.
            MarkCurrentRowStored(items);
        } catch (const InputError& e) {
            // If the default row cannot be created, the message is shown and the window stays
            // open.
            Messages().show(e.text());
        }
    }
    // Set last, so reading or creating the row never counts as a flag change. Only a later pick in
    // a combo does.
    IsState = QStringLiteral("NO");
}

void TfmIns_CompSet::cFlagChange() { IsState = QStringLiteral("YES"); }

void TfmIns_CompSet::btnPostClick() {
    // The window closes only after a successful save. accept() still passes through done(), where
    // the unsaved-edit check runs again.
    if (SaveSettings())
        accept();
}

bool TfmIns_CompSet::HasUnsavedEdits() {
    CommitTypedText(this);
    // Typing since the last save counts as unsaved, and so does a pay-item row still marked in its
    // slot.
    return m_edits->edited() || TQZTable::HasUnsavedRows(*AdoSets().at(slot::PayItemSettings));
}

void TfmIns_CompSet::done(int result) {
    // A false answer from MayCloseWithEdits keeps the window open. SaveSettings is handed over as
    // the way to save.
    if (!MayCloseWithEdits(HasUnsavedEdits(), [this] { return SaveSettings(); }))
        return;
    TWorkDialog::done(result);
}

bool TfmIns_CompSet::SaveSettings() {
    // A name still being typed counts: hand it to its field before the rows are posted.
    if (auto* editing = qobject_cast<QLineEdit*>(focusWidget()))
        emit editing->editingFinished();
    // Then every modified, writable box is written to its field, not only the focused one.
    CommitTypedText(this);
    TQZTable& table = GlobalTable();
    try {
        // The company row is normally open since the login. The slot may hold every company (after
        // a sign-up): the settings go to the session's company only, reopened when it is not there.
        if (!AdoSets().at(slot::Company)->Active() ||
            !AdoSets().at(slot::Company)->Locate(QStringLiteral("comp_cd"), Session().CurrentCompCode))
            table.IsOpen_Data(slot::Company, CompSql());
        DataSet& comp = *AdoSets().at(slot::Company);
        // If the company slot is empty even after reopening, the save stops with a message and
        // nothing is written.
        if (comp.IsEmpty())
            throw InputError(QStringLiteral("회사 자료가 없습니다."));
        // Is40, Is41 and Is44 are overwritten with fixed values on every save. is411 is set to "1"
        // only when empty, so a stored value is kept.
        comp.Edit();
        comp.SetValue(QStringLiteral("Is40"), QStringLiteral("40시간"));
        comp.SetValue(QStringLiteral("Is41"), QStringLiteral("무급휴무"));
        comp.SetValue(QStringLiteral("Is44"), QStringLiteral("1.5"));
        if (comp.Text(QStringLiteral("is411")).isEmpty())
            comp.SetValue(QStringLiteral("is411"), QStringLiteral("1"));
        comp.Post();

        DataSet& items = *AdoSets().at(slot::PayItemSettings);
        // Brings the pay-item slot back to browsing before either row is saved.
        items.CheckBrowseMode();

        // The company row is saved first, then the pay items. Only the pay-item slot is checked
        // for rows left marked.
        table.FuncSave(slot::Company, CompSql(), QStringLiteral("comp_cd"), QStringLiteral("hx_comp"), 0);
        table.FuncSave(slot::PayItemSettings, PayItemSql(), QStringLiteral("comp_cd"), QStringLiteral("hx_payitem"), 0);
        // A statement the database refused keeps its row marked: the window stays open with the edits.
        if (TQZTable::HasUnsavedRows(items))
            return false;
    } catch (const InputError& e) {
        Messages().show(e.text());
        return false;
    }
    // Reached only when both saves ran and no pay-item row was left marked.
    m_edits->reset();

    // The regeneration question comes after the save and does not change its result: answering No
    // still returns true.
    if (IsState == QStringLiteral("YES")) {
        MessageRequest question;
        question.text = RegenerationQuestion;
        question.kind = MsgKind::Confirmation;
        question.buttons = {MsgButton::Yes, MsgButton::No};
        if (Messages().ask(question) == MsgButton::Yes)
            RegenerateAllStructures();
    }
    return true;
}

void TfmIns_CompSet::RegenerateAllStructures() {
    RegenerationOptions options;
    options.waitMs = RegenerationWaitSetting();
    options.hooks.showBusy = [](const QString& text) { ShowBusyMessage(text); };
    options.hooks.hideBusy = [] { HideBusyMessage(); };
    // Each employee report sets the bar to index of count and shows it. For example, index 3 of 40
    // displays "3 / 40" through the "%v / %m" format.
    options.hooks.employee = [this](const QString&, int index, int count) {
        m_progress->setRange(0, count);
        m_progress->setValue(index);
        m_progress->setVisible(true);
    };
    // The waits between employees keep painting going while user input stays queued.
    options.hooks.wait = [](int ms) { WaitPainting(ms); };
    const RegenerationSummary summary = nemosa::RegenerateAllStructures(Session().CurrentCompCode, options);
    // The busy message is hidden here as well, whatever the hooks did, before the result is
    // reported.
    HideBusyMessage();
    showRegenerationResult(summary);
}

void TfmIns_CompSet::showRegenerationResult(const RegenerationSummary& summary) {
    // Nothing is shown when the run succeeded.
    if (summary.ok)
        return;
    QString text = summary.error;
    // With a name or a code, the message reads name(code) : error. If only one of them is present,
    // the parentheses still appear.
    if (!summary.failedEmpName.isEmpty() || !summary.failedEmpCode.isEmpty())
        text = summary.failedEmpName + u'(' + summary.failedEmpCode + QStringLiteral(") : ") + text;
    Messages().show(text);
}

// reject() also passes through done(), so unsaved edits are asked about here too.
void TfmIns_CompSet::btnCloseClick() { reject(); }

void TfmIns_CompSet::openDocument(const QString& fileName) {
    // Looks in the Doc folder under the install root. A missing file gives a message naming the
    // full path.
    const QString path = QDir(AppPaths::InstallRoot()).filePath(QStringLiteral("Doc/") + fileName);
    if (!QFileInfo::exists(path)) {
        Messages().show(path + QStringLiteral(" 파일이 없습니다."));
        return;
    }
    ProgramLauncher().openDocument(path);
}

void TfmIns_CompSet::btnDocClick() { openDocument(OrdinaryWageDocument()); }

void TfmIns_CompSet::btnHwpClick() { openDocument(OrdinaryWageTextDocument()); }

// Only sets the session's ReportCompName to "상호출력". Nothing is printed here.
void TfmIns_CompSet::mnuPrinterClick() { Session().ReportCompName = QStringLiteral("상호출력"); }

} // namespace nemosa
