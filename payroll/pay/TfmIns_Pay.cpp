/*
 * Implements the pay entry window for one employee's pay row of a chosen year, month and kind.
 * loadMonth fills m_data with the month's employees and pay item names and picks the calculators;
 * choosing a list row sets m_currentEmpCode, and proc_open reads that employee's stored row from
 * the PayRow data set into m_row. showRow and showTotals copy m_row into the edits and labels.
 * Edits write back into m_row through eA01Change, which recomputes the totals at once. Saving
 * writes m_row into the data set and stores it under the row's own key fields. Generation runs for
 * one employee into m_row or for the whole month through GeneratePayMonth. m_loadingFlag keeps
 * list changes from loading rows while FormShow refills the list.
 */
#include "payroll/pay/TfmIns_Pay.h"

#include "common/Errors.h"
#include "common/MessageService.h"
#include "common/NumberFormat.h"
#include "common/Session.h"
#include "common/TfmMes.h"
#include "data/DataSetSlots.h"
#include "data/Requests.h"
#include "data/SqlText.h"
#include "data/TQZTable.h"
#include "payroll/engine/PayRowAccess.h"
#include "payroll/slots/PaySlots.h"
#include "data/SlotNumbers.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace nemosa {

using namespace nemosa::pay;

namespace {

const QString kEmployedOnly = QStringLiteral("인사코드및 자료를 입력한후에 저장합니다.");

// Each numeric edit is named "e_" plus its column, e.g. "e_kb01", and is right-aligned; the code
// and name edits are turned left-aligned again by buildLines.
QLineEdit* NumberEdit(const QString& column) {
    auto* e = new QLineEdit;
    e->setObjectName(QStringLiteral("e_") + column);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(110);
    TagMoveOnEnter(e);
    return e;
}

// Any answer but Yes, including closing the box, counts as No.
bool AskYes(const QString& text) {
    MessageRequest r;
    r.text = text;
    r.kind = MsgKind::Confirmation;
    r.buttons = {MsgButton::Yes, MsgButton::No};
    return Messages().ask(r) == MsgButton::Yes;
}

} // namespace

TfmIns_Pay::TfmIns_Pay(QWidget* parent) : TWorkDialog(parent) {
    setObjectName(QStringLiteral("fmIns_Pay"));
    setWindowTitle(QStringLiteral("급여등록"));
    auto* layout = new QVBoxLayout(this);
    const ToolButtons tools = AddToolButtons(layout);
    tools.add->hide(); // a blank row is appended by choosing an employee
    connect(tools.add, &QPushButton::clicked, this, &TfmIns_Pay::btnInsertClick);
    connect(tools.post, &QPushButton::clicked, this, [this] { RunShowingErrors([this] { btnPostClick(); }); });
    connect(tools.del, &QPushButton::clicked, this, [this] { RunShowingErrors([this] { btnDeleteClick(); }); });
    connect(tools.close, &QPushButton::clicked, this, &TfmIns_Pay::btnCloseClick);

    auto* top = new QHBoxLayout;
    m_year = new QComboBox;
    m_year->setObjectName(QStringLiteral("eYear"));
    m_year->setEditable(true);
    const int thisYear = QDate::currentDate().year();
    // The years run from 2024 to one past the current year, but never stop before 2025; e.g. in
    // 2027 the list is 2024–2028. The box is editable, so other years can be typed, and key()
    // trims the text.
    for (int y = 2024; y <= std::max(2025, thisYear + 1); ++y)
        m_year->addItem(QString::number(y));
    m_month = new QComboBox;
    m_month->setObjectName(QStringLiteral("eMonth"));
    for (int m = 1; m <= 12; ++m)
        m_month->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    m_div = new QComboBox;
    m_div->setObjectName(QStringLiteral("eDiv"));
    m_div->addItems({QStringLiteral("급여"), QStringLiteral("상여"), QStringLiteral("기타")});
    m_insu = new QComboBox;
    m_insu->setObjectName(QStringLiteral("cInsu"));
    m_insu->addItems({QStringLiteral("자동계산"), QStringLiteral("직접입력")});
    m_insu->setCurrentIndex(1);
    for (QComboBox* box : {m_year, m_month, m_div, m_insu})
        TagMoveOnEnter(box);
    m_create = new QPushButton(QStringLiteral("급여생성"));
    m_create->setObjectName(QStringLiteral("btnCreate"));
    // Without this the button could act as the dialog's default and be pressed by Enter while
    // editing figures.
    m_create->setAutoDefault(false);
    m_createMenu = new QMenu(this);
    QAction* one = m_createMenu->addAction(QStringLiteral("개별생성"));
    one->setObjectName(QStringLiteral("N6"));
    QAction* all = m_createMenu->addAction(QStringLiteral("전체생성"));
    all->setObjectName(QStringLiteral("N5"));
    connect(one, &QAction::triggered, this, [this] { RunShowingErrors([this] { N6Click(); }); });
    connect(all, &QAction::triggered, this, [this] { RunShowingErrors([this] { N5Click(); }); });
    connect(m_create, &QPushButton::clicked, this, &TfmIns_Pay::btnCreateClick);
    top->addWidget(new QLabel(QStringLiteral("년도")));
    top->addWidget(m_year);
    top->addWidget(new QLabel(QStringLiteral("월")));
    top->addWidget(m_month);
    top->addWidget(new QLabel(QStringLiteral("구분")));
    top->addWidget(m_div);
    top->addWidget(new QLabel(QStringLiteral("4대보험")));
    top->addWidget(m_insu);
    top->addWidget(m_create);
    top->addStretch(1);
    layout->addLayout(top);

    auto* body = new QHBoxLayout;
    layout->addLayout(body, 1);
    m_list = new QTableWidget(0, 2);
    m_list->setObjectName(QStringLiteral("GRDEmp"));
    m_list->setHorizontalHeaderLabels({QStringLiteral("코드"), QStringLiteral("성명")});
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->verticalHeader()->hide();
    m_list->setMaximumWidth(220);
    connect(m_list, &QTableWidget::cellClicked, this,
            [this](int row, int) { RunShowingErrors([this, row] { GRDEmpCellClick(row); }); });
    // Only a real move to another row, with the list focused and FormShow finished, loads an
    // employee; rows filled in by code do not.
    connect(m_list, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (m_loadingFlag == 0 && row >= 0 && row != previous && m_list->hasFocus())
            RunShowingErrors([this, row] { GRDEmpCellClick(row); });
    });
    body->addWidget(m_list);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    auto* host = new QWidget;
    buildLines(host);
    scroll->setWidget(host);
    body->addWidget(scroll, 1);
    resize(1300, 700);
}

