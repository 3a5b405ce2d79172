/*
 * Edits the break periods of one employee, work type and day, held as rows of slot RestRows read
 * from hx_emp_hyu. Each period is saved on its own: saveRow writes the typed start and end into
 * the current row, computes its length, saves the slot and reads it back, and showTotal refreshes
 * the total after every save, delete and open. Enter in the end box saves and offers another row.
 * Closing either drops an untouched new row or saves a pending one before accepting.
 */
#include "employees/hyu/TfmIns_Emp_Hyu.h"

#include "common/Errors.h"

#include "common/MessageService.h"
#include "common/Session.h"
#include "common/TimeText.h"
#include "common/WorkWindow.h"
#include "data/DataSetSlots.h"
#include "data/SqlText.h"
#include "data/TQZTable.h"
#include "data/SlotNumbers.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace nemosa {

namespace {

const QString kTable = QStringLiteral("hx_emp_hyu");
constexpr int kUpdateKey = 4; // the first five columns: comp_cd, emp_cd, div1, div2, sno

} // namespace

TfmIns_Emp_Hyu::TfmIns_Emp_Hyu(QWidget* parent) : THyuDialog(parent) {
    setObjectName(QStringLiteral("fmIns_Emp_Hyu"));
    setWindowTitle(QStringLiteral("세부휴게시간"));
    auto* layout = new QVBoxLayout(this);
    const ToolButtons tools = AddToolButtons(layout);
    m_post = tools.post;
    // It stays connected below, so a click made by the program still runs btnPostClick.
    m_post->hide(); // pressed by the program only
    connect(tools.add, &QPushButton::clicked, this, &TfmIns_Emp_Hyu::btnAddClick);
    connect(tools.post, &QPushButton::clicked, this, &TfmIns_Emp_Hyu::btnPostClick);
    connect(tools.del, &QPushButton::clicked, this, &TfmIns_Emp_Hyu::btnDeleteClick);
    connect(tools.close, &QPushButton::clicked, this, &TfmIns_Emp_Hyu::btnCloseClick);

    // Only the two times are grid columns; the key fields appear in the read-only boxes of the
    // form.
    m_model.setColumns({QStringLiteral("hyu_begin"), QStringLiteral("hyu_end")});
    m_model.setHeader(QStringLiteral("hyu_begin"), QStringLiteral("휴게시작시각"));
    m_model.setHeader(QStringLiteral("hyu_end"), QStringLiteral("휴게종료시각"));
    m_grid->setMinimumSize(260, 200);

    auto* body = new QHBoxLayout;
    layout->addLayout(body, 1);
    body->addWidget(m_grid, 1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("코드"), boundBox(QStringLiteral("emp_cd"), true));
    form->addRow(QStringLiteral("순번"), boundBox(QStringLiteral("sno"), true));
    form->addRow(QStringLiteral("근무형태"), boundBox(QStringLiteral("div1"), true));
    form->addRow(QStringLiteral("구분"), boundBox(QStringLiteral("div2"), true));
    form->addRow(QStringLiteral("휴게시작시각"), m_begin);
    form->addRow(QStringLiteral("휴게종료시각"), m_end);
    form->addRow(QStringLiteral("실휴게시간"), boundBox(QStringLiteral("hyu_sil"), true));
    form->addRow(QStringLiteral("총휴게시간"), m_total);
    body->addLayout(form);
    // Enter in the end box is the usual way a period gets saved.
    connect(m_end, &QLineEdit::returnPressed, this, &TfmIns_Emp_Hyu::eEndReturn);
    // Called last, once every control is in the layouts.
    fixInitialSize();
}

QString TfmIns_Emp_Hyu::readSql() const {
    // Reads the same rows that keyCondition(true) and nextSerial refer to: company, employee,
    // pdiv1 and pdiv2, in serial order.
    return QStringLiteral("select * from hx_emp_hyu   where comp_cd = ") + SqlQuote(Session().CurrentCompCode) +
           QStringLiteral(" and emp_cd = ") + SqlQuote(empcode) + QStringLiteral("  and div1 = ") + SqlQuote(pdiv1) +
           QStringLiteral(" and   div2 = ") + SqlQuote(pdiv2) + QStringLiteral(" order by sno");
}

void TfmIns_Emp_Hyu::openRows() {
    Session().SqlText = readSql();
    // Reopening replaces the slot's rows, so the post tracking of markPosts is set up again each
    // time.
    GlobalTable().TableRead(Session().SqlText, kTable, &m_model, slot::RestRows);
    markPosts();
}

void TfmIns_Emp_Hyu::FormShow() {
    // Reset before opening, so IsPost1 reports only the posts made during this showing.
    m_isPost1 = false;
    RunShowingErrors([this] {
        openRows();
        showTotal();
        // An employee without periods starts with one new row to type into.
        if (rows().IsEmpty())
            btnAddClick();
    });
    // Reached even when the open failed.
    m_begin->setFocus();
}

