/*
 * Builds and drives the attendance entry dialog: an employee list beside a grid of that employee's
 * days for the chosen month, plus a panel with the current day's hours and a pay preview. Opening
 * the window loads company, employee and wage data, and a one-second single-shot timer then runs
 * the first query. Choosing another employee reloads the wages and queries again. A query reads
 * the month's rows into the Days slot, hooks the before-post step that marks edited rows, and
 * refreshes the label for weeks above 52 hours and the figure panel. m_loadingFlag makes the
 * handler ignore employee changes during loading, until kntae_open or focus on the employee list
 * clears it.
 */
#include "attendance/ui/TfmIns_Kntae.h"

#include "attendance/slots/KntaeRows.h"
#include "attendance/ui/KntaeWidgets.h"
#include "attendance/ui/ComboCellDelegate.h"
#include "attendance/ui/TimeCellDelegate.h"
#include "common/WorkMonthBoxes.h"
#include "common/Errors.h"
#include "common/MessageService.h"
#include "common/NumberFormat.h"
#include "common/Session.h"
#include "common/TimeText.h"
#include "data/DataSetSlots.h"
#include "data/SqlText.h"
#include "data/TQZTable.h"
#include "data/SlotNumbers.h"
#include "data/StandardQueries.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace nemosa {

namespace {

const QString kEmpCd = QStringLiteral("emp_cd");

// The figure panel beside the grid: field, caption.
const QList<QPair<QString, QString>>& FigureFields() {
    // The order sets the panel's rows and the lbl_<field> label names that
    // GRDKntaeFocusedRecordChanged fills. ki_time1 to ki_time6 also price the pay preview.
    static const QList<QPair<QString, QString>> fields = {
        {QStringLiteral("tot_time"), QStringLiteral("총근로시간")},
        {QStringLiteral("sil_time"), QStringLiteral("실근로시간")},
        {QStringLiteral("ki_time1"), QStringLiteral("기본시간")},
        {QStringLiteral("ki_time2"), QStringLiteral("주휴시간")},
        {QStringLiteral("ki_time3"), QStringLiteral("연장근로")},
        {QStringLiteral("ki_time4"), QStringLiteral("휴일근로")},
        {QStringLiteral("ki_time5"), QStringLiteral("야간근로")},
        {QStringLiteral("ki_time6"), QStringLiteral("특근시간")},
        {QStringLiteral("ki_time7"), QStringLiteral("휴일8시간초과")}};
    return fields;
}

// The before-post hook of the month's rows: a row posted in this window is a changed row.
void Kntae_BeforePost(DataSet& ds) {
    // del_chk is the changed-row mark that btnPostClick collects: any row posted with edits gets
    // 1. Posts without changes, or rows without the field, are left alone before the table's own
    // before-post step runs.
    const int del = ds.FindField(QStringLiteral("del_chk"));
    if (del >= 0 && ds.Modified())
        ds.SetValueAt(del, 1);
    TQZTable::ADODataSetBeforePost(ds);
}

} // namespace

// The row-colour hook in buildGrids paints these as cell backgrounds.
QColor TfmIns_Kntae::HolidayColour() { return QColor(0xFF, 0x80, 0x00); } // $0080FF
QColor TfmIns_Kntae::LeaveColour() { return QColor(0x00, 0xFF, 0x00); }   // $00FF00

