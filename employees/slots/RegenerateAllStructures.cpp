#include "employees/slots/RegenerateAllStructures.h"

#include "common/AppPaths.h"
#include "common/Errors.h"
#include "data/DataSetSlots.h"
#include "data/SqlText.h"
#include "data/TQZTable.h"
#include "employees/slots/EmpPostSlots.h"
#include "employees/slots/SlotRows.h"

#include <QDir>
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

// Finds the employee's pay-structure row in slot 34, appending one with the company and employee
// codes when there is none. True when a row was appended.
bool FindOrAppendPayRow(DataSet& pay, const QString& compCode, const QString& empCode) {
    if (pay.Locate(QStringLiteral("emp_cd"), empCode))
        return false;
    pay.Append();
    pay.SetValue(QStringLiteral("comp_cd"), compCode);
    pay.SetValue(QStringLiteral("emp_cd"), empCode);
    return true;
}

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
    table.IsOpen_Data(CompSlot, QStringLiteral("select * from hx_comp   where comp_cd = ") + code);
    table.IsOpen_Data(EmpPaySlot, QStringLiteral("select * from hx_emppay   where comp_cd = ") + code);
    table.IsOpen_Data(PayItemSlot, QStringLiteral("select * from hx_payitem   where comp_cd = ") + code);
    table.IsOpen_Data(EmpSlot, QStringLiteral("select * from hx_emp   where comp_cd = ") + code);
    hooks.hideBusy();

    DataSet& emps = *AdoSets().at(EmpSlot);
    DataSet& pay = *AdoSets().at(EmpPaySlot);
    if (!emps.Active() || !pay.Active()) {
        summary.ok = false;
        summary.error = QStringLiteral("직원 또는 급여체계 자료를 읽지 못했습니다.");
        return summary;
    }
    if (AdoSets().at(CompSlot)->IsEmpty()) {
        summary.ok = false;
        summary.error = QStringLiteral("회사 %1 자료가 없습니다.").arg(compCode);
        return summary;
    }
    summary.employees = emps.RecordCount();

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

        try {
            if (FindOrAppendPayRow(pay, compCode, empCode))
                ++summary.created;
        } catch (const InputError& e) {
            stop(e.text());
            return summary;
        }

        const WageStructureResult run = EmpPost_ByWorkType();
        if (!run.ok) {
            stop(run.error);
            return summary;
        }
        try {
            table.FuncSave(EmpPaySlot,
                           QStringLiteral("select * from hx_emppay    where comp_cd = ") + code +
                               QStringLiteral(" and emp_cd = ") + SqlQuote(empCode),
                           QStringLiteral("comp_cd;emp_cd"), QStringLiteral("hx_emppay"), 1);
        } catch (const InputError& e) {
            stop(e.text());
            return summary;
        }
        // The row is stored now: unmarked, the next employee's save does not send it again (a
        // new row would otherwise go out as a second insert of the same key).
        if (pay.Locate(QStringLiteral("emp_cd"), empCode))
            MarkCurrentRowStored(pay);
        ++(run.generated ? summary.regenerated : summary.unchanged);

        hooks.wait(options.waitMs);
        hooks.hideBusy();
    }
    hooks.hideBusy();
    return summary;
}

} // namespace nemosa
