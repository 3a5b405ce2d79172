/*
 * Builds the process-wide set of register hooks. Each default either opens a Qt dialog over the
 * active window or hands off to the pay-structure print. RegisterHooks keeps one instance, and
 * callers may overwrite any member of it.
 */
#include "employees/register/EmpRegisterHooks.h"

#include "common/Session.h"
#include "data/SqlText.h"
#include "data/lookup/TFindFormRem.h"
#include "documents/empout/EmpDocCommands.h"
#include "employees/hyu/TfmIns_Emp_Hyu.h"
#include "employees/hyu/TfmIns_Emp_spec.h"

#include <QApplication>
#include <QFileDialog>

namespace nemosa {

namespace {

// The lookup "인사코드조회" over the company's employees; the chosen code.
QString PickEmployee() {
    // The lookup is limited to the current company and sorted by emp_nm. Only the first column of
    // the chosen row (the code) is kept, and value(0) gives an empty string when nothing comes
    // back.
    return FindRemLookup(QStringLiteral("인사코드조회"),
                         {QStringLiteral("인사코드"), QStringLiteral("성명"), QStringLiteral("주민등록번호")},
                         Session().ChildFormLeft, Session().ChildFormTop, QStringLiteral("hx_emp"),
                         QStringLiteral("emp_cd,emp_nm,jumin"),
                         QStringLiteral("comp_cd = ") + SqlQuote(Session().CurrentCompCode), QStringLiteral("emp_nm"),
                         QString(), true, QApplication::activeWindow())
        .toStringList()
        .value(0);
}

EmpRegisterHooks Defaults() {
    EmpRegisterHooks h;
    // The dialog gets the employee and both work-type keys before exec. Cancelling yields nullopt,
    // so the caller leaves the break box as it is; OK yields the dialog's SumTime text.
    h.openBreakDetails = [](const QString& emp, const QString& div1, const QString& div2) -> std::optional<QString> {
        TfmIns_Emp_Hyu dialog(QApplication::activeWindow());
        dialog.empcode = emp;
        dialog.pdiv1 = div1;
        dialog.pdiv2 = div2;
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.SumTime();
    };
    h.openSpecialWork = [](const QString& emp) -> std::optional<QString> {
        TfmIns_Emp_spec dialog(QApplication::activeWindow());
        dialog.empcode = emp;
        // The special-work dialog is always opened with the kind 특근; only the employee varies.
        dialog.pdiv1 = QStringLiteral("특근");
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.SumTime();
    };
    h.chooseEmployee = &PickEmployee;
    h.chooseImportFile = [](const QString& startFolder) {
        // QFileDialog returns an empty string on cancel, which the hook passes on unchanged.
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), startFolder,
                                            QStringLiteral("EXCEL (*.xlsx *.XLSX *.xls *.XLS);;CSV (*.csv *.CSV)"));
    };
    h.printPayStructure = [](DataSet& rows, const QString& payKind) { PrintPayStructure(rows, payKind); };
    return h;
}

} // namespace

EmpRegisterHooks& RegisterHooks() {
    // A function-local static is built on the first call only. Every later call returns the same
    // object, so assignments to its members last for the rest of the process.
    static EmpRegisterHooks hooks = Defaults();
    return hooks;
}

} // namespace nemosa
