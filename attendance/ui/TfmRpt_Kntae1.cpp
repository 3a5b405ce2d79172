/*
 * The dialog shows the chosen work month in two grids. The month grid lists one row per employee,
 * read from vhx_kntae. The day grid lists the days of the current employee from hx_kntae, plus a
 * totals row. btnActClick reads the month list with m_loading set, so the row changes the read
 * causes don't each re-read days, and then calls Proc_Sub once. Proc_Sub reads the days, fills the
 * long-weeks label through checkWeeks and adds totals through CalculateSumsAndDisplay. Both grids
 * are read-only, sort on a header click and export on their own button; FormShow shows the stored
 * work month and done stores it back.
 */
#include "attendance/ui/TfmRpt_Kntae1.h"

#include "attendance/slots/KntaeRows.h"
#include "attendance/ui/KntaeWidgets.h"
#include "common/WorkMonthBoxes.h"
#include "common/Session.h"
#include "data/DataSetSlots.h"
#include "data/SqlText.h"
#include "data/TQZTable.h"
#include "documents/data/DataSetGridSource.h"
#include "data/SlotNumbers.h"

#include <QComboBox>
#include <QDate>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace nemosa {

namespace {

// The text written into the dt field of the totals row; the day grid's role hook compares dt
// against this same constant to make that row bold, so both must keep using it.
const QString kTotal = QStringLiteral("합계");

using ColumnList = QList<QPair<QString, QString>>;

// The hour figures both lists end with: column and caption.
ColumnList HourColumns() {
    // Both column lists end with these eight figures in this order; in the month list they follow
    // the two text columns and so start at column 2, where hideFigures begins.
    return {{QStringLiteral("tot_time"), QStringLiteral("전체시간")},
            {QStringLiteral("sil_time"), QStringLiteral("실근로시간")},
            {QStringLiteral("ki_time1"), QStringLiteral("기본근로")},
            {QStringLiteral("ki_time2"), QStringLiteral("주휴")},
            {QStringLiteral("ki_time3"), QStringLiteral("연장근로")},
            {QStringLiteral("ki_time4"), QStringLiteral("휴일근로")},
            {QStringLiteral("ki_time5"), QStringLiteral("야간근로")},
            {QStringLiteral("ki_time6"), QStringLiteral("특근시간")}};
}

// Shows `columns` in the model in their order, each under its caption.
void SetColumns(DataSetModel& model, const ColumnList& columns) {
    QStringList fields;
    for (const auto& [field, caption] : columns) {
        fields << field;
        model.setHeader(field, caption);
    }
    // The column order follows the order of `columns`; each caption is set before the column list
    // is applied.
    model.setColumns(fields);
}

// The figures the totals row adds up.
const QStringList& SumFields() {
    // Built once on first use; CalculateSumsAndDisplay collects its sums in this order and writes
    // them back by position, so the two loops there must walk this same list.
    static const QStringList fields = {QStringLiteral("sil_time"), QStringLiteral("tot_time"), QStringLiteral("kongs_time"),
                                       QStringLiteral("ki_time1"), QStringLiteral("ki_time2"), QStringLiteral("ki_time3"),
                                       QStringLiteral("ki_time4"), QStringLiteral("ki_time5"), QStringLiteral("ki_time6"),
                                       QStringLiteral("ki_time7")};
    return fields;
}

// The model is set before trackCurrentRow because the view's selection model only exists once a
// model has been set.
void setupGrid(QTableView* grid, DataSetModel& model) {
    model.setReadOnly(true);
    grid->setModel(&model);
    model.trackCurrentRow(grid->selectionModel());
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
}

} // namespace