void TfmIns_Pay::buildLines(QWidget* host) {
    auto* grid = new QVBoxLayout(host);
    auto* head = new QGridLayout;
    // The first two heads, code and name, are read-only and have no change handler; the other
    // three feed eA01Change like the slot edits.
    const QList<QPair<QString, QString>> heads = {
        {QStringLiteral("emp_cd"), QStringLiteral("코드 *")},
        {QStringLiteral("emp_nm"), QStringLiteral("성명 *")},
        {QStringLiteral("sikb"), QStringLiteral("기본시급")},
        {QStringLiteral("knmu_ilsu"), QStringLiteral("근무일수")},
        {QStringLiteral("wolkb"), QStringLiteral("책정임금")}};
    for (int i = 0; i < heads.size(); ++i) {
        auto* e = NumberEdit(heads[i].first);
        if (i < 2) {
            e->setReadOnly(true);
            e->setAlignment(Qt::AlignLeft);
        }
        m_edits.insert(heads[i].first, e);
        head->addWidget(new QLabel(heads[i].second), 0, 2 * i);
        head->addWidget(e, 0, 2 * i + 1);
        if (i >= 2)
            connect(e, &QLineEdit::textEdited, this, [this, c = heads[i].first](const QString& t) { eA01Change(c, t); });
    }
    grid->addLayout(head);

    auto* columns = new QHBoxLayout;
    auto* allowances = new QGroupBox(QStringLiteral("지급항목"));
    auto* deductions = new QGroupBox(QStringLiteral("공제항목"));
    auto* ag = new QGridLayout(allowances);
    auto* dg = new QGridLayout(deductions);
    ag->setVerticalSpacing(2);
    dg->setVerticalSpacing(2);
    // Sixteen allowance and sixteen deduction slots are built; each allowance line also carries a
    // narrow kba edit. Slots 1–8 go down the first grid column and 9–16 down the second, e.g. slot
    // 11 lands at row 2, column 1.
    for (int i = 1; i <= 16; ++i) {
        for (const QString& prefix : {QStringLiteral("kb"), QStringLiteral("kong")}) {
            const QString slot = Slot(prefix, i);
            auto* lineWidget = new QWidget;
            lineWidget->setObjectName(QStringLiteral("line_") + slot);
            auto* l = new QHBoxLayout(lineWidget);
            l->setContentsMargins(0, 0, 0, 0);
            auto* caption = new QLabel(slot);
            caption->setMinimumWidth(90);
            l->addWidget(caption);
            QStringList columnsOfLine{slot};
            if (prefix == QStringLiteral("kb"))
                columnsOfLine << Slot(QStringLiteral("kba"), i);
            for (const QString& c : columnsOfLine) {
                auto* e = NumberEdit(c);
                if (c.startsWith(QStringLiteral("kba")))
                    e->setMaximumWidth(60);
                m_edits.insert(c, e);
                connect(e, &QLineEdit::textEdited, this, [this, c](const QString& t) { eA01Change(c, t); });
                l->addWidget(e);
            }
            // Lines and captions are kept by slot so FormShow can rename and hide them once the
            // pay item names are loaded.
            m_lines.insert(slot, lineWidget);
            m_captions.insert(slot, caption);
            (prefix == QStringLiteral("kb") ? ag : dg)->addWidget(lineWidget, (i - 1) % 8, (i - 1) / 8);
        }
    }
    columns->addWidget(allowances, 3);
    columns->addWidget(deductions, 2);
    grid->addLayout(columns);

    auto* foot = new QGridLayout;
    const QList<QPair<QString, QString>> totals = {{QStringLiteral("kbhap"), QStringLiteral("급여계")},
                                                   {QStringLiteral("konghap"), QStringLiteral("공제계")},
                                                   {QStringLiteral("silpay"), QStringLiteral("실급여")}};
    for (int i = 0; i < totals.size(); ++i) {
        auto* v = new QLabel;
        v->setObjectName(QStringLiteral("l_") + totals[i].first);
        v->setMinimumWidth(110);
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_totals.insert(totals[i].first, v);
        foot->addWidget(new QLabel(totals[i].second), 0, 2 * i);
        foot->addWidget(v, 0, 2 * i + 1);
    }
    // The seven attendance labels sit four to a row under the totals; e.g. i = 5 goes to row 2,
    // columns 0 and 1.
    for (int i = 1; i <= 7; ++i) {
        const QString c = QStringLiteral("ki_time%1").arg(i);
        auto* v = new QLabel;
        v->setObjectName(QStringLiteral("l_") + c);
        m_totals.insert(c, v);
        foot->addWidget(new QLabel(QStringLiteral("근태%1").arg(i)), 1 + (i - 1) / 4, 2 * ((i - 1) % 4));
        foot->addWidget(v, 1 + (i - 1) / 4, 2 * ((i - 1) % 4) + 1);
    }
    grid->addLayout(foot);
    grid->addStretch(1);
}