QString TfmIns_Emp_Hyu::nextSerial() const {
    // The next serial among the stored periods, and past any period added here but not saved yet.
    const QString stored = GlobalTable().GetSerial_ADORem(kTable, QStringLiteral("sno"), keyCondition(true), QString(),
                                                          3, true, false);
    // Example: stored text "002" and listed serials 001 and 003 give next = max(2, 2, 4) = 4,
    // returned as "004".
    int next = stored.toInt();
    DataSet& ds = rows();
    const int sno = ds.FindField(QStringLiteral("sno"));
    for (int r = 0; sno >= 0 && r < ds.RecordCount(); ++r)
        next = std::max(next, ds.TextAt(r, sno).toInt() + 1);
    return QStringLiteral("%1").arg(next, 3, 10, QLatin1Char('0'));
}

void TfmIns_Emp_Hyu::btnAddClick() {
    // Without an employee there is no key to give the new row.
    if (empcode.isEmpty())
        return;
    RunShowingErrors([this] {
        appendPeriod(pdiv2, nextSerial());
    });
    m_begin->setFocus();
}

void TfmIns_Emp_Hyu::saveRow() {
    DataSet& ds = rows();
    // Nothing is saved without an open, non-empty slot or without an employee.
    if (!ds.Active() || ds.IsEmpty() || empcode.isEmpty())
        return;
    // Writing the start into the row refreshes every bound box, so the typed end is taken first.
    const QString typedBegin = m_begin->text().trimmed();
    const QString typedEnd = m_end->text().trimmed();
    // A start without an end would be stored as a break running to midnight.
    if (typedEnd.isEmpty() && !typedBegin.isEmpty() && typedBegin != QStringLiteral("00:00")) {
        // Example: start "12:00" with an empty end stops here; a start of "00:00" or an empty
        // start goes on.
        m_end->setFocus();
        throw InputError(QStringLiteral("휴게 종료시각을 입력바랍니다."));
    }
    const QString begin = takeTime(m_begin, QStringLiteral("hyu_begin"));
    // Puts back the typed end, which writing the start replaced with the row's stored value.
    m_end->setText(typedEnd);
    const QString end = takeTime(m_end, QStringLiteral("hyu_end"));
    ds.SetValue(QStringLiteral("hyu_sil"), TimeTextSpan(begin, end, QStringLiteral("00:00")));
    ds.Post();
    // The serial is taken before the save, since openRows replaces the rows and loses the current
    // one.
    const QString serial = ds.Text(QStringLiteral("sno"));
    GlobalTable().FuncSave(slot::RestRows, readSql(), KeyFields(), kTable, kUpdateKey);
    // Read back what is stored, so that a later save sends only what changes after it.
    openRows();
    // Returns to the saved period among the reloaded rows.
    rows().Locate(QStringLiteral("sno"), serial);
    showTotal();
}

void TfmIns_Emp_Hyu::btnPostClick() {
    RunShowingErrors([this] { saveRow(); });
}

void TfmIns_Emp_Hyu::eEndReturn() {
    // The question comes only when the save went through.
    if (!RunShowingErrors([this] { saveRow(); }))
        return;
    if (Messages().confirm(QStringLiteral("계속 추가 진행할까요?")))
        btnAddClick();
}

void TfmIns_Emp_Hyu::btnDeleteClick() {
    DataSet& ds = rows();
    if (!ds.Active() || ds.IsEmpty())
        return;
    if (!Messages().confirm(QStringLiteral("해당 세부휴게시간코드가 삭제 합니다. 계속 진행할까요?")))
        return;
    // The stored period is deleted by its key and serial first, then the row leaves the slot; if
    // the delete statement throws, the row stays listed.
    RunShowingErrors([this, &ds] {
        GlobalTable().FuncDeleteExe(QStringLiteral("delete from hx_emp_hyu where ") + keyCondition(true) +
                                    QStringLiteral(" and sno = ") + SqlQuote(ds.Text(QStringLiteral("sno"))));
        ds.Delete();
        // The total is that of the periods left.
        showTotal();
    });
}

void TfmIns_Emp_Hyu::btnCloseClick() {
    // The dialog is accepted only when nothing went wrong; an error in saving keeps it open.
    const bool ok = RunShowingErrors([this] {
        DataSet& ds = rows();
        // A period added but left without times is dropped, not stored empty.
        if (ds.State() == DataSetState::Insert && m_begin->text().trimmed().isEmpty() &&
            m_end->text().trimmed().isEmpty())
            ds.Cancel();
        else if (m_isPost1 || ds.State() != DataSetState::Browse)
            saveRow(); // also a period typed but not yet completed with Enter
    });
    if (ok)
        accept();
}

} // namespace nemosa
