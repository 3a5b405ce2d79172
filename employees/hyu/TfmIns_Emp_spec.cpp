/*
 * Edits the special-work periods of an employee, one row per weekday from Monday to Friday, held
 * in slot RestRows read from hv_emp_hyu under the fixed div1 set in the constructor. While the
 * dialog is open, rows change only in the slot. Add fills in the missing weekdays with zero times,
 * and Enter in the end box or in the list copies times onto the later days. btnCloseClick drops
 * incomplete rows, recomputes every length and saves all rows at once. Delete, unlike the rest,
 * removes the employee's stored rows immediately.
 */
#include "employees/hyu/TfmIns_Emp_spec.h"

#include "common/MessageService.h"
#include "common/Session.h"
#include "common/TimeText.h"
#include "common/WorkWindow.h"
#include "data/DataSetSlots.h"
#include "data/SqlText.h"
#include "data/TQZTable.h"
#include "data/SlotNumbers.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace nemosa {

namespace {

const QString kTable = QStringLiteral("hv_emp_hyu");
// Written as start, end and length of each added weekday, and shown as the total once all rows are
// deleted.
const QString kZero = QStringLiteral("00:00");
constexpr int kUpdateKey = 4; // the first five columns: comp_cd, emp_cd, div1, div2, sno

} // namespace

// The order of this list fixes the serials: position 0 gets "001" and position 4 gets "005".
const QStringList& TfmIns_Emp_spec::Weekdays() {
    static const QStringList days = {QStringLiteral("월"), QStringLiteral("화"), QStringLiteral("수"),
                                     QStringLiteral("목"), QStringLiteral("금")};
    return days;
}

TfmIns_Emp_spec::TfmIns_Emp_spec(QWidget* parent) : THyuDialog(parent) {
    setObjectName(QStringLiteral("fmIns_Emp_spec"));
    setWindowTitle(QStringLiteral("특별근무시간"));
    // Every row of this dialog carries this div1; readSql and the deletes through keyCondition
    // filter on it.
    pdiv1 = QStringLiteral("특근");
    auto* layout = new QVBoxLayout(this);
    const ToolButtons tools = AddToolButtons(layout);
    // There is no per-row save here, so the post button is hidden and left unconnected.
    tools.post->hide();
    connect(tools.add, &QPushButton::clicked, this, &TfmIns_Emp_spec::btnAddClick);
    connect(tools.del, &QPushButton::clicked, this, &TfmIns_Emp_spec::btnDeleteClick);
    connect(tools.close, &QPushButton::clicked, this, &TfmIns_Emp_spec::btnCloseClick);

    m_model.setColumns({QStringLiteral("div2"), QStringLiteral("hyu_begin"), QStringLiteral("hyu_end")});
    m_model.setHeader(QStringLiteral("div2"), QStringLiteral("요일"));
    m_model.setHeader(QStringLiteral("hyu_begin"), QStringLiteral("시작시각"));
    m_model.setHeader(QStringLiteral("hyu_end"), QStringLiteral("종료시각"));
    m_grid->setMinimumSize(300, 200);
    // Lets eventFilter take Enter in the list and run GRDEnter.
    m_grid->installEventFilter(this);

    auto* body = new QHBoxLayout;
    layout->addLayout(body, 1);
    body->addWidget(m_grid, 1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("코드"), boundBox(QStringLiteral("emp_cd"), true));
    form->addRow(QStringLiteral("순번"), boundBox(QStringLiteral("sno"), true));
    form->addRow(QStringLiteral("구분"), boundBox(QStringLiteral("div1"), true));
    form->addRow(QStringLiteral("시작시각"), m_begin);
    form->addRow(QStringLiteral("종료시각"), m_end);
    form->addRow(QStringLiteral("약정특근시간합계"), m_total);
    body->addLayout(form);
    connect(m_end, &QLineEdit::returnPressed, this, &TfmIns_Emp_spec::eEndReturn);
    fixInitialSize();
}