// The company comes from the session and the other three parts from the boxes' shown text, so the
// key follows whatever is in the boxes now, not the month last loaded.
PayMonthKey TfmIns_Pay::key() const {
    return PayMonthKey{Session().CurrentCompCode, m_year->currentText().trimmed(), m_month->currentText(),
                       m_div->currentText()};
}

// A linear search over the loaded employees; the pointer refers into m_data and is only good until
// loadMonth replaces it, so callers use it at once.
const QVariantMap* TfmIns_Pay::employee(const QString& empCd) const {
    for (const QVariantMap& e : m_data.employees)
        if (e.value(QStringLiteral("emp_cd")).toString() == empCd)
            return &e;
    return nullptr;
}

void TfmIns_Pay::FormShow() {
    // The flag stays 1 until the list is rebuilt, so filling the list cannot trigger a row load.
    m_loadingFlag = 1;
    if (!Session().WorkYear.isEmpty())
        m_year->setCurrentText(Session().WorkYear);
    if (!Session().WorkMonth.isEmpty())
        m_month->setCurrentText(Session().WorkMonth);
    // The month must be loaded first, because the captions and the list below are taken from
    // m_data.
    RunShowingErrors([this] { loadMonth(); });

    for (int i = 1; i <= 16; ++i) {
        for (const QString& prefix : {QStringLiteral("kb"), QStringLiteral("kong")}) {
            const QString slot = Slot(prefix, i);
            // A slot's caption is the pay item name stored under the slot's column.
            const QString name = Text(m_data.payitem, slot).trimmed();
            m_captions[slot]->setText(name);
            // Unused slots carry no name (or a placeholder of one or two characters).
            m_lines[slot]->setVisible(name.size() >= 3);
        }
    }
    m_list->setRowCount(0);
    for (const QVariantMap& e : m_data.employees) {
        const int r = m_list->rowCount();
        m_list->insertRow(r);
        m_list->setItem(r, 0, new QTableWidgetItem(Text(e, QStringLiteral("emp_cd"))));
        m_list->setItem(r, 1, new QTableWidgetItem(Text(e, QStringLiteral("emp_nm"))));
    }
    m_loadingFlag = 0;
    // At the start m_row is empty, so showRow leaves every edit blank and disabled until an
    // employee is chosen.
    showRow();
}