TfmRpt_Kntae1::TfmRpt_Kntae1(QWidget* parent) : TWorkDialog(parent) {
    setObjectName(QStringLiteral("fmRpt_Kntae1"));
    setWindowTitle(QStringLiteral("개인별근태조회"));
    resize(1300, 680);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    // Only the two combo pointers are kept; every later read or store of the month builds a
    // WorkMonthBoxes from them again.
    const WorkMonthBoxes boxes = WorkMonthBoxes::Add(top);
    m_year = boxes.year;
    m_month = boxes.month;
    auto* act = KntaeButton(QStringLiteral("보기"), QStringLiteral("btnAct"));
    auto* excelMonth = KntaeButton(QStringLiteral("엑셀(월)"), QStringLiteral("btnExcel"));
    auto* excelDay = KntaeButton(QStringLiteral("엑셀(일)"), QStringLiteral("SpeedButton2"));
    auto* close = KntaeButton(QStringLiteral("종료"), QStringLiteral("btnClose"));
    connect(act, &QPushButton::clicked, this, &TfmRpt_Kntae1::btnActClick);
    connect(excelMonth, &QPushButton::clicked, this, &TfmRpt_Kntae1::btnExcelClick);
    connect(excelDay, &QPushButton::clicked, this, &TfmRpt_Kntae1::SpeedButton2Click);
    connect(close, &QPushButton::clicked, this, &TfmRpt_Kntae1::btnCloseClick);
    for (QPushButton* b : {act, excelMonth, excelDay, close})
        top->addWidget(b);
    top->addStretch(1);
    layout->addLayout(top);

    // Filled by checkWeeks after each day read; empty text when no week is over the limit.
    m_weeks = AddLongWeeksLabel(layout);

    auto* body = new QHBoxLayout;
    layout->addLayout(body, 1);
    m_monGrid = new QTableView;
    m_monGrid->setObjectName(QStringLiteral("DBGrid_mon"));
    const ColumnList monthColumns = {
        {QStringLiteral("dt_mon"), QStringLiteral("월")},
        {QStringLiteral("emp_nm"), QStringLiteral("사원")}};
    // Month, employee, then the hour figures.
    SetColumns(m_monModel, monthColumns + HourColumns());
    setupGrid(m_monGrid, m_monModel);
    // The month's figures stay in the list, hidden; a reset of the model shows them again.
    auto hideFigures = [this] {
        // Column 0 is the month and 1 the employee; every column from 2 on is hidden, so only
        // those two stay visible.
        for (int c = 2; c < m_monModel.columnCount(); ++c)
            m_monGrid->setColumnHidden(c, true);
    };
    connect(&m_monModel, &QAbstractItemModel::modelReset, this, hideFigures);
    // Covers the columns set above, before the model has ever been reset.
    hideFigures();
    // Kept narrow because only the month and employee columns are visible.
    m_monGrid->setMaximumWidth(240);
    // Bound to slot MonthSums, which Proc_Sub reads back through AdoSets() to find the current
    // employee.
    m_monModel.BindSlot(slot::MonthSums);
    // Each change of the current employee re-reads that employee's days, except while
    // btnActClick's read runs, which calls Proc_Sub itself afterwards.
    connect(&m_monModel, &DataSetModel::dataSetCurrentChanged, this, [this] {
        if (!m_loading)
            Proc_Sub();
    });
    connect(m_monGrid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { sortBy(m_monModel, c); });
    body->addWidget(m_monGrid);

    m_dayGrid = new QTableView;
    m_dayGrid->setObjectName(QStringLiteral("DBGrid_day"));
    const ColumnList dayColumns = {
        {QStringLiteral("dt"), QStringLiteral("일자")},
        {QStringLiteral("div_knro"), QStringLiteral("근로구분")},
        {QStringLiteral("kn_begin"), QStringLiteral("시업시각")},
        {QStringLiteral("kn_end"), QStringLiteral("종업시각")},
        {QStringLiteral("sp_begin"), QStringLiteral("특근시업")},
        {QStringLiteral("sp_end"), QStringLiteral("특근종업")},
        {QStringLiteral("div_kong"), QStringLiteral("항목구분")},
        {QStringLiteral("kongs_time"), QStringLiteral("공제시간")}};
    SetColumns(m_dayModel, dayColumns + HourColumns());
    // Only the font role of a row whose dt equals kTotal gets a bold font; every other role and
    // row gets an empty QVariant.
    m_dayModel.setRoleHook([](const DataSet& ds, int row, int, int role) -> QVariant {
        if (role != Qt::FontRole || ds.TextAt(row, ds.FindField(QStringLiteral("dt"))) != kTotal)
            return {};
        QFont bold;
        bold.setBold(true);
        return bold;
    });
    setupGrid(m_dayGrid, m_dayModel);
    // Bound to slot Days, the set that checkWeeks reads and CalculateSumsAndDisplay adds the
    // totals row to.
    m_dayModel.BindSlot(slot::Days);
    connect(m_dayGrid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { sortBy(m_dayModel, c); });
    body->addWidget(m_dayGrid, 1);
}

void TfmRpt_Kntae1::FormShow() {
    // Puts the stored work month into the year and month boxes.
    WorkMonthBoxes{m_year, m_month}.ShowWorkMonth();
    RunShowingErrors([] {
        // Opens the current company's employees into slot Emp each time the dialog is shown.
        GlobalTable().IsOpen_Data(slot::Emp, QStringLiteral("select * from hx_emp where comp_cd = ") +
                                                 SqlQuote(Session().CurrentCompCode));
    });
}

