/*
 * The employee register dialog shows a list panel and, in a scroll area, the personal, tax,
 * schedule and pay pages. These are bound through two form builders to the employee slot and the
 * employee-pay slot. FormShow opens the company and pay-item rows, reads the employee list and
 * binds both slots. After that, FollowEmployee reads the pay row of the current employee and sets
 * up the pages; each later move in the list calls FollowEmployee again unless m_following is set.
 * While m_isState is "YES", the handlers that check time, date and work-hour boxes on exit do
 * nothing. Unsaved edits are judged from EditWatch and the table's row marks before the dialog may
 * close.
 */
#include "employees/register/TfmIns_Emp.h"

#include "common/Errors.h"
#include "common/MessageService.h"
#include "common/NumberFormat.h"
#include "common/Session.h"
#include "common/WorkWindow.h"
#include "data/DataSetSlots.h"
#include "data/TQZTable.h"
#include "employees/register/EmpFormBuilder.h"
#include "employees/register/EmpListPanel.h"
#include "employees/register/EmpPayPages.h"
#include "employees/register/EmpPersonalPage.h"
#include "employees/register/EmpTaxGroup.h"

#include <QDate>
#include "employees/register/EmpRegisterData.h"
#include "employees/register/EmpRules.h"
#include "employees/register/EmpSchedulePages.h"
#include "data/SlotNumbers.h"
#include "data/StandardQueries.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace nemosa {

using namespace emp;

TfmIns_Emp::TfmIns_Emp(QWidget* parent) : TWorkDialog(parent) {
    setWindowTitle(QStringLiteral("인사등록"));
    setObjectName(QStringLiteral("TfmIns_Emp"));
    // Both builders must exist before the pages below, which take them by reference to make and
    // bind their boxes.
    m_empForm = std::make_unique<EmpFormBuilder>(this, m_empBinder);
    m_payForm = std::make_unique<EmpFormBuilder>(this, m_payBinder);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    auto* bar = new QWidget(this);
    root->addWidget(bar);
    m_list = new EmpListPanel(this);
    m_personal = new EmpPersonalPage(*m_empForm, this);
    m_schedule = new EmpSchedulePages(*m_empForm, *m_payForm, this);
    m_pay = new EmpPayPages(*m_payForm, *m_empForm, this);
    // The toolbar is built after the list panel because it places the panel's filter box on the
    // bar.
    buildToolbar(bar);

    auto* body = new QHBoxLayout;
    body->addWidget(m_list, 0);
    // The fields scroll when the screen is smaller than they need; on 1366x768 they fit.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrFields"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* fields = new QWidget(scroll);
    // Two columns: the person and the schedule on the left, the pay pages at full height on the
    // right, so that the mode switch, the totals and every slot are in sight together.
    auto* columns = new QHBoxLayout(fields);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(4);
    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    left->addWidget(m_personal);
    left->addWidget(new EmpTaxGroup(*m_empForm, fields));
    left->addWidget(m_schedule);
    left->addStretch(1);
    columns->addLayout(left, 3);
    columns->addWidget(m_pay, 2);
    scroll->setWidget(fields);
    body->addWidget(scroll, 1);
    root->addLayout(body, 1);
    // Wiring runs after every page exists, since it finds boxes and combos by field name.
    wireBoxes();
    // Enter moves on in every box; the memos keep Enter for their lines.
    for (QWidget* page : {static_cast<QWidget*>(m_personal), static_cast<QWidget*>(m_schedule),
                          static_cast<QWidget*>(m_pay)}) {
        // Only line edits and combos inside the three pages are tagged. The memo edits are
        // plain-text boxes, so they keep Enter.
        for (QLineEdit* e : page->findChildren<QLineEdit*>())
            TagMoveOnEnter(e);
        for (QComboBox* c : page->findChildren<QComboBox*>())
            TagMoveOnEnter(c);
    }
    // Return never presses a tool button.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    m_edits = new EditWatch(this, {m_list, m_list->filterBox()});
    resize(1360, 700);
}

TfmIns_Emp::~TfmIns_Emp() = default;