void TfmIns_Pay::proc_open(const QString& aemp) {
    // The PayRow slot is reopened with the query for the current key and this employee. m_row
    // becomes the first record, which is empty when the employee has no stored row.
    GlobalTable().IsOpen_Data(slot::PayRow, PayRowSql(key(), aemp));
    DataSet& ds = *AdoSets().at(slot::PayRow);
    ds.First();
    m_row = CurrentRowOf(ds);
    showRow();
}

void TfmIns_Pay::GRDEmpCellClick(int row) {
    if (row < 0 || row >= m_list->rowCount())
        return;
    m_currentEmpCode = m_list->item(row, 0)->text();
    // The month is reloaded first so the row and any generation use the absences, attendance sums
    // and calculators of the month shown in the boxes.
    reloadMonthIfChanged();
    proc_open(m_currentEmpCode);
    if (!m_row.isEmpty())
        return;
    // With no stored row a blank row is set up first; if generation is declined, that blank row
    // stays for entry by hand.
    btnInsertClick();
    if (AskYes(QStringLiteral("자료가 없습니다. 개별생성을 할까요?")))
        N6Click();
}

void TfmIns_Pay::reloadMonthIfChanged() {
    // The absences and attendance sums belong to the month in the boxes.
    if (m_dataMonth != key().month())
        loadMonth();
}

void TfmIns_Pay::loadMonth() {
    m_data = LoadPayMonth(key());
    m_dataMonth = key().month();
    // Calculators given through setCalculators are kept across month changes.
    if (m_fixedCalculators)
        return;
    // The dated statutory figures of the month; without them the window's own rates apply.
    m_dated.reset();
    m_calculators = {};
    // Building the month's calculators throws InputError when the month has no dated figures; the
    // error is swallowed and m_calculators stays empty, having been cleared first so no figures of
    // an earlier month remain.
    try {
        m_dated = std::make_unique<MonthCalculators>(key().month());
        m_calculators = m_dated->calculators();
    } catch (const InputError&) {
    }
}

void TfmIns_Pay::btnInsertClick() {
    const PayMonthKey k = key();
    const int listRow = m_list->currentRow();
    // The blank row holds only the key fields, code and name; the name comes from the list's
    // current row and stays empty when nothing is selected.
    m_row.clear();
    Set(m_row, QStringLiteral("comp_cd"), k.comp);
    Set(m_row, QStringLiteral("ye"), k.ye);
    Set(m_row, QStringLiteral("mon"), k.mon);
    Set(m_row, QStringLiteral("div"), k.div);
    Set(m_row, QStringLiteral("emp_cd"), m_currentEmpCode);
    Set(m_row, QStringLiteral("emp_nm"), listRow >= 0 ? m_list->item(listRow, 1)->text() : QString());
    showRow();
}

void TfmIns_Pay::btnCreateClick() {
    // Opens the generation menu just below the button's left corner.
    m_createMenu->popup(m_create->mapToGlobal(QPoint(0, m_create->height())));
}

void TfmIns_Pay::N6Click() {
    reloadMonthIfChanged();
    const QVariantMap* emp = employee(m_currentEmpCode);
    // Null when no employee was chosen or the code is not among the loaded employees.
    if (!emp) {
        Messages().show(QStringLiteral("인사코드를 입력한후에 생성합니다."));
        return;
    }
    ShowBusyMessage(QStringLiteral("데이타 생성중..") + Text(*emp, QStringLiteral("emp_nm")));
    // Any exception hides the busy message and is thrown on, so the message cannot stay up after a
    // failed generation.
    try {
        PayInput in = m_data.inputFor(*emp, key(), InsuranceModeFromText(m_insu->currentText()), m_row);
        in.calculators = m_calculators;
        const PayOutcome out = GeneratePayRow(in);
        // Only a generated outcome replaces the row; any other status leaves the row as it was,
        // with no message.
        if (out.status == PayStatus::Generated)
            m_row = out.row;
    } catch (...) {
        HideBusyMessage();
        throw;
    }
    HideBusyMessage();
    showRow();
}

