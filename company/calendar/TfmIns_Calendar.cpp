/*
 * A modal window for one month of the company calendar: a grid and a form of bound boxes both show
 * the slot::Calendar data set, and the toolbar and the month row drive it. 검색 loads the month in
 * the boxes and 달력생성 fills the list with generated days. 저장 writes the list through FuncSave or,
 * when the list was regenerated over a stored month, replaces that month whole. m_amon holds the
 * month last loaded, generated or saved, and m_replaceMonth the stored month waiting to be
 * replaced. Closing stores the boxes as the session's working month.
 */
#include "company/calendar/TfmIns_Calendar.h"

#include "common/DateText.h"
#include "common/MessageService.h"
#include "common/Session.h"
#include "company/calendar/CalendarMonth.h"
#include "company/calendar/CalendarStore.h"
#include "company/comp/CompanyRow.h"
#include "common/WorkMonthBoxes.h"
#include "common/WorkWindow.h"
#include "data/DataSetSlots.h"
#include "data/DbErrorText.h"
#include "data/SqlText.h"
#include "data/TQZTable.h"
#include "data/SlotNumbers.h"
#include "data/StandardQueries.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace nemosa {

namespace {

// Each box is named after its field and bound to that field of the data set the binder is bound
// to.
QLineEdit* boundBox(FieldBinder& binder, const QString& field) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QStringLiteral("DBEdit_") + field);
    TagMoveOnEnter(edit);
    binder.bindLineEdit(edit, field);
    return edit;
}

} // namespace