TfmIns_Kntae::TfmIns_Kntae(QWidget* parent) : TWorkDialog(parent) {
    setObjectName(QStringLiteral("fmIns_Kntae"));
    setWindowTitle(QStringLiteral("근태등록"));
    resize(1300, 700);
    auto* layout = new QVBoxLayout(this);
    const ToolButtons tools = AddToolButtons(layout);
    tools.add->hide(); // days come from the month generation, never one by one
    connect(tools.post, &QPushButton::clicked, this, &TfmIns_Kntae::btnPostClick);
    connect(tools.del, &QPushButton::clicked, this, &TfmIns_Kntae::btnDeleteClick);
    connect(tools.close, &QPushButton::clicked, this, &TfmIns_Kntae::btnCloseClick);

    auto* monthRow = new QHBoxLayout;
    const WorkMonthBoxes boxes = WorkMonthBoxes::Add(monthRow);
    m_year = boxes.year;
    m_month = boxes.month;
    // KntaeButton keeps these from becoming the default button, so pressing Enter does not click
    // them after they have had focus.
    auto* query = KntaeButton(QStringLiteral("조회"), QStringLiteral("btnQuery"));
    auto* copy = KntaeButton(QStringLiteral("복사(f4)"), QStringLiteral("btnCopy"));
    auto* paste = KntaeButton(QStringLiteral("붙여넣기(f5)"), QStringLiteral("btnPaste"));
    auto* copyAll = KntaeButton(QStringLiteral("전체복사"), QStringLiteral("btnCopyAll"));
    auto* pasteAll = KntaeButton(QStringLiteral("전체붙여넣기"), QStringLiteral("btnPasteAll"));
    connect(query, &QPushButton::clicked, this, &TfmIns_Kntae::btnQueryClick);
    connect(copy, &QPushButton::clicked, this, &TfmIns_Kntae::btnCopyClick);
    connect(paste, &QPushButton::clicked, this, &TfmIns_Kntae::btnPasteClick);
    connect(copyAll, &QPushButton::clicked, this, &TfmIns_Kntae::btnCopyAllClick);
    connect(pasteAll, &QPushButton::clicked, this, &TfmIns_Kntae::btnPasteAllClick);
    for (QPushButton* b : {query, copy, paste, copyAll, pasteAll})
        monthRow->addWidget(b);
    monthRow->addStretch(1);
    layout->addLayout(monthRow);

    m_weeks = AddLongWeeksLabel(layout);

    auto* body = new QHBoxLayout;
    layout->addLayout(body, 1);
    m_empGrid = new QTableView;
    m_empGrid->setObjectName(QStringLiteral("cxGrid2"));
    m_dayGrid = new QTableView;
    m_dayGrid->setObjectName(QStringLiteral("GRDKntae"));
    // buildGrids needs both views created first, because it sets their models, delegates and
    // actions.
    buildGrids();
    body->addWidget(m_empGrid);
    body->addWidget(m_dayGrid, 1);

    // Rows are filled in order: the figure fields, then six pay lines and the total, then the two
    // wage lines. A stretch row below them keeps them at the top.
    auto* panel = new QGridLayout;
    int r = 0;
    for (const auto& [field, caption] : FigureFields()) {
        auto* value = new QLabel(QStringLiteral("0"));
        value->setObjectName(QStringLiteral("lbl_") + field);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(70);
        panel->addWidget(new QLabel(caption), r, 0);
        panel->addWidget(value, r++, 1);
    }
    const QStringList payCaptions = {QStringLiteral("기본급"), QStringLiteral("주휴수당"), QStringLiteral("연장수당"),
                                     QStringLiteral("휴일수당"), QStringLiteral("야간수당"), QStringLiteral("특근수당"),
                                     QStringLiteral("급여계산액")};
    for (int i = 0; i < payCaptions.size(); ++i) {
        auto* value = new QLabel(QStringLiteral("0"));
        // The first six labels become lblPay1 to lblPay6, matching the six amounts of
        // GRDKntaeFocusedRecordChanged. The last one, 급여계산액, becomes lblPayTotal.
        value->setObjectName(i + 1 < payCaptions.size() ? QStringLiteral("lblPay%1").arg(i + 1) : QStringLiteral("lblPayTotal"));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        panel->addWidget(new QLabel(payCaptions[i]), r, 0);
        panel->addWidget(value, r++, 1);
    }
    for (const QString& name : {QStringLiteral("lblSikb1"), QStringLiteral("lblSikb2")}) {
        auto* l = new QLabel;
        l->setObjectName(name);
        panel->addWidget(l, r++, 0, 1, 2);
    }
    panel->setRowStretch(r, 1);
    body->addLayout(panel);

    // FormShow starts this timer, so the first query runs one second later, outside the show
    // handler.
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &TfmIns_Kntae::Timer1Timer);
}