void TfmIns_Pay::N5Click() {
    if (!AskYes(QStringLiteral("해당월에  전직원 급여전체를  삭제하고 재생성 합니다. 계속 진행할까요?")))
        return;
    QProgressDialog progress(this);
    progress.setWindowTitle(QStringLiteral("급여 전체생성"));
    progress.setCancelButtonText(QStringLiteral("취소"));
    // The dialog only appears if the run lasts longer than 500 ms.
    progress.setMinimumDuration(500);
    PayMonthOptions options;
    options.mode = InsuranceModeFromText(m_insu->currentText());
    // Without fixed calculators the options carry none, and GeneratePayMonth loads the dated
    // figures of the month itself.
    if (m_fixedCalculators)
        options.calculators = m_calculators;
    // The value is the count of employees already done, e.g. 2 while the third of ten is being
    // made. Returning false after a cancel makes GeneratePayMonth stop before anything is saved.
    options.progress = [&progress](const QString& name, int index, int count) {
        progress.setMaximum(count);
        progress.setValue(index - 1);
        progress.setLabelText(QStringLiteral("데이타 저장중.. %1 (%2/%3)").arg(name).arg(index).arg(count));
        return !progress.wasCanceled();
    };
    const PayMonthSummary s = GeneratePayMonth(key(), options);
    progress.reset();
    if (s.cancelled) {
        Messages().show(s.error);
    } else if (!s.ok) {
        Messages().show(QStringLiteral("전체생성에 실패했습니다. 저장된 급여는 바뀌지 않았습니다.\n") + s.error);
    } else {
        QString text = QStringLiteral("완료!!");
        for (const SkippedEmployee& k : s.skipped)
            text += QStringLiteral("\n건너뜀 %1(%2): %3").arg(k.empNm, k.empCd, k.reason);
        Messages().show(text);
    }
    // The current employee's row is reopened so the regenerated figures are shown.
    if (!m_currentEmpCode.isEmpty())
        proc_open(m_currentEmpCode);
}

void TfmIns_Pay::eA01Change(const QString& column, const QString& text) {
    // Edits are ignored while there is no row; unparsable text is stored as 0, e.g. "abc" gives 0.
    if (m_showing || m_row.isEmpty())
        return;
    bool ok = false;
    const double v = ParseNumberText(text, &ok);
    Set(m_row, column, ok ? v : 0.0);
    const QVariantMap* emp = employee(Text(m_row, QStringLiteral("emp_cd")));
    // Totals are recomputed against the employee's record, or an empty map when the row's employee
    // is not loaded.
    proc_payhap(m_row, emp ? *emp : QVariantMap());
    showTotals();
}

// The row is written into the PayRow slot, opening it first if needed. Each field is filled from
// m_row by its lower-cased name, and state_chk is left alone. A numeric field missing from m_row
// becomes 0, and a missing text field keeps its value.
void TfmIns_Pay::writeRowToSlot() {
    DataSet& ds = *AdoSets().at(slot::PayRow);
    if (!ds.Active())
        GlobalTable().IsOpen_Data(slot::PayRow, PayRowSql(key(), Text(m_row, QStringLiteral("emp_cd"))));
    if (!ds.Locate(QStringLiteral("emp_cd"), Text(m_row, QStringLiteral("emp_cd"))))
        ds.Append();
    else
        ds.Edit();
    for (const FieldDef& f : ds.Fields()) {
        const QString n = f.name.toLower();
        if (n == QStringLiteral("state_chk"))
            continue;
        const QVariant v = m_row.value(n);
        if (v.isValid())
            ds.SetValue(f.name, v);
        else if (f.type != FieldType::Text)
            ds.SetValue(f.name, 0);
    }
    ds.Post();
}