void TfmIns_Emp::buildToolbar(QWidget* bar) {
    auto* lay = new QHBoxLayout(bar);
    lay->setContentsMargins(0, 0, 0, 0);
    // Each toolbar button is created, named, connected to its handler and added in one call; the
    // order of calls is the order on the bar.
    const auto button = [&](const QString& caption, const QString& name, auto handler) {
        auto* b = new QPushButton(caption, bar);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, handler);
        lay->addWidget(b);
        return b;
    };
    button(QStringLiteral("추가"), QStringLiteral("btnInsert"), &TfmIns_Emp::btnInsertClick);
    button(QStringLiteral("저장"), QStringLiteral("btnPost"), &TfmIns_Emp::btnPostClick);
    button(QStringLiteral("삭제"), QStringLiteral("btnDelete"), &TfmIns_Emp::btnDeleteClick);
    m_excelButton = new QToolButton(bar);
    m_excelButton->setText(QStringLiteral("엑셀입력"));
    m_excelButton->setPopupMode(QToolButton::InstantPopup);
    auto* excel = new QMenu(m_excelButton);
    excel->addAction(QStringLiteral("엑셀자료 입력하기"), this, &TfmIns_Emp::OpenInputTemplate);
    excel->addAction(QStringLiteral("엑셀자료 읽기및저장"), this, &TfmIns_Emp::ImportMenuClick);
    m_excelButton->setMenu(excel);
    lay->addWidget(m_excelButton);
    // close reaches the overridden done, so leaving through this button also goes through the
    // unsaved-edit check.
    button(QStringLiteral("종료"), QStringLiteral("btnClose"), &TfmIns_Emp::close);
    lay->addSpacing(20);
    lay->addWidget(m_list->filterBox());
    // A filter change goes through cFilterChange, which re-applies the filter and follows the new
    // current employee.
    connect(m_list->filterBox(), &QComboBox::currentIndexChanged, this, &TfmIns_Emp::cFilterChange);
    m_printButton = new QToolButton(bar);
    m_printButton->setText(QStringLiteral("인쇄"));
    m_printButton->setPopupMode(QToolButton::InstantPopup);
    auto* print = new QMenu(m_printButton);
    for (const QString& choice : {QStringLiteral("급여체계"), QStringLiteral("근로계약서"), QStringLiteral("근로자명부")})
        print->addAction(choice, this, [this, choice] { PrintChoice(choice); });
    m_printButton->setMenu(print);
    lay->addWidget(m_printButton);
    lay->addStretch();
}

void TfmIns_Emp::wireBoxes() {
    // Moves made while the list is being read or filtered are ignored. The caller follows once
    // when it is done.
    connect(&m_list->model(), &DataSetModel::dataSetCurrentChanged, this, [this] {
        if (!m_following)
            FollowEmployee();
    });
    for (QLineEdit* b : m_schedule->timeBoxes())
        connect(b, &QLineEdit::editingFinished, this, [this, b] { TimeBoxExit(b); });
    for (const QString& d : EmpPersonalPage::DateFields())
        if (QLineEdit* e = box(d))
            connect(e, &QLineEdit::editingFinished, this, [this, e] { DateBoxExit(e); });
    if (QLineEdit* k = box(QStringLiteral("kaebun")))
        connect(k, &QLineEdit::editingFinished, this, &TfmIns_Emp::KaebunExit);
    connect(box(QStringLiteral("payment")), &QLineEdit::editingFinished, this, &TfmIns_Emp::PaymentExit);
    // Pressing Enter in the payment box jumps straight to upmu_desc.
    if (QLineEdit* p = box(QStringLiteral("payment")))
        connect(p, &QLineEdit::returnPressed, this, [this] {
            if (QLineEdit* u = box(QStringLiteral("upmu_desc")))
                u->setFocus();
        });
    // Changing the work type switches the schedule page first and then re-applies the pay-kind
    // controls for the new page.
    connect(m_empForm->comboBox(QStringLiteral("knro_type")), &QComboBox::currentTextChanged, this,
            [this](const QString& t) {
                m_schedule->showPage(t);
                ApplyPayKindControls();
            });
    connect(m_empForm->comboBox(QStringLiteral("knro_type1")), &QComboBox::currentTextChanged, this,
            &TfmIns_Emp::ApplyPayKindControls);
    connect(m_empForm->comboBox(QStringLiteral("ishyu")), &QComboBox::currentTextChanged, this,
            &TfmIns_Emp::ApplyScheduleVisibility);
    connect(m_empForm->comboBox(QStringLiteral("Is42")), &QComboBox::currentTextChanged, this,
            &TfmIns_Emp::ApplyScheduleVisibility);
    connect(box(QStringLiteral("mon_hyu_ilsu")), &QLineEdit::editingFinished, this,
            &TfmIns_Emp::ApplyScheduleVisibility);
    // In forced mode the whole schedule block is hidden.
    connect(m_pay->modeBox(), &QComboBox::currentIndexChanged, this, [this] {
        m_pay->applyMode();
        m_schedule->setHidden(m_pay->forcedMode());
    });
    connect(m_pay, &EmpPayPages::figuresEdited, this, [this] { m_pay->showTotals(paySet()); });
    connect(m_pay, &EmpPayPages::memoLeft, this, [this] { m_pay->storeMemos(empSet()); });
    connect(m_schedule, &EmpSchedulePages::breakDetailsRequested, this, &TfmIns_Emp::BreakDetailsClick);
    connect(m_schedule, &EmpSchedulePages::specialWorkRequested, this, &TfmIns_Emp::SpecialWorkClick);
    connect(m_schedule, &EmpSchedulePages::bulkEntryRequested, this, &TfmIns_Emp::BulkEntry);
}