void TfmIns_Kntae::buildGrids() {
    // The employee list is read-only; its current row decides whose days are shown.
    m_empModel.setColumns({kEmpCd, QStringLiteral("emp_nm")});
    m_empModel.setHeader(kEmpCd, QStringLiteral("코드"));
    m_empModel.setHeader(QStringLiteral("emp_nm"), QStringLiteral("성명"));
    m_empModel.setReadOnly(true);
    m_empGrid->setModel(&m_empModel);
    m_empModel.trackCurrentRow(m_empGrid->selectionModel());
    m_empGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_empGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_empGrid->verticalHeader()->hide();
    m_empGrid->setMaximumWidth(200);
    // The filter catches the list's focus-in, which clears the loading flag.
    m_empGrid->installEventFilter(this);
    m_empModel.BindSlot(slot::EmpList);
    // While m_loadingFlag is 1, GRDEmpFocusedRecordChanged ignores these changes, so filling the
    // list in FormShow does not query each row.
    connect(&m_empModel, &DataSetModel::dataSetCurrentChanged, this, [this] { GRDEmpFocusedRecordChanged(); });

    // This order fixes the column numbers the delegates below use: 0 is div_knro, 3 to 7 are the
    // five times, and 8 is div_kong.
    const QList<QPair<QString, QString>> columns = {
        {QStringLiteral("div_knro"), QStringLiteral("근로구분")},
        {QStringLiteral("dt"), QStringLiteral("일자")},
        {QStringLiteral("dt_week"), QStringLiteral("요일")},
        {QStringLiteral("kn_begin"), QStringLiteral("시업시각")},
        {QStringLiteral("kn_end"), QStringLiteral("종업시각")},
        {QStringLiteral("kn_hyu"), QStringLiteral("휴게시간")},
        {QStringLiteral("sp_begin"), QStringLiteral("특근시업")},
        {QStringLiteral("sp_end"), QStringLiteral("특근종업")},
        {QStringLiteral("div_kong"), QStringLiteral("근태구분")},
        {QStringLiteral("kongs_time"), QStringLiteral("공제시간")}};
    QStringList fields;
    for (const auto& [field, caption] : columns) {
        fields << field;
        m_dayModel.setHeader(field, caption);
    }
    m_dayModel.setColumns(fields);
    // The date and weekday come from the month generation and cannot be edited.
    m_dayModel.setReadOnlyField(QStringLiteral("dt"), true);
    m_dayModel.setReadOnlyField(QStringLiteral("dt_week"), true);
    // The first match colours the row: a work type containing 휴일, then one containing 휴가, then a
    // weekday containing 토. For example, a Saturday whose type contains 휴일 gets the holiday
    // colour. Coloured rows get black text; other rows and other roles return no value.
    m_dayModel.setRoleHook([](const DataSet& ds, int row, int, int role) -> QVariant {
        if (role != Qt::BackgroundRole && role != Qt::ForegroundRole)
            return {};
        const QString div = ds.TextAt(row, ds.FindField(QStringLiteral("div_knro")));
        const QString week = ds.TextAt(row, ds.FindField(QStringLiteral("dt_week")));
        QColor back;
        if (div.contains(QStringLiteral("휴일")))
            back = HolidayColour();
        else if (div.contains(QStringLiteral("휴가")))
            back = LeaveColour();
        else if (week.contains(QStringLiteral("토")))
            back = QPalette().color(QPalette::Highlight);
        if (!back.isValid())
            return {};
        return role == Qt::BackgroundRole ? back : QColor(Qt::black);
    });
    m_dayGrid->setModel(&m_dayModel);
    m_dayModel.trackCurrentRow(m_dayGrid->selectionModel());
    m_dayGrid->verticalHeader()->hide();
    m_dayModel.BindSlot(slot::Days);
    connect(&m_dayModel, &DataSetModel::dataSetCurrentChanged, this, [this] { GRDKntaeFocusedRecordChanged(); });

    // Column 0 picks from the day types with no follow-up. Column 8 (div_kong) calls
    // GRDKntaeColumn9PropertiesChange after a choice.
    m_dayGrid->setItemDelegateForColumn(0, new ComboCellDelegate(KntaeDayTypes(), {}, m_dayGrid));
    m_dayGrid->setItemDelegateForColumn(
        8, new ComboCellDelegate(
               KntaeAbsenceKinds(), [this] { GRDKntaeColumn9PropertiesChange(); }, m_dayGrid));
    // Columns 3 to 5 (start, end, break) must hold a time. Columns 6 and 7, the special-work start
    // and end, may stay empty. Every edit passes through NormalizeCellTime.
    for (int col = 3; col <= 7; ++col) {
        const bool special = col >= 6;
        m_dayGrid->setItemDelegateForColumn(
            col, new TimeCellDelegate([special](const QString& t) { return NormalizeCellTime(t, special); }, m_dayGrid));
    }

    // WidgetWithChildrenShortcut limits F4 and F5 to when the day grid or one of its children,
    // such as a cell editor, has focus. The same two actions make up the grid's right-click menu.
    auto* copy = new QAction(QStringLiteral("복사(f4)"), m_dayGrid);
    copy->setShortcut(QKeySequence(Qt::Key_F4));
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QAction::triggered, this, &TfmIns_Kntae::btnCopyClick);
    auto* paste = new QAction(QStringLiteral("붙여넣기(f5)"), m_dayGrid);
    paste->setShortcut(QKeySequence(Qt::Key_F5));
    paste->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(paste, &QAction::triggered, this, &TfmIns_Kntae::btnPasteClick);
    m_dayGrid->addAction(copy);
    m_dayGrid->addAction(paste);
    m_dayGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
}