void TfmIns_Pay::btnPostClick() {
    const QString empCd = edit(QStringLiteral("emp_cd"))->text();
    const QVariantMap* emp = employee(empCd);
    if (!emp || m_row.isEmpty()) {
        Messages().show(kEmployedOnly);
        return;
    }
    // The agreed wage and the totals are recomputed before writing, so the stored totals match the
    // figures just entered.
    Calc_wolkb(m_row, *emp, m_data.payitem, m_calculators);
    proc_payhap(m_row, *emp);
    if (m_list->currentRow() >= 0)
        m_currentEmpCode = m_list->item(m_list->currentRow(), 0)->text();
    writeRowToSlot();
    // The save key is taken from the row itself, not from the boxes, so a row is stored under the
    // month it was made for even if the boxes were changed since.
    const PayMonthKey k{Text(m_row, QStringLiteral("comp_cd")), Text(m_row, QStringLiteral("ye")),
                        Text(m_row, QStringLiteral("mon")), Text(m_row, QStringLiteral("div"))};
    GlobalTable().FuncSaveNew(slot::PayRow, PayRowSql(k, empCd), QStringLiteral("comp_cd;emp_cd;ye;mon;div"),
                              QStringLiteral("hx_pay"), 5);
    proc_open(m_currentEmpCode.isEmpty() ? empCd : m_currentEmpCode);
}

void TfmIns_Pay::btnDeleteClick() {
    if (m_row.isEmpty())
        return;
    if (!AskYes(QStringLiteral("해당월에  급여를 삭제 합니다. 계속 진행할까요?")))
        return;
    // Every value is passed through SqlQuote, and the five key fields come from the row shown.
    const QString sql = QStringLiteral("delete from hx_pay where comp_cd = ") + SqlQuote(Text(m_row, QStringLiteral("comp_cd"))) +
                        QStringLiteral(" and emp_cd = ") + SqlQuote(Text(m_row, QStringLiteral("emp_cd"))) +
                        QStringLiteral(" and ye = ") + SqlQuote(Text(m_row, QStringLiteral("ye"))) +
                        QStringLiteral(" and mon = ") + SqlQuote(Text(m_row, QStringLiteral("mon"))) +
                        QStringLiteral(" and div = ") + SqlQuote(Text(m_row, QStringLiteral("div")));
    // When the server reports no deleted row, nothing is changed locally.
    if (RequestExec(sql) <= 0) {
        Messages().show(QStringLiteral("삭제  Error"));
        return;
    }
    DataSet& ds = *AdoSets().at(slot::PayRow);
    // The open data set drops the record too, so it matches what is stored.
    if (ds.Active() && ds.Locate(QStringLiteral("emp_cd"), Text(m_row, QStringLiteral("emp_cd"))))
        ds.Delete();
    m_row.clear();
    showRow();
}

void TfmIns_Pay::btnCloseClick() {
    // All rows of the open PayRow slot are checked. Each text CheckPayTotals returns is shown, and
    // an input error is shown instead. The window closes in every case.
    QList<QVariantMap> rows;
    const DataSet& ds = *AdoSets().at(slot::PayRow);
    if (ds.Active())
        for (int i = 0; i < ds.RecordCount(); ++i)
            rows << RowOf(ds, i);
    try {
        for (const QString& text : CheckPayTotals(rows))
            Messages().show(text);
    } catch (const InputError& e) {
        Messages().show(e.text());
    }
    close();
}

void TfmIns_Pay::done(int result) {
    // The year and month are kept in the session, where FormShow here and in the month-end window
    // read them next time.
    Session().WorkYear = m_year->currentText().trimmed();
    Session().WorkMonth = m_month->currentText();
    TWorkDialog::done(result);
}

void TfmIns_Pay::showRow() {
    m_showing = true;
    // The code and name are shown as plain text and numbers in the "#,##0.##" format. A missing
    // value shows as blank, and every edit is disabled while there is no row.
    for (auto it = m_edits.begin(); it != m_edits.end(); ++it) {
        const QVariant v = m_row.value(it.key());
        if (it.key() == QStringLiteral("emp_cd") || it.key() == QStringLiteral("emp_nm"))
            it.value()->setText(v.toString());
        else
            it.value()->setText(v.isNull() || !v.isValid() ? QString() : FormatFloat(QStringLiteral("#,##0.##"), v.toDouble()));
        it.value()->setEnabled(!m_row.isEmpty());
    }
    m_showing = false;
    showTotals();
}

void TfmIns_Pay::showTotals() {
    for (auto it = m_totals.begin(); it != m_totals.end(); ++it) {
        const QVariant v = m_row.value(it.key());
        it.value()->setText(v.isValid() && !v.isNull() ? FormatFloat(QStringLiteral("#,##0.##"), v.toDouble()) : QString());
    }
}

} // namespace nemosa