QString TfmIns_Emp_spec::readSql() const {
    // There is no div2 condition, so all weekdays of the employee are read together.
    return QStringLiteral("select * from hv_emp_hyu   where comp_cd = ") + SqlQuote(Session().CurrentCompCode) +
           QStringLiteral(" and emp_cd = ") + SqlQuote(empcode) + QStringLiteral("  and div1 = ") + SqlQuote(pdiv1) +
           QStringLiteral(" order by sno");
}

void TfmIns_Emp_spec::FormShow() {
    m_isPost1 = false;
    bool empty = false;
    RunShowingErrors([this, &empty] {
        Session().SqlText = readSql();
        // The slot is opened through IsOpen_Data and then placed on its first row.
        GlobalTable().IsOpen_Data(slot::RestRows, Session().SqlText);
        markPosts();
        rows().First();
        showTotal();
        empty = rows().IsEmpty();
    });
    // A failed open leaves empty false, so no new rows are offered.
    if (empty && Messages().confirm(QStringLiteral("데이타 를 추가 할까요?")))
        btnAddClick();
    m_begin->setFocus();
}

void TfmIns_Emp_spec::btnAddClick() {
    if (empcode.isEmpty())
        return;
    RunShowingErrors([this] {
        DataSet& ds = rows();
        // Finishes any pending edit before rows are counted and appended.
        ds.CheckBrowseMode();
        // One row per weekday: days already listed are not added a second time.
        const int day = ds.FindField(QStringLiteral("div2"));
        QStringList listed;
        for (int r = 0; r < ds.RecordCount(); ++r)
            listed << ds.TextAt(r, day);
        for (int i = 0; i < Weekdays().size(); ++i) {
            if (listed.contains(Weekdays().at(i)))
                continue;
            // Example: with 월 and 수 listed, 화, 목 and 금 are added with serials "002", "004" and
            // "005", each posted at once with zero times; these posts set IsPost1, so closing
            // stores them.
            appendPeriod(Weekdays().at(i), QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')));
            ds.SetValue(QStringLiteral("hyu_begin"), kZero);
            ds.SetValue(QStringLiteral("hyu_end"), kZero);
            ds.SetValue(QStringLiteral("hyu_sil"), kZero);
            ds.Post();
        }
        // Leaves the list on its first row.
        ds.First();
    });
    m_begin->setFocus();
}

void TfmIns_Emp_spec::copyToFollowingRows(const QString& begin, const QString& end, bool withLength) {
    DataSet& ds = rows();
    // Ends an edit of the current row so that RecNo points at a posted row.
    ds.CheckBrowseMode();
    const int from = ds.RecNo();
    // Only rows after the current one change: from the second of five rows, rows three to five get
    // the times and the first stays as it was.
    for (int r = from + 1; r < ds.RecordCount(); ++r) {
        ds.MoveTo(r);
        ds.SetValue(QStringLiteral("hyu_begin"), begin);
        ds.SetValue(QStringLiteral("hyu_end"), end);
        if (withLength)
            ds.SetValue(QStringLiteral("hyu_sil"), TimeTextSpan(begin, end, kZero));
        ds.Post();
    }
    // Back on the row where Enter was pressed.
    ds.MoveTo(from);
}

void TfmIns_Emp_spec::eEndReturn() {
    RunShowingErrors([this] {
        DataSet& ds = rows();
        // Returning from the lambda leaves an empty list untouched.
        if (!ds.Active() || ds.IsEmpty())
            return;
        const QString begin = takeTime(m_begin, QStringLiteral("hyu_begin"));
        const QString end = takeTime(m_end, QStringLiteral("hyu_end"));
        // The day's own length, so that the total shown is right at once.
        ds.SetValue(QStringLiteral("hyu_sil"), TimeTextSpan(begin, end, kZero));
        ds.Post();
        if (Messages().confirm(QStringLiteral("다른요일도 같은시간으로 입력할까요?"))) {
            copyToFollowingRows(begin, end, true);
        } else {
            // Without copying, the list moves to the next day so its start can be typed.
            ds.Next();
            m_begin->setFocus();
        }
        // Both branches end with the total of the updated lengths.
        showTotal();
    });
}

void TfmIns_Emp_spec::GRDEnter() {
    DataSet& ds = rows();
    if (!ds.Active() || ds.IsEmpty())
        return;
    if (!Messages().confirm(QStringLiteral("같은시간으로 입력할까요?")))
        return;
    RunShowingErrors([this, &ds] {
        // Copies the row's stored times, not the box texts, and leaves the lengths of the
        // following rows for btnCloseClick to recompute.
        copyToFollowingRows(ds.Text(QStringLiteral("hyu_begin")), ds.Text(QStringLiteral("hyu_end")), false);
    });
}

bool TfmIns_Emp_spec::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            GRDEnter();
            // The event is consumed, so the list does not handle this Enter itself.
            return true;
        }
    }
    return THyuDialog::eventFilter(watched, event);
}