// Searches all descendants by objectName and returns null for an unknown name, so callers must use
// the names set in the constructor.
QLabel* TfmIns_Kntae::label(const QString& name) const {
    return findChild<QLabel*>(name);
}

// When focus enters the employee list, the loading flag is cleared; the event is still passed on.
bool TfmIns_Kntae::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_empGrid && event->type() == QEvent::FocusIn)
        cxGrid2Enter();
    return TWorkDialog::eventFilter(watched, event);
}

// The checks run in order. Empty text passes only when allowed. Five characters with a colon must
// pass IsTimeOfDay unchanged. Anything else goes through NormalizeTimeText. On any failure the
// input message is shown and 00:00 is returned instead of throwing.
QString TfmIns_Kntae::NormalizeCellTime(const QString& text, bool emptyAllowed) {
    const QString message = QStringLiteral(" 형태를 08:00  방식으로 입력바랍니다.");
    if (text.isEmpty() && emptyAllowed)
        return text;
    if (text.size() == 5 && text.contains(u':')) {
        if (IsTimeOfDay(text))
            return text;
        Messages().show(message);
        return QStringLiteral("00:00");
    }
    try {
        return NormalizeTimeText(text);
    } catch (const InputError&) {
        Messages().show(message);
        return QStringLiteral("00:00");
    }
}

void TfmIns_Kntae::FormShow() {
    // Held at 1 so loading the employee list below does not trigger employee changes; kntae_open
    // or focus on the list clears it.
    m_loadingFlag = 1;
    // Fills the year and month boxes before anything reads them; done stores them back with
    // StoreWorkMonth.
    WorkMonthBoxes{m_year, m_month}.ShowWorkMonth();
    // A failure in any load shows its error and skips the rest of the block, but the timer still
    // starts.
    RunShowingErrors([this] {
        const QString comp = Session().CurrentCompCode;
        TQZTable& t = GlobalTable();
        t.IsOpen_Data(slot::Company, CompanyRowSql(comp));
        t.IsOpen_Data(slot::Emp, EmployedSql(comp));
        t.TableRead(EmployedSql(comp), QStringLiteral("hx_emp"), &m_empModel, slot::EmpList);
        t.IsOpen_Data(slot::EmpPay, EmpPayRowsSql(comp));
        DataSet& list = AdoSets()[slot::EmpList];
        // The list's first employee becomes current. An empty list leaves no employee, and the
        // timed query then only asks for a code.
        m_currentEmpCode = list.IsEmpty() ? QString() : list.Text(kEmpCd).trimmed();
        loadWages();
    });
    m_timer->start();
}

void TfmIns_Kntae::Timer1Timer() {
    m_timer->stop();
    btnQueryClick();
}

// Puts the Emp slot on the current employee, since the readers that follow use its current row.
// Returns false when the slot is closed or the code is not found.
bool TfmIns_Kntae::selectEmployee() {
    DataSet& emps = AdoSets()[slot::Emp];
    return emps.Active() && emps.Locate(kEmpCd, m_currentEmpCode);
}

void TfmIns_Kntae::loadWages() {
    // The rates start at zero, so an employee without a pay row prices every hour at zero.
    // Example: sikb1 0 and sikb2 12000 make m_psikb and m_psikb2 both 12000, and both labels show
    // 12000.
    m_psikb = 0;
    m_psikb2 = 0;
    double sikb1 = 0;
    double sikb2 = 0;
    DataSet& pay = AdoSets()[slot::EmpPay];
    const bool has = !m_currentEmpCode.isEmpty() && pay.Active() && pay.Locate(kEmpCd, m_currentEmpCode);
    if (has) {
        sikb1 = pay.Number(QStringLiteral("sikb1"));
        sikb2 = pay.Number(QStringLiteral("sikb2"));
        m_psikb = sikb1;
        // Without a first hourly wage the second one prices the premium hours too.
        m_psikb2 = sikb2;
        if (m_psikb == 0)
            m_psikb = sikb2;
    }
    // The first label shows the rate used for basic hours, which is sikb2 when sikb1 is zero.
    label(QStringLiteral("lblSikb1"))->setText(QStringLiteral("시급1: ") + FormatFloat(QStringLiteral("#,##0"), sikb1 != 0 ? sikb1 : sikb2));
    label(QStringLiteral("lblSikb2"))->setText(QStringLiteral("시급2: ") + FormatFloat(QStringLiteral("#,##0"), sikb2));
}