QLineEdit* TfmIns_Emp::box(const QString& field) const { return m_empForm->lineEdit(field); }
// Both slots are looked up with at(), so they must already exist in AdoSets.
DataSet& TfmIns_Emp::empSet() const { return *AdoSets().at(slot::Emp); }
DataSet& TfmIns_Emp::paySet() const { return *AdoSets().at(slot::EmpPay); }

bool TfmIns_Emp::hasEmployee() const {
    const DataSet& e = empSet();
    // An employee counts only when the set is open, not empty and has an emp_cd field. Every
    // handler below returns early otherwise.
    return e.Active() && !e.IsEmpty() && e.FindField(QStringLiteral("emp_cd")) >= 0;
}

bool TfmIns_Emp::HasUnsavedEdits() {
    // Text still in a box is committed and the memos are stored first, so edits not yet written to
    // the row still count.
    CommitTypedText(this);
    m_pay->storeMemos(empSet());
    return m_edits->edited() || TQZTable::HasUnsavedRows(empSet());
}

void TfmIns_Emp::done(int result) {
    // When edits exist, the save callback runs btnPostClick. Closing goes on only if nothing is
    // left edited or marked afterwards.
    const bool mayClose = MayCloseWithEdits(HasUnsavedEdits(), [this] {
        btnPostClick();
        // A refused save keeps its rows marked and the window open.
        return !m_edits->edited() && !TQZTable::HasUnsavedRows(empSet());
    });
    if (mayClose)
        TWorkDialog::done(result);
}

void TfmIns_Emp::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    TWorkDialog::keyPressEvent(e);
}

void TfmIns_Emp::FormShow() {
    noteFormShown();
    const QString comp = Session().CurrentCompCode;
    TQZTable& t = GlobalTable();
    // Company and pay-item rows are opened before ShowItemNames, which reads the item captions
    // from the pay-item slot.
    t.IsOpen_Data(slot::Company, CompanyRowSql(comp));
    t.IsOpen_Data(slot::PayItem, PayItemRowSql(comp));
    ShowItemNames();
    // m_following stays true across the read, the binding, the filter and First. This keeps the
    // current-row signal from following half-bound rows; FollowEmployee runs once at the end.
    m_following = true;
    Session().SqlText = EmpListSql(comp);
    t.TableRead(Session().SqlText, QStringLiteral("hx_emp"), &m_list->model(), slot::Emp);
    m_empBinder.BindSlot(slot::Emp);
    m_payBinder.BindSlot(slot::EmpPay);
    m_list->applyFilter();
    empSet().First();
    m_following = false;
    FollowEmployee();
}

void TfmIns_Emp::ShowItemNames() {
    DataSet& items = *AdoSets().at(slot::PayItem);
    m_pay->setItemNames(&items);
    // Without an open pay-item row holding kb06, the allowance caption falls back to 임의수당.
    const bool has = items.Active() && !items.IsEmpty() && items.FindField(QStringLiteral("kb06")) >= 0;
    m_schedule->setAllowanceCaption(has ? items.Text(QStringLiteral("kb06")) : QStringLiteral("임의수당"));
}

void TfmIns_Emp::cFilterChange() {
    m_following = true;
    m_list->applyFilter();
    m_following = false;
    // The 퇴직자 filter turns the pay pages to index 2 before following.
    if (m_list->filterBox()->currentText() == QStringLiteral("퇴직자"))
        m_pay->setCurrentIndex(2);
    FollowEmployee();
}

void TfmIns_Emp::EnsurePayRow() {
    DataSet& pay = paySet();
    // Nothing is added when the pay set is closed or has no fields.
    if (!pay.Active() || pay.FieldCount() == 0)
        return;
    // An existing pay row for the employee is kept. Otherwise a row with company defaults is
    // appended and posted, so a followed employee always has a pay row to show.
    if (pay.Locate(QStringLiteral("emp_cd"), m_empcode))
        return;
    pay.Append();
    SetPayRowDefaults(pay, Session().CurrentCompCode, m_empcode);
    pay.Post();
}

