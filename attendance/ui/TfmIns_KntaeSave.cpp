// Saving, the weekly paid holiday, deleting and the copy and paste of days and months.
#include "attendance/ui/TfmIns_Kntae.h"

#include "attendance/slots/KntaeRows.h"
#include "common/Errors.h"
#include "common/Logs.h"
#include "common/MessageService.h"
#include "common/Session.h"
#include "common/TfmMes.h"
#include "data/ConnectionPool.h"
#include "data/DataSetSlots.h"
#include "data/TMidServerService.h"
#include "data/SqlText.h"
#include "data/TQZTable.h"
#include "data/SlotNumbers.h"

#include <QSqlError>
#include <QSqlQuery>


namespace nemosa {

namespace {

const QString kEmpCd = QStringLiteral("emp_cd");
// The key fields, separated by semicolons, passed with the table name to every save request.
const QString kKeyNames = QStringLiteral("comp_cd;dt_mon;dt;emp_cd");
const QString kTable = QStringLiteral("hx_kntae");

// Selects one stored day of one employee; per-day save requests pass it in place of the month
// query.
QString DaySql(const QString& comp, const QString& dt, const QString& emp) {
    return QStringLiteral("select * from hx_kntae where comp_cd = ") + SqlQuote(comp) + QStringLiteral(" and dt = ") +
           SqlQuote(dt) + QStringLiteral(" and emp_cd = ") + SqlQuote(emp);
}

} // namespace

// Saves only the rows that the before-post hook marked with del_chk 1. Afterwards it recalculates
// the Sundays and reloads the month.
void TfmIns_Kntae::btnPostClick() {
    DataSet& ds = AdoSets()[slot::Days];
    if (!ds.Active() || ds.FieldCount() == 0)
        return;
    ShowBusyMessage(QStringLiteral("데이타 저장중.."));
    int changed = 0;
    const bool saved = RunShowingErrors([&] {
        ds.CheckBrowseMode();
        const int del = ds.FieldIndex(QStringLiteral("del_chk"));
        const int chk = ds.FieldIndex(QStringLiteral("state_chk"));
        // Every changed day is calculated first: a time that is no time of day stops the save
        // before anything is written.
        QList<int> rows;
        QList<KntaeDay> days;
        const KntaeEmp emp = selectEmployee() ? ReadKntaeEmp(AdoSets()[slot::Emp]) : KntaeEmp{};
        const KntaeComp comp = ReadKntaeComp(AdoSets()[slot::Company]);
        for (int r = 0; r < ds.RecordCount(); ++r) {
            if (ds.ValueAt(r, del).toInt() != 1)
                continue;
            KntaeDay d = ReadKntaeDayAt(ds, r);
            CalcDay(d, emp, comp);
            // Rows are identified below by stored index, not by view position.
            rows << ds.StoredRow(r);
            days << d;
        }
        if (rows.isEmpty())
            return;
        // Days of this employee and month already in the table get state_chk 2; new days get 1.
        const QSet<QString> stored = StoredKntaeKeys(Session().CurrentCompCode, m_amon, m_currentEmpCode);
        QList<int> states;
        for (int i = 0; i < rows.size(); ++i) {
            // Finds the view row that holds this stored row, so WriteKntaeDay writes into it.
            for (int v = 0; v < ds.RecordCount(); ++v)
                if (ds.StoredRow(v) == rows[i]) {
                    ds.MoveTo(v);
                    break;
                }
            WriteKntaeDay(ds, days[i]);
            ds.CheckBrowseMode();
            const int state = stored.contains(KntaeKey(m_currentEmpCode, days[i].dt)) ? 2 : 1;
            ds.SetStoredValue(rows[i], chk, state);
            states << state;
        }
        changed = int(rows.size());
        // Six or more changed days go in one request with the month query kept by kntae_open. Five
        // or fewer go as one request per day; for example, 3 changed days make 3 requests.
        if (changed > 5) {
            GlobalTable().FuncSave(slot::Days, Session().SqlText, kKeyNames, kTable, 4);
            return;
        }
        // A few days: one request per day.
        for (int i = 0; i < rows.size(); ++i)
            ds.SetStoredValue(rows[i], chk, 0);
        for (int i = 0; i < rows.size(); ++i) {
            ds.SetStoredValue(rows[i], chk, states[i]);
            GlobalTable().FuncSave(slot::Days, DaySql(Session().CurrentCompCode, days[i].dt, m_currentEmpCode),
                                   kKeyNames, kTable, 4);
        }
    });
    HideBusyMessage();
    // A failed save, or one with nothing marked, only returns to the first row and skips the
    // weekly recalculation.
    if (!saved || changed == 0) {
        ds.First();
        return;
    }
    ShowBusyMessage(QStringLiteral("데이타 저장중..주휴수당 계산중"));
    // Time_Sum and the reload share one handler, so if Time_Sum fails the grid is not reloaded.
    RunShowingErrors([this] {
        Time_Sum();
        kntae_open();
    });
    HideBusyMessage();
    AdoSets()[slot::Days].First();
}

// Sets ki_time2 of each Sunday of the employee's month from WeeklyHolidayHours over the marks of
// earlier days, then saves all Sundays in one request. The request passes Session().SqlText, so
// kntae_open must have run first.
void TfmIns_Kntae::Time_Sum() {
    const QString comp = Session().CurrentCompCode;
    TQZTable& t = GlobalTable();
    t.IsOpen_Data(slot::Sundays, QStringLiteral("select * from hx_kntae where comp_cd = ") + SqlQuote(comp) +
                                     QStringLiteral(" and dt_mon = ") + SqlQuote(m_amon) +
                                     QStringLiteral(" and emp_cd = ") + SqlQuote(m_currentEmpCode) +
                                     QStringLiteral(" and dt_week = ") + SqlQuote(QStringLiteral("일")) +
                                     QStringLiteral(" order by dt"));
    DataSet& sundays = AdoSets()[slot::Sundays];
    // No Sunday in the month means there is nothing to credit.
    if (sundays.IsEmpty())
        return;
    // The employee's days before the month's last Sunday, whatever their month.
    sundays.Last();
    // The rows are sorted by dt, so the last row holds the month's latest Sunday.
    const QString lastSunday = sundays.Text(QStringLiteral("dt"));
    t.IsOpen_Data(slot::PrevMonthDays, QStringLiteral("select comp_cd, emp_cd, dt, div_kong, dt_week from hx_kntae where comp_cd = ") +
                                           SqlQuote(comp) + QStringLiteral(" and emp_cd = ") + SqlQuote(m_currentEmpCode) +
                                           QStringLiteral(" and dt < ") + SqlQuote(lastSunday) + QStringLiteral(" order by dt"));
    const DataSet& before = AdoSets()[slot::PrevMonthDays];
    QList<KntaeMark> marks;
    for (int r = 0; r < before.RecordCount(); ++r)
        marks.append({before.TextAt(r, before.FieldIndex(QStringLiteral("dt"))),
                      before.TextAt(r, before.FieldIndex(QStringLiteral("dt_week"))),
                      before.TextAt(r, before.FieldIndex(QStringLiteral("div_kong")))});
    const QSet<QString> stored = StoredKntaeKeys(comp, m_amon, m_currentEmpCode);
    const int chk = sundays.FieldIndex(QStringLiteral("state_chk"));
    for (int r = 0; r < sundays.RecordCount(); ++r) {
        sundays.MoveTo(r);
        const QString dt = sundays.Text(QStringLiteral("dt"));
        // Each Sunday is posted before its state is set on its stored row.
        sundays.SetValue(QStringLiteral("ki_time2"), WeeklyHolidayHours(marks, dt));
        sundays.Post();
        sundays.SetStoredValue(sundays.StoredRow(r), chk, stored.contains(KntaeKey(m_currentEmpCode, dt)) ? 2 : 1);
    }
    t.FuncSave(slot::Sundays, Session().SqlText, kKeyNames, kTable, 4);
}

// Deletes every stored day of the employee for m_amon, the month of the last query rather than the
// boxes, and then reloads the grid.
void TfmIns_Kntae::btnDeleteClick() {
    if (!Messages().confirm(QStringLiteral("해당 근태코드가 삭제 합니다. 계속 진행할까요?")))
        return;
    RunShowingErrors([this] {
        GlobalTable().FuncDeleteExe(QStringLiteral("delete from hx_kntae where comp_cd = ") +
                                    SqlQuote(Session().CurrentCompCode) + QStringLiteral(" and dt_mon = ") +
                                    SqlQuote(m_amon) + QStringLiteral(" and emp_cd = ") + SqlQuote(m_currentEmpCode));
        kntae_open();
    });
}

// Remembers the five time fields of the current day for btnPasteClick.
void TfmIns_Kntae::btnCopyClick() {
    const DataSet& ds = AdoSets()[slot::Days];
    if (!ds.Active() || ds.IsEmpty())
        return;
    m_pkn_begin = ds.Text(QStringLiteral("kn_begin"));
    m_pkn_end = ds.Text(QStringLiteral("kn_end"));
    m_pkn_hyu = ds.Text(QStringLiteral("kn_hyu"));
    m_psp_begin = ds.Text(QStringLiteral("sp_begin"));
    m_psp_end = ds.Text(QStringLiteral("sp_end"));
}

void TfmIns_Kntae::btnPasteClick() {
    DataSet& ds = AdoSets()[slot::Days];
    if (!ds.Active() || ds.IsEmpty())
        return;
    RunShowingErrors([&] {
        // Writes into the current day. Post runs the before-post hook, which marks the day for the
        // next save. If nothing was copied, the five fields become empty text.
        ds.Edit();
        ds.SetValue(QStringLiteral("kn_begin"), m_pkn_begin);
        ds.SetValue(QStringLiteral("kn_end"), m_pkn_end);
        ds.SetValue(QStringLiteral("kn_hyu"), m_pkn_hyu);
        ds.SetValue(QStringLiteral("sp_begin"), m_psp_begin);
        ds.SetValue(QStringLiteral("sp_end"), m_psp_end);
        ds.Post();
    });
}

// Remembers whose rows to copy; the month is taken from the boxes at paste time.
void TfmIns_Kntae::btnCopyAllClick() {
    const DataSet& ds = AdoSets()[slot::Days];
    if (!ds.Active() || ds.IsEmpty())
        return;
    m_acomp_cd = ds.Text(QStringLiteral("comp_cd"));
    m_adt_mon = ds.Text(QStringLiteral("dt_mon"));
    m_aemp_cd = ds.Text(kEmpCd);
}

// Needs a copied employee and a current one. The grid is queried again even when the paste fails.
void TfmIns_Kntae::btnPasteAllClick() {
    m_amon = boxMonth();
    if (m_aemp_cd.isEmpty() || m_currentEmpCode.isEmpty())
        return;
    RunShowingErrors([this] {
        GlobalTable().IsOpen_Data(slot::PasteSource, KntaeMonthSql(m_acomp_cd, m_amon, m_aemp_cd));
        proc_paste(m_currentEmpCode, slot::PasteSource);
    });
    btnQueryClick();
}

// Copies every data column of the source rows onto the target employee's rows with the same
// company, month and day, using one prepared UPDATE.
void TfmIns_Kntae::proc_paste(const QString& targetEmp, int sourceSlot) {
    const DataSet& src = AdoSets()[sourceSlot];
    if (!src.Active() || src.IsEmpty())
        return;
    // Every column from the sixth on; the first five are the row's key and owner.
    QList<int> fields;
    QStringList sets;
    for (int f = 5; f < src.FieldCount(); ++f) {
        const QString name = src.FieldAt(f).name;
        // Field names containing __ are skipped.
        if (name.contains(QStringLiteral("__")))
            continue;
        fields << f;
        sets << name + QStringLiteral(" = ?");
    }
    // Placeholders are positional. With source columns 5 to 11 pasted, the set part has seven and
    // the where part four, bound below in the same order.
    const QString sql = QStringLiteral("update hx_kntae set ") + sets.join(QStringLiteral(", ")) +
                        QStringLiteral(" where comp_cd = ? and dt_mon = ? and dt = ? and emp_cd = ?");
    const ConnectionPool::Handle h =
        ConnectionPool::Acquire(TMidServerService::ResolveConnectionText(Session().ConnectionText));
    // One month is pasted whole or not at all.
    QSqlDatabase db = h.db;
    db.transaction();
    QSqlQuery q(db);
    q.prepare(sql);
    const int comp = src.FieldIndex(QStringLiteral("comp_cd"));
    const int mon = src.FieldIndex(QStringLiteral("dt_mon"));
    const int dt = src.FieldIndex(QStringLiteral("dt"));
    // An UPDATE that matches no target row is no error, so days the target employee lacks are not
    // created.
    for (int r = 0; r < src.RecordCount(); ++r) {
        int i = 0;
        for (int f : fields)
            q.bindValue(i++, src.ValueAt(r, f));
        q.bindValue(i++, src.ValueAt(r, comp));
        q.bindValue(i++, src.ValueAt(r, mon));
        q.bindValue(i++, src.ValueAt(r, dt));
        q.bindValue(i, targetEmp);
        // On the first failure the transaction is rolled back and logged with the statement.
        // InputError then reaches the caller's error handler.
        if (!q.exec()) {
            const QString error = q.lastError().text();
            db.rollback();
            WriteErrorLog(error + QStringLiteral("=") + sql);
            throw InputError(error);
        }
    }
    db.commit();
}

} // namespace nemosa