QString TfmIns_Kntae::boxMonth() const {
    return WorkMonthBoxes{m_year, m_month}.Month();
}

// Needs a current employee. m_amon takes the month from the boxes only at a query or generation,
// so the delete and the save act on that month.
void TfmIns_Kntae::btnQueryClick() {
    if (m_currentEmpCode.isEmpty()) {
        Messages().show(QStringLiteral("인사코드를 선택하세요."));
        return;
    }
    m_amon = boxMonth();
    // kntae_open clears this flag again; if the read fails first, the flag stays set until the
    // employee list gets focus.
    m_loadingFlag = 1;
    RunShowingErrors([this] {
        kntae_open();
        GlobalTable().IsOpen_Data(slot::Calendar, CalendarMonthSql(Session().CurrentCompCode, m_amon));
        // Without a calendar month nothing can be generated. If the calendar exists but there are
        // no rows, the user may generate them through btnCreateClick.
        if (AdoSets()[slot::Calendar].IsEmpty()) {
            Messages().show(QStringLiteral("달력관리에서 해당월을 생성하세요."));
        } else if (AdoSets()[slot::Days].IsEmpty()) {
            if (Messages().confirm(QStringLiteral("해당자료가 없습니다. 급여체계에서 생성할까요?")))
                btnCreateClick();
        }
    });
    m_dayGrid->setFocus();
}

void TfmIns_Kntae::kntae_open() {
    // The query is kept in Session().SqlText, which the month-wide save requests of btnPostClick
    // and Time_Sum pass on.
    Session().SqlText = KntaeMonthSql(Session().CurrentCompCode, m_amon, m_currentEmpCode);
    GlobalTable().TableRead(Session().SqlText, QStringLiteral("hx_kntae"), &m_dayModel, slot::Days);
    // The hook is set again after each read, so the freshly read rows mark their own edits for
    // btnPostClick.
    AdoSets()[slot::Days].SetBeforePost(&Kntae_BeforePost);
    m_loadingFlag = 0;
    checkWeeks();
    GRDKntaeFocusedRecordChanged();
}

// Lists the weeks of the loaded days above 52 hours. An empty result blanks the red label.
void TfmIns_Kntae::checkWeeks() {
    m_longWeeks =
        EmployeeLongWeekTexts(AdoSets()[slot::Days], Session().CurrentCompCode, m_amon, m_currentEmpCode);
    m_weeks->setText(m_longWeeks.isEmpty() ? QString()
                                           : QStringLiteral("주 52시간 초과: ") + m_longWeeks.join(QStringLiteral(", ")));
}

// Generates the month only when Emp can be placed on the current employee. The employee values and
// the schedule are read from that row.
void TfmIns_Kntae::btnCreateClick() {
    m_amon = boxMonth();
    if (!selectEmployee())
        return;
    DataSet& emps = AdoSets()[slot::Emp];
    const KntaeEmp emp = ReadKntaeEmp(emps);
    const KntaeComp comp = ReadKntaeComp(AdoSets()[slot::Company]);
    const QString name = emps.Text(QStringLiteral("emp_nm"));
    // The days come from the calendar month and the employee's schedule.
    QList<KntaeDay> days = GenerateKntaeMonth(ReadCalendar(AdoSets()[slot::Calendar]), ReadKntaeSchedule(emps));
    // Every day is calculated before one is added, so a schedule time that is no time of day adds nothing.
    const bool calculated = RunShowingErrors([&] {
        for (KntaeDay& d : days)
            CalcDay(d, emp, comp);
    });
    if (!calculated)
        return;
    DataSet& ds = AdoSets()[slot::Days];
    RunShowingErrors([&] {
        for (const KntaeDay& d : days)
            AppendKntaeDay(ds, Session().CurrentCompCode, m_amon, m_currentEmpCode, name, d);
        ds.First();
    });
    // Runs even if appending failed, so the red label matches whatever rows the set now holds.
    checkWeeks();
}

