#include "employees/register/EmpRegisterHooks.h"

#include "common/Session.h"
#include "data/DataSetSlots.h"
#include "data/TQZTable.h"
#include "employees/register/EmpRegisterData.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>

namespace nemosa {

namespace {

// A plain pick list of the company's employees ("코드  성명  주민번호"); the code of the choice.
QString PickEmployee() {
    GlobalTable().IsOpen_Data(emp::SlotWork, emp::EmpListSql(Session().CurrentCompCode));
    DataSet& ds = *AdoSets().at(emp::SlotWork);
    QStringList items;
    for (ds.First(); !ds.Eof(); ds.Next())
        items << ds.Text(QStringLiteral("emp_cd")) + QStringLiteral("  ") + ds.Text(QStringLiteral("emp_nm")) +
                     QStringLiteral("  ") + ds.Text(QStringLiteral("jumin"));
    if (items.isEmpty())
        return QString();
    bool ok = false;
    const QString choice = QInputDialog::getItem(QApplication::activeWindow(), QStringLiteral("인사코드조회"),
                                                 QStringLiteral("성명"), items, 0, false, &ok);
    return ok ? choice.section(QStringLiteral("  "), 0, 0) : QString();
}

EmpRegisterHooks Defaults() {
    EmpRegisterHooks h;
    h.openBreakDetails = [](const QString&, const QString&, const QString&) { return std::optional<QString>(); };
    h.openSpecialWork = [](const QString&) { return std::optional<QString>(); };
    h.chooseEmployee = &PickEmployee;
    h.chooseImportFile = [](const QString& startFolder) {
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), startFolder,
                                            QStringLiteral("EXCEL (*.xlsx *.XLSX *.xls *.XLS);;CSV (*.csv *.CSV)"));
    };
    h.printPayStructure = [](DataSet&, const QString&) {};
    return h;
}

} // namespace

EmpRegisterHooks& RegisterHooks() {
    static EmpRegisterHooks hooks = Defaults();
    return hooks;
}

} // namespace nemosa