void TfmRpt_Kntae1::btnActClick() {
    // The month is taken from the boxes at click time and kept in m_amon for the calendar and day
    // queries.
    m_amon = WorkMonthBoxes{m_year, m_month}.Month();
    RunShowingErrors([this] {
        // Set so that the row changes during the month read do not run Proc_Sub once per row.
        m_loading = true;
        GlobalTable().TableRead(QStringLiteral("select * from vhx_kntae where comp_cd = ") +
                                    SqlQuote(Session().CurrentCompCode) + QStringLiteral(" and dt_mon = ") +
                                    SqlQuote(m_amon) + QStringLiteral(" order by emp_nm"),
                                QStringLiteral("vhx_kntae"), &m_monModel, slot::MonthSums);
        // Cleared before Proc_Sub so later row changes in the month grid re-read days again.
        m_loading = false;
        Proc_Sub();
        // The company's calendar for the month goes into slot Calendar after the days are read.
        GlobalTable().IsOpen_Data(slot::Calendar, CalendarMonthSql(Session().CurrentCompCode, m_amon));
    });
    m_loading = false;
}

void TfmRpt_Kntae1::Proc_Sub() {
    // Read from the boxes again, because Proc_Sub also runs on a plain row change.
    m_amon = WorkMonthBoxes{m_year, m_month}.Month();
    const DataSet& months = AdoSets()[slot::MonthSums];
    // With a closed or empty month list the employee code is empty, and the day read still runs
    // with that empty code.
    const QString emp = months.Active() && !months.IsEmpty() ? months.Text(QStringLiteral("emp_cd")).trimmed() : QString();
    RunShowingErrors([&] {
        GlobalTable().TableRead(KntaeMonthSql(Session().CurrentCompCode, m_amon, emp), QStringLiteral("hx_kntae"),
                                &m_dayModel, slot::Days);
        // Runs before the totals row is inserted, so the week check only sees real days.
        checkWeeks(emp);
        CalculateSumsAndDisplay();
    });
}

void TfmRpt_Kntae1::checkWeeks(const QString& empCode) {
    const QStringList texts = EmployeeLongWeekTexts(AdoSets()[slot::Days], Session().CurrentCompCode, m_amon, empCode);
    // An empty list clears the label; otherwise the prefix is followed by the texts joined with
    // commas.
    m_weeks->setText(texts.isEmpty() ? QString() : QStringLiteral("주 52시간 초과: ") + texts.join(QStringLiteral(", ")));
}

void TfmRpt_Kntae1::CalculateSumsAndDisplay() {
    DataSet& ds = AdoSets()[slot::Days];
    // A closed set or one without fields gets no totals row; an open set with no records still
    // gets one, with every sum 0.
    if (!ds.Active() || ds.FieldCount() == 0)
        return;
    QList<double> sums;
    for (const QString& f : SumFields()) {
        const int i = ds.FieldIndex(f);
        double sum = 0;
        // Every record is added in, and a value that does not convert counts as 0; for example,
        // ki_time1 values of 8 and 7.5 give 15.5.
        for (int r = 0; r < ds.RecordCount(); ++r)
            sum += ds.ValueAt(r, i).toDouble();
        sums << sum;
    }
    ds.First();
    // Drops any edit left pending so that Insert starts a fresh record.
    ds.Cancel();
    ds.Insert();
    ds.SetValue(QStringLiteral("dt"), kTotal);
    // sums[i] belongs to SumFields()[i], since both were built in the same order.
    for (int i = 0; i < SumFields().size(); ++i)
        ds.SetValue(SumFields()[i], sums[i]);
    ds.Post();
    // Moves back to the first record once the totals row is posted.
    ds.First();
}

void TfmRpt_Kntae1::sortBy(DataSetModel& model, int column) {
    // fieldAt maps the view column to a field index and gives a negative value for a column
    // without a field; nothing is sorted then or when no data set is bound.
    const int f = model.fieldAt(column);
    if (!model.dataSet() || f < 0)
        return;
    model.dataSet()->SetSort(model.dataSet()->FieldAt(f).name);
}

void TfmRpt_Kntae1::btnExcelClick() {
    // The returned path is kept so lastExport() can report it.
    m_lastExport = ExportGridToExcel(m_monModel, m_monGrid);
}

void TfmRpt_Kntae1::SpeedButton2Click() {
    m_lastExport = ExportGridToExcel(m_dayModel, m_dayGrid);
}

void TfmRpt_Kntae1::btnCloseClick() {
    // accept() goes through done(), which stores the work month.
    accept();
}

void TfmRpt_Kntae1::done(int result) {
    // Stored here rather than in btnCloseClick, because every way of closing the dialog passes
    // through done().
    WorkMonthBoxes{m_year, m_month}.StoreWorkMonth();
    QDialog::done(result);
}

int OpenTfmRpt_Kntae1(QWidget* parent) {
    return ShowWorkWindow(new TfmRpt_Kntae1(parent));
}

} // namespace nemosa
