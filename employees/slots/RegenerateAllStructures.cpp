#include "employees/slots/RegenerateAllStructures.h"
#include "employees/slots/StructureWithholding.h"

#include "common/AppPaths.h"
#include "common/Errors.h"
#include "data/BatchTransaction.h"
#include "data/DataSetSlots.h"
#include "data/Requests.h"
#include "data/SqlText.h"
#include "data/TQZTable.h"
#include "employees/slots/EmpPostSlots.h"
#include "data/SlotRows.h"
#include "data/SlotNumbers.h"
#include "data/StandardQueries.h"

#include <QDir>
#include <QHash>
#include <QSettings>
#include <QThread>

namespace nemosa {

namespace {

const QString BusyText = QStringLiteral("데이타 저장중..");

struct Hooks {
    const RegenerationHooks& h;
    void showBusy(const QString& text) const {
        if (h.showBusy)
            h.showBusy(text);
    }
    void hideBusy() const {
        if (h.hideBusy)
            h.hideBusy();
    }
    void employee(const QString& name, int index, int count) const {
        if (h.employee)
            h.employee(name, index, count);
    }
    void wait(int ms) const {
        if (ms <= 0)
            return;
        if (h.wait)
            h.wait(ms);
        else
            QThread::msleep(static_cast<unsigned long>(ms));
    }
};

// The pay-structure rows of slot 34 by employee code (the first row of a code, as Locate finds it),
// so that a company of thousands does not search the slot once per employee.
class PayRows {
public:
    explicit PayRows(DataSet& pay) : m_pay(pay) {
        const int f = pay.FindField(QStringLiteral("emp_cd"));
        for (int r = pay.RecordCount() - 1; f >= 0 && r >= 0; --r) // the first of equal codes wins
            m_rows.insert(pay.TextAt(r, f), r);
    }
    // Moves to the employee's row, appending one with the company and employee codes when there
    // is none. True when a row was appended.
    bool FindOrAppend(const QString& compCode, const QString& empCode) {
        const auto it = m_rows.constFind(empCode);
        if (it != m_rows.constEnd()) {
            m_pay.MoveTo(it.value());
            return false;
        }
        m_pay.Append();
        m_pay.SetValue(QStringLiteral("comp_cd"), compCode);
        m_pay.SetValue(QStringLiteral("emp_cd"), empCode);
        m_pay.Post();
        m_rows.insert(empCode, m_pay.RecNo());
        return true;
    }
    bool MoveTo(const QString& empCode) {
        const auto it = m_rows.constFind(empCode);
        return it != m_rows.constEnd() && m_pay.MoveTo(it.value());
    }

private:
    DataSet& m_pay;
    QHash<QString, int> m_rows;
};

} // namespace

int RegenerationWaitSetting() {
    const QSettings ini(QDir(AppPaths::ProgramFolder()).filePath(QStringLiteral("my1.ini")), QSettings::IniFormat);
    bool ok = false;
    const int ms = ini.value(QStringLiteral("USER/RegenerateWaitMs")).toString().trimmed().toInt(&ok);
    return ok && ms >= 0 ? ms : 1000;
}

RegenerationSummary RegenerateAllStructures(const QString& compCode, const RegenerationOptions& options) {
    const Hooks hooks{options.hooks};
    RegenerationSummary summary;
    TQZTable& table = GlobalTable();
    const QString code = SqlQuote(compCode);

    hooks.showBusy(BusyText);
    table.IsOpen_Data(slot::Company, CompanyRowSql(compCode));
    table.IsOpen_Data(slot::EmpPay, EmpPayRowsSql(compCode));
    table.IsOpen_Data(slot::PayItem, PayItemRowSql(compCode));
    table.IsOpen_Data(slot::Emp, QStringLiteral("select * from hx_emp   where comp_cd = ") + code);
    hooks.hideBusy();

    DataSet& emps = *AdoSets().at(slot::Emp);
    DataSet& pay = *AdoSets().at(slot::EmpPay);
    if (!emps.Active() || !pay.Active()) {
        summary.ok = false;
        summary.error = QStringLiteral("직원 또는 급여체계 자료를 읽지 못했습니다.");
        return summary;
    }
    if (AdoSets().at(slot::Company)->IsEmpty()) {
        summary.ok = false;
        summary.error = QStringLiteral("회사 %1 자료가 없습니다.").arg(compCode);
        return summary;
    }
    summary.employees = emps.RecordCount();
    const int chk = pay.FindField(QStringLiteral("state_chk"));

    // The rows stored in this run, with the mark each had before its save: a refused commit loses
    // them all and gives the marks back.
    struct Stored {
        int row;
        QVariant mark;
        QString empCode;
        QString empName;
        bool generated;
        bool created;
    };
    QList<Stored> stored;
    // Refused rows: unmarked for the rest of the run (the next employee's save would send them
    // again), their marks given back at the end.
    QList<QPair<int, QVariant>> refused;

    PayRows payRows(pay);
    StatutoryFiguresRun figures; // the withholding figures are read once for the whole run
    BatchTransaction batch;
    const bool inBatch = batch.IsOpen();
    for (int i = 0; i < summary.employees; ++i) {
        emps.MoveTo(i);
        const QString empCode = emps.Text(QStringLiteral("emp_cd"));
        const QString empName = emps.Text(QStringLiteral("emp_nm"));
        hooks.showBusy(BusyText + empName);
        hooks.employee(empName, i + 1, summary.employees);

        if (emps.Text(QStringLiteral("isauto")) == QStringLiteral("NO")) {
            ++summary.skipped;
            hooks.hideBusy();
            continue;
        }

        auto stop = [&](const QString& error) {
            summary.ok = false;
            summary.error = error;
            summary.failedEmpCode = empCode;
            summary.failedEmpName = empName;
            hooks.hideBusy();
        };

        bool created = false;
        try {
            created = payRows.FindOrAppend(compCode, empCode);
        } catch (const InputError& e) {
            stop(e.text());
            break;
        }

        const WageStructureResult run = EmpPost_ByWorkType();
        if (!run.ok) {
            stop(run.error);
            break;
        }
        pay.CheckBrowseMode();
        const int row = pay.StoredRow(pay.RecNo());
        const QVariant mark = chk < 0 ? QVariant() : pay.StoredValue(row, chk);
        BatchTransaction::Unit unit(batch);
        bool saved = true;
        try {
            table.FuncSave(slot::EmpPay,
                           QStringLiteral("select * from hx_emppay    where comp_cd = ") + code +
                               QStringLiteral(" and emp_cd = ") + SqlQuote(empCode),
                           QStringLiteral("comp_cd;emp_cd"), QStringLiteral("hx_emppay"), 1);
            saved = LastApplyFailedRows().isEmpty();
        } catch (const InputError&) {
            saved = false;
        }
        if (!saved) {
            const QString refusal =
                LastApplyError().isEmpty() ? QStringLiteral("요청을 처리하지 못했습니다.") : LastApplyError();
            unit.Rollback();
            if (chk >= 0) {
                refused.append({row, mark});
                pay.SetStoredValue(row, chk, 0);
            }
            ++summary.failed;
            summary.failures.append({empCode, empName, refusal});
        } else {
            unit.Release();
            // The row is stored now: unmarked, the next employee's save does not send it again (a
            // new row would otherwise go out as a second insert of the same key).
            if (payRows.MoveTo(empCode))
                MarkCurrentRowStored(pay);
            stored.append({row, mark, empCode, empName, run.generated, created});
            ++(run.generated ? summary.regenerated : summary.unchanged);
            if (created)
                ++summary.created;
        }

        hooks.wait(options.waitMs);
        hooks.hideBusy();
    }
    if (inBatch && !batch.Commit()) {
        // Nothing of the run was written.
        for (const Stored& s : stored) {
            if (chk >= 0)
                pay.SetStoredValue(s.row, chk, s.mark);
            ++summary.failed;
            summary.failures.append({s.empCode, s.empName, batch.Error()});
        }
        summary.regenerated = summary.unchanged = summary.created = 0;
    }
    for (const auto& [row, mark] : refused)
        pay.SetStoredValue(row, chk, mark);
    if (summary.failed > 0 && summary.ok) {
        summary.ok = false;
        QStringList lines{QStringLiteral("급여체계를 저장하지 못한 직원 %1명").arg(summary.failed)};
        constexpr int Listed = 20;
        for (int k = 0; k < summary.failures.size() && k < Listed; ++k) {
            const RegenerationFailure& f = summary.failures[k];
            lines.append(f.empName + u'(' + f.empCode + QStringLiteral(") : ") + f.error);
        }
        if (summary.failures.size() > Listed)
            lines.append(QStringLiteral("외 %1명").arg(summary.failures.size() - Listed));
        summary.error = lines.join(u'\n');
    }
    hooks.hideBusy();
    return summary;
}

} // namespace nemosa