void TfmIns_Kntae::GRDKntaeColumn9PropertiesChange() {
    DataSet& ds = AdoSets()[slot::Days];
    if (ds.IsEmpty())
        return;
    RunShowingErrors([&] {
        // Returns the set to browse mode so the chosen kind is read from the row itself.
        ds.CheckBrowseMode();
        const QString kind = ds.Text(QStringLiteral("div_kong")).trimmed();
        // An absence zeroes start, end and break; 정상 clears the kind and the deducted hours. Any
        // other kind keeps the times.
        if (kind == QStringLiteral("결근")) {
            for (const QString& f : {QStringLiteral("kn_begin"), QStringLiteral("kn_end"), QStringLiteral("kn_hyu")})
                ds.SetValue(f, QStringLiteral("00:00"));
            ds.Post();
        } else if (kind == QStringLiteral("정상")) {
            ds.SetValue(QStringLiteral("div_kong"), QString());
            ds.SetValue(QStringLiteral("kongs_time"), 0.0);
            ds.Post();
        }
    });
    // Read again after the changes: after 정상 it is empty, so no prompt follows.
    const QString kind = ds.Text(QStringLiteral("div_kong")).trimmed();
    // Employees whose knro_type1 is 시급제 are not asked for deducted hours.
    const bool hourly = selectEmployee() &&
                        AdoSets()[slot::Emp].Text(QStringLiteral("knro_type1")) == QStringLiteral("시급제");
    if (!hourly && !kind.isEmpty()) {
        // RecNo serves as the model row, so the editor opens on kongs_time of the current day.
        const QModelIndex cell = m_dayModel.index(ds.RecNo(), m_dayModel.columnOf(QStringLiteral("kongs_time")));
        m_dayGrid->setCurrentIndex(cell);
        m_dayGrid->edit(cell);
        Messages().show(QStringLiteral("공제시간을 입력하세요"));
    }
}

// Every figure is 0 when there is no current row or the field is missing.
void TfmIns_Kntae::GRDKntaeFocusedRecordChanged() {
    const DataSet& ds = AdoSets()[slot::Days];
    const bool row = ds.Active() && !ds.IsEmpty() && ds.RecNo() >= 0;
    auto value = [&](const QString& f) { return row && ds.FindField(f) >= 0 ? ds.Number(f) : 0.0; };
    for (const auto& field : FigureFields())
        label(QStringLiteral("lbl_") + field.first)->setText(FormatFloat(QStringLiteral("#,##0.##"), value(field.first)));
    // Basic and weekly-holiday hours are priced at m_psikb, the four premium kinds at m_psikb2.
    // Example: ki_time1 8 and ki_time3 2 at rates 10000 and 15000 give 80000 and 30000, a total of
    // 110000.
    const double amounts[] = {value(QStringLiteral("ki_time1")) * m_psikb, value(QStringLiteral("ki_time2")) * m_psikb,
                              value(QStringLiteral("ki_time3")) * m_psikb2, value(QStringLiteral("ki_time4")) * m_psikb2,
                              value(QStringLiteral("ki_time5")) * m_psikb2, value(QStringLiteral("ki_time6")) * m_psikb2};
    double total = 0;
    for (int i = 0; i < 6; ++i) {
        total += amounts[i];
        label(QStringLiteral("lblPay%1").arg(i + 1))->setText(FormatFloat(QStringLiteral("#,##0"), amounts[i]));
    }
    label(QStringLiteral("lblPayTotal"))->setText(FormatFloat(QStringLiteral("#,##0"), total));
}

void TfmIns_Kntae::cxGrid2Enter() {
    m_loadingFlag = 0;
}

// Ignored while loading. Otherwise the new employee's wages are loaded, and the month is queried
// only if a pay row exists.
void TfmIns_Kntae::GRDEmpFocusedRecordChanged() {
    if (m_loadingFlag == 1)
        return;
    const DataSet& list = AdoSets()[slot::EmpList];
    if (list.IsEmpty())
        return;
    m_currentEmpCode = list.Text(kEmpCd).trimmed();
    loadWages();
    DataSet& pay = AdoSets()[slot::EmpPay];
    if (pay.Active() && pay.Locate(kEmpCd, m_currentEmpCode))
        btnQueryClick();
}

void TfmIns_Kntae::btnCloseClick() {
    accept();
}

// Every close path goes through done, so the work month is stored whether or not the dialog was
// accepted.
void TfmIns_Kntae::done(int result) {
    WorkMonthBoxes{m_year, m_month}.StoreWorkMonth();
    QDialog::done(result);
}

int OpenTfmIns_Kntae(QWidget* parent) {
    return ShowWorkWindow(new TfmIns_Kntae(parent));
}

} // namespace nemosa