void TfmIns_Emp_spec::btnDeleteClick() {
    if (!Messages().confirm(QStringLiteral("해당 특별근무 시간코드가 삭제 합니다. 계속 진행할까요?")))
        return;
    RunShowingErrors([this] {
        // keyCondition(false) has no div2, so every stored weekday of the employee is deleted, not
        // just the current row.
        GlobalTable().FuncDeleteExe(QStringLiteral("delete from hv_emp_hyu where ") + keyCondition(false));
        DataSet& ds = rows();
        if (ds.Active()) {
            ds.CheckBrowseMode();
            ds.ClearRows();
        }
        setTotal(kZero);
    });
}

void TfmIns_Emp_spec::btnCloseClick() {
    bool saved = true;
    RunShowingErrors([this, &saved] {
        DataSet& ds = rows();
        ds.CheckBrowseMode();
        // Nothing was posted since the dialog opened, so nothing is stored and the dialog closes.
        if (!m_isPost1)
            return;
        // A row without day or serial is no weekday of the employee: it is neither stored nor counted,
        // and one stored earlier goes.
        bool incomplete = false;
        // Walks from the last row down, so deleting a row does not move the rows still to be
        // checked.
        for (int r = ds.RecordCount() - 1; r >= 0; --r) {
            if (IsCompleteRow(ds, r))
                continue;
            incomplete = true;
            ds.MoveTo(r);
            ds.Delete();
        }
        if (incomplete)
            GlobalTable().FuncDeleteExe(QStringLiteral("delete from hv_emp_hyu where ") + keyCondition(false) +
                                        QStringLiteral(" and (div2 is null or div2 = '' or sno is null or sno = '')"));
        // Each row's length is recomputed from its start and end, since GRDEnter copies times
        // without lengths; a row is posted only when its length changed.
        for (int r = 0; r < ds.RecordCount(); ++r) {
            ds.MoveTo(r);
            const QString length =
                TimeTextSpan(ds.Text(QStringLiteral("hyu_begin")), ds.Text(QStringLiteral("hyu_end")), kZero);
            if (ds.Text(QStringLiteral("hyu_sil")) != length) {
                ds.SetValue(QStringLiteral("hyu_sil"), length);
                ds.Post();
            }
        }
        showTotal();
        // Cleared before the save, so an error thrown by FuncSave keeps the dialog open.
        saved = false;
        GlobalTable().FuncSave(slot::RestRows, readSql(), KeyFields(), kTable, kUpdateKey);
        // The total handed to the employee is that of the rows stored: a refused row keeps the dialog open.
        saved = !TQZTable::HasUnsavedRows(ds);
    });
    if (saved)
        accept();
}

} // namespace nemosa