void TfmIns_Emp::FollowEmployee() {
    const QString oldState = m_isState;
    // Set to "YES" so box exits fired by the refills below are ignored. Both exits restore the
    // previous state rather than a fixed value.
    m_isState = QStringLiteral("YES");
    const QString comp = Session().CurrentCompCode;
    if (!hasEmployee()) {
        m_empcode.clear();
        // Without an employee the pay slot is re-read with an empty code, and the memos and totals
        // are refreshed from what is there.
        GlobalTable().TableRead2(EmpPaySql(comp, QString()), QStringLiteral("hx_emppay"), nullptr, slot::EmpPay);
        m_pay->showMemos(empSet());
        m_pay->showTotals(paySet());
        m_isState = oldState;
        return;
    }
    m_empcode = empSet().Text(QStringLiteral("emp_cd"));
    // Edits typed on the pay page belong to the employee left; those of the employee rows stay marked.
    if (m_edits)
        m_edits->reset();
    GlobalTable().TableRead2(EmpPaySql(comp, m_empcode), QStringLiteral("hx_emppay"), nullptr, slot::EmpPay);
    EnsurePayRow();
    // isauto "NO" means forced input. Any other value, including empty, selects 자동계산.
    const bool forced = empSet().Text(QStringLiteral("isauto")) == QStringLiteral("NO");
    m_pay->modeBox()->setCurrentText(forced ? QStringLiteral("강제입력") : QStringLiteral("자동계산"));
    m_pay->applyMode();
    m_schedule->setHidden(forced);
    m_schedule->showPage(empSet().Text(QStringLiteral("knro_type")));
    ApplyPayKindControls();
    m_pay->showMemos(empSet());
    // false: following an employee never shows the minimum-wage warning.
    RefreshDisplay(false);
    m_isState = oldState;
}

void TfmIns_Emp::ApplyPayKindControls() {
    if (!hasEmployee())
        return;
    const QString kind = empSet().Text(QStringLiteral("knro_type1"));
    // The annual split choice (knro_type3) is enabled only for 연봉제.
    if (QComboBox* split = m_empForm->comboBox(QStringLiteral("knro_type3")))
        split->setEnabled(kind == QStringLiteral("연봉제"));
    m_schedule->applyPayKind(kind);
    ApplyScheduleVisibility();
}

void TfmIns_Emp::ApplyScheduleVisibility() {
    if (!hasEmployee())
        return;
    DataSet& e = empSet();
    m_schedule->applyRestDayWork(e.Text(QStringLiteral("ishyu")));
    // The holiday row shows while mon_hyu_ilsu is not 0. The Saturday row hides only for 휴무.
    m_schedule->setHolidayRowShown(e.Number(QStringLiteral("mon_hyu_ilsu")) != 0);
    m_schedule->setSaturdayShown(e.Text(QStringLiteral("Is42")) != QStringLiteral("휴무"));
}

void TfmIns_Emp::RefreshDisplay(bool afterSave) {
    if (!hasEmployee())
        return;
    DataSet& e = empSet();
    DataSet& pay = paySet();
    // knro_ya goes into all three night boxes, and the stored payment is shown again with
    // thousands separators.
    m_schedule->setNightHours(FormatFloat(QStringLiteral("#,##0.##"), e.Number(QStringLiteral("knro_ya"))));
    box(QStringLiteral("payment"))->setText(FormatFloat(QStringLiteral("#,##0.##"), e.Number(QStringLiteral("payment"))));
    const bool havePay = pay.Active() && !pay.IsEmpty();
    // Without a pay row, sikb1 and tot_time are taken as 0, so the shown hourly wage is 0.
    const double sikb1 = havePay ? pay.Number(QStringLiteral("sikb1")) : 0;
    const double wage = ComputedHourlyWage(e.Text(QStringLiteral("knro_type1")), e.Text(QStringLiteral("knro_type3")),
                                           e.Number(QStringLiteral("payment")), sikb1,
                                           havePay ? pay.Number(QStringLiteral("tot_time")) : 0);
    m_pay->showHourlyWages(wage, havePay ? pay.Number(QStringLiteral("sikb2")) : 0);
    m_pay->showTotals(pay);
    // The warning is checked only after a save with a pay row, against the minimum wage in force
    // today and kb01 as base pay.
    if (afterSave && havePay)
        if (const auto warning = MinimumWageWarning(e.Text(QStringLiteral("emp_nm")), wage,
                                                    pay.Number(QStringLiteral("kb01")),
                                                    MinimumWageInForce(QDate::currentDate())))
            Messages().show(*warning);
}