// The integer is packed blue-green-red: its low byte becomes red, the next byte green and the
// third blue.
QColor TfmIns_Calendar::DayOffColour() {
    const int bgr = 14674152;
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

TfmIns_Calendar::TfmIns_Calendar(QWidget* parent) : TWorkDialog(parent) {
    setObjectName(QStringLiteral("fmIns_Calendar"));
    setWindowTitle(QStringLiteral("Calendar"));
    auto* layout = new QVBoxLayout(this);
    const ToolButtons tools = AddToolButtons(layout);
    connect(tools.add, &QPushButton::clicked, this, &TfmIns_Calendar::btnAddClick);
    connect(tools.post, &QPushButton::clicked, this, &TfmIns_Calendar::btnPostClick);
    connect(tools.del, &QPushButton::clicked, this, &TfmIns_Calendar::btnDeleteClick);
    connect(tools.close, &QPushButton::clicked, this, &TfmIns_Calendar::btnCloseClick);

    // Year and month: the years around today are offered, any other year can be typed.
    auto* monthRow = new QHBoxLayout;
    // Only the two box pointers are kept, and WorkMonthBoxes is rebuilt from them wherever it is
    // needed.
    const WorkMonthBoxes boxes = WorkMonthBoxes::Add(monthRow);
    m_year = boxes.year;
    m_month = boxes.month;
    auto* search = new QPushButton(QStringLiteral("검색"));
    search->setObjectName(QStringLiteral("btnSearch"));
    search->setAutoDefault(false);
    auto* generate = new QPushButton(QStringLiteral("달력생성"));
    generate->setObjectName(QStringLiteral("btnCalendar"));
    generate->setAutoDefault(false);
    connect(search, &QPushButton::clicked, this, &TfmIns_Calendar::btnSearchClick);
    connect(generate, &QPushButton::clicked, this, &TfmIns_Calendar::GenerateMonth);
    monthRow->addWidget(search);
    monthRow->addWidget(generate);
    monthRow->addStretch(1);
    layout->addLayout(monthRow);

    auto* body = new QHBoxLayout;
    layout->addLayout(body, 1);
    m_grid = new QTableView;
    m_grid->setObjectName(QStringLiteral("GRD"));
    m_model.setColumns({QStringLiteral("cal_cd"), QStringLiteral("cal_week"), QStringLiteral("cal_div"),
                        QStringLiteral("cal_mon")});
    m_model.setHeader(QStringLiteral("cal_cd"), QStringLiteral("일자"));
    m_model.setHeader(QStringLiteral("cal_week"), QStringLiteral("요일"));
    m_model.setHeader(QStringLiteral("cal_div"), QStringLiteral("휴일여부"));
    m_model.setReadOnly(true);
    // Colours whole rows: every cell of a day-off row gets DayOffColour and every other row is
    // white. Without a cal_div field, all rows are white.
    m_model.setRoleHook([](const DataSet& ds, int row, int, int role) -> QVariant {
        if (role != Qt::BackgroundRole)
            return {};
        const int div = ds.FindField(QStringLiteral("cal_div"));
        const bool off = div >= 0 && IsDayOffKind(ds.TextAt(row, div));
        return off ? DayOffColour() : QColor(Qt::white);
    });
    m_grid->setModel(&m_model);
    m_model.trackCurrentRow(m_grid->selectionModel());
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    QPalette selected = m_grid->palette();
    selected.setColor(QPalette::Highlight, QColor(Qt::blue));
    selected.setColor(QPalette::HighlightedText, QColor(Qt::white));
    m_grid->setPalette(selected);
    m_grid->setMinimumSize(420, 420);
    body->addWidget(m_grid, 1);

    auto* form = new QFormLayout;
    m_date = boundBox(m_binder, QStringLiteral("cal_cd"));
    form->addRow(QStringLiteral("일자"), m_date);
    form->addRow(QStringLiteral("요일"), boundBox(m_binder, QStringLiteral("cal_week")));
    m_div = new QComboBox;
    m_div->setObjectName(QStringLiteral("DBComboBox_cal_div"));
    m_div->addItems(CalendarDayKinds());
    TagMoveOnEnter(m_div);
    m_binder.bindComboBox(m_div, QStringLiteral("cal_div"));
    connect(m_div, &QComboBox::activated, this, &TfmIns_Calendar::DayKindChosen);
    form->addRow(QStringLiteral("휴일여부"), m_div);
    form->addRow(QStringLiteral("월"), boundBox(m_binder, QStringLiteral("cal_mon")));
    body->addLayout(form);

    // The model and the binder share the slot, so the grid and the form show the same data set.
    m_model.BindSlot(slot::Calendar);
    m_binder.BindSlot(slot::Calendar);
}

void TfmIns_Calendar::FormShow() {
    WorkMonthBoxes{m_year, m_month}.ShowWorkMonth();
    // Loads the current company's row into slot::Company, where GenerateMonth reads the is40
    // field.
    RunShowingErrors([] { GlobalTable().IsOpen_Data(slot::Company, CompanyRowSql(Session().CurrentCompCode)); });
}

QString TfmIns_Calendar::boxMonth() const {
    return WorkMonthBoxes{m_year, m_month}.Month();
}

QString TfmIns_Calendar::monthSql(const QString& month) const {
    // Used by search, by the first read into an empty list, and as the reload text of FuncSave.
    return QStringLiteral("select * from hx_cal   where comp_cd = ") + SqlQuote(Session().CurrentCompCode) +
           QStringLiteral(" and  cal_mon = ") + SqlQuote(month) + QStringLiteral(" order by cal_cd");
}

void TfmIns_Calendar::btnSearchClick() {
    m_amon = boxMonth();
    // Cleared so that a save after a search goes through FuncSave and never replaces a month
    // whole.
    m_replaceMonth.clear();
    RunShowingErrors([this] {
        Session().SqlText = monthSql(m_amon);
        GlobalTable().TableRead(Session().SqlText, QStringLiteral("hx_cal"), &m_model, slot::Calendar);
    });
    m_date->setFocus();
}

void TfmIns_Calendar::GenerateMonth() {
    RunShowingErrors([this] {
        DataSet& company = AdoSets()[slot::Company];
        // Without an is40 field, is40 stays empty, so Saturdays are generated as "정상근무".
        const QString is40 =
            company.FindField(QStringLiteral("is40")) >= 0 ? company.Text(QStringLiteral("is40")) : QString();
        const QString year = m_year->currentText().trimmed();
        const QList<CalendarDay> days = GenerateMonthDays(year, m_month->currentText(), is40);
        // Built the same way GenerateMonthDays builds it, so it equals every generated day's
        // cal_mon. A bad year or month has already thrown, and the error has been shown.
        const QString month = year + u'-' + m_month->currentText();
        // A stored month is generated again only when the user says so; saving then replaces it whole.
        const bool stored = CalendarStore::MonthStored(Session().CurrentCompCode, month);
        // Declining leaves the list, m_amon and m_replaceMonth as they were.
        if (stored && !Messages().confirm(QStringLiteral("이미 저장된 달력입니다. 다시 생성할까요?")))
            return;
        m_amon = month;
        // For a month that is not stored, m_replaceMonth stays empty, so its save goes through
        // FuncSave.
        m_replaceMonth = stored ? month : QString();
        // The list must have the calendar's columns before days can be appended to it.
        if (AdoSets()[slot::Calendar].FieldCount() == 0)
            GlobalTable().TableRead(monthSql(m_amon), QStringLiteral("hx_cal"), &m_model, slot::Calendar);
        DataSet& ds = AdoSets()[slot::Calendar];
        // The list shows one month: the generated days take the place of whatever it showed.
        ds.CheckBrowseMode();
        ds.ClearRows();
        for (const CalendarDay& day : days) {
            ds.Append();
            // CalendarDay has no comp_cd, so each row takes the session's current company.
            ds.SetValue(QStringLiteral("comp_cd"), Session().CurrentCompCode);
            ds.SetValue(QStringLiteral("cal_cd"), day.cal_cd);
            ds.SetValue(QStringLiteral("cal_week"), day.cal_week);
            ds.SetValue(QStringLiteral("cal_div"), day.cal_div);
            ds.SetValue(QStringLiteral("cal_mon"), day.cal_mon);
            // Each day is posted before the next Append starts a new row.
            ds.Post();
        }
        ds.First();
    });
}

// Collects every row of the list, in its order, as CalendarDay values and hands them to
// ReplaceMonth for m_replaceMonth. Moving through the rows leaves the last one current.
bool TfmIns_Calendar::replaceStoredMonth() {
    DataSet& ds = AdoSets()[slot::Calendar];
    ds.CheckBrowseMode();
    QList<CalendarDay> days;
    for (int r = 0; r < ds.RecordCount(); ++r) {
        ds.MoveTo(r);
        days.append({ds.Text(QStringLiteral("cal_cd")), ds.Text(QStringLiteral("cal_week")),
                     ds.Text(QStringLiteral("cal_div")), ds.Text(QStringLiteral("cal_mon"))});
    }
    // The procedure drops any row whose cal_mon differs from m_replaceMonth.
    const QString reason = CalendarStore::ReplaceMonth(Session().CurrentCompCode, m_replaceMonth, days);
    if (!reason.isEmpty()) {
        // m_replaceMonth stays set on failure, so the next save tries the whole replacement again.
        Messages().show(TranslateDbError(reason, QStringLiteral("hx_cal")));
        return false;
    }
    m_replaceMonth.clear();
    return true;
}

void TfmIns_Calendar::DayKindChosen() {
    // Posts the row as soon as a kind is picked from the box; a failure is shown, not raised.
    RunShowingErrors([] { AdoSets()[slot::Calendar].Post(); });
}

void TfmIns_Calendar::btnPostClick() {
    // Typed text is committed first so the rows hold it. m_amon then follows the boxes, not the
    // month last loaded.
    CommitTypedText(this);
    m_amon = boxMonth();
    // With no columns there is nothing to save, so the click only loads the month.
    if (AdoSets()[slot::Calendar].FieldCount() == 0) {
        btnSearchClick();
        return;
    }
    bool saved = false;
    // The whole-month replacement runs only while the boxes still show the regenerated month. Once
    // the boxes change, the list is saved through FuncSave against the boxes' month.
    if (!m_replaceMonth.isEmpty() && m_replaceMonth == m_amon)
        RunShowingErrors([this, &saved] { saved = replaceStoredMonth(); });
    else
        saved = RunShowingErrors([this] {
            GlobalTable().FuncSave(slot::Calendar, monthSql(m_amon), QStringLiteral("comp_cd;cal_cd"), QStringLiteral("hx_cal"),
                                   1);
        });
    if (!saved)
        return; // the edits stay in the list
    // Reloads the saved month, which also clears m_replaceMonth.
    btnSearchClick();
    AdoSets()[slot::Calendar].First();
}

void TfmIns_Calendar::btnDeleteClick() {
    if (!Messages().confirm(QStringLiteral("해당 달력코드가 삭제 합니다. 계속 진행할까요?")))
        return;
    // Deletes every stored day of m_amon, the month last searched, generated or saved, which need
    // not be the month in the boxes.
    GlobalTable().FuncDeleteExe(QStringLiteral("delete from hx_cal where comp_cd = ") +
                                SqlQuote(Session().CurrentCompCode) + QStringLiteral(" and cal_mon = ") +
                                SqlQuote(m_amon));
}

void TfmIns_Calendar::btnCloseClick() {
    accept();
}

// Every way the dialog ends passes through done, so the boxes are stored however it closes.
void TfmIns_Calendar::done(int result) {
    // The year and month chosen here become the working month of the session.
    WorkMonthBoxes{m_year, m_month}.StoreWorkMonth();
    QDialog::done(result);
}

int OpenTfmIns_Calendar(QWidget* parent) {
    // ShowWorkWindow deletes the window once exec returns.
    return ShowWorkWindow(new TfmIns_Calendar(parent));
}

} // namespace nemosa