void TfmIns_Emp::TimeBoxExit(QLineEdit* b) {
    if (m_isState == QStringLiteral("YES") || !hasEmployee())
        return;
    QString message;
    // The normalised text is written back to the box and the row only where it differs, so an
    // unchanged box marks nothing.
    const QString text = TimeBoxText(b->text(), &message);
    const QString field = b->objectName();
    if (text != b->text())
        b->setText(text);
    if (empSet().Text(field) != text)
        empSet().SetValue(field, text);
    if (!message.isEmpty()) {
        // The message first: no break dialog opens for the end box that loses the focus to it.
        ShowBoxMessage(b, message);
        return;
    }
    // Only the three day-work end boxes open the break dialog on exit; the shift end boxes do not.
    if (field == QStringLiteral("td1_end"))
        BreakDetailsClick(QStringLiteral("td1_hyu"), QStringLiteral("상근제"), QStringLiteral("평일"));
    else if (field == QStringLiteral("ts1_end"))
        BreakDetailsClick(QStringLiteral("ts1_hyu"), QStringLiteral("상근제"), QStringLiteral("토요일"));
    else if (field == QStringLiteral("tu1_end"))
        BreakDetailsClick(QStringLiteral("tu1_hyu"), QStringLiteral("상근제"), QStringLiteral("휴일"));
}

void TfmIns_Emp::ShowBoxMessage(QLineEdit* b, const QString& message) {
    const QString oldState = m_isState;
    // Guarded while the message is up and focus moves back, so the exit handlers do not run again.
    // The previous state is restored afterwards.
    m_isState = QStringLiteral("YES");
    Messages().show(message);
    b->setFocus();
    b->selectAll();
    m_isState = oldState;
}

void TfmIns_Emp::DateBoxExit(QLineEdit* b) {
    if (m_isState == QStringLiteral("YES") || !hasEmployee())
        return;
    const QString field = b->objectName();
    const QString error = DateBoxError(b->text(), EmpPersonalPage::CaptionOf(field));
    if (!error.isEmpty()) {
        ShowBoxMessage(b, error);
        return;
    }
    // A retirement date typed while div_tae is not 퇴직 asks first. Yes sets div_tae to 퇴직 and turns
    // the pay pages to index 2; No keeps the date and the status.
    if (field == QStringLiteral("tae_taejik_dt") && !b->text().trimmed().isEmpty() &&
        empSet().Text(QStringLiteral("div_tae")) != QStringLiteral("퇴직")) {
        MessageRequest r;
        r.text = QStringLiteral("퇴직처리는 퇴직월 급여등록후 퇴직처리하세요  \r\n퇴직처리를 하시겠습니까? ");
        r.kind = MsgKind::Confirmation;
        r.buttons = {MsgButton::Yes, MsgButton::No};
        if (Messages().ask(r) == MsgButton::Yes) {
            m_pay->setCurrentIndex(2);
            empSet().SetValue(QStringLiteral("div_tae"), QStringLiteral("퇴직"));
        }
    }
}

void TfmIns_Emp::PaymentExit() {
    if (!hasEmployee())
        return;
    QLineEdit* b = box(QStringLiteral("payment"));
    DataSet& e = empSet();
    try {
        const double v = NumberFromBox(b->text(), EmpPersonalPage::CaptionOf(QStringLiteral("payment")));
        // The null check writes a value even when the box means 0 and the row holds null. For
        // example, an empty box over a null payment stores 0.
        if (e.Number(QStringLiteral("payment")) != v || e.Value(QStringLiteral("payment")).isNull())
            e.SetValue(QStringLiteral("payment"), v);
    } catch (const InputError& x) {
        // On bad input the stored payment is shown again, formatted, and focus returns to the box.
        Messages().show(x.text());
        b->setText(FormatFloat(QStringLiteral("#,##0.##"), e.Number(QStringLiteral("payment"))));
        b->setFocus();
    }
}

void TfmIns_Emp::KaebunExit() {
    if (m_isState == QStringLiteral("YES") || !hasEmployee())
        return;
    MessageRequest r;
    r.text = QStringLiteral("근무시간을 다른 사원과 동일하게 입력할까요?");
    r.kind = MsgKind::Confirmation;
    r.buttons = {MsgButton::Yes, MsgButton::No};
    // Yes copies the working hours; No leaves the schedule as typed.
    if (Messages().ask(r) == MsgButton::Yes)
        CopyWorkingHours();
}

// Returns a new register dialog. With a parent given, Qt's parent ownership applies.
QDialog* CreateEmployeeRegister(QWidget* parent) { return new TfmIns_Emp(parent); }

} // namespace nemosa
