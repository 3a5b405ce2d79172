#pragma once

#include "data/DataSet.h"
#include "employees/WageStructure.h"
#include "employees/register/EmpImportRows.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

// The data side of the employee register: slots, statements, row defaults, the wage-structure
// run over the slots, the delete of an employee as one unit, copying working hours and the import.
namespace nemosa::emp {

constexpr int EmpKey = 1;   ///< change key: the first two columns (comp_cd, emp_cd)
constexpr int BreakKey = 4; ///< change key of hx_emp_hyu: comp_cd, emp_cd, div1, div2, sno

QString EmpListSql(const QString& comp);
QString EmpPaySql(const QString& comp, const QString& emp);
QString EmpRowSql(const QString& comp, const QString& emp);
/// The joined company, employee and pay-structure row of one employee (the pay-structure print).
QString PayStructurePrintSql(const QString& comp, const QString& emp);

/// The current row of a dataset as column -> value.
QVariantMap CurrentRow(const DataSet& ds);

/// The next 4-character employee code of the company ("0001" for its first employee).
QString NextEmployeeCode(const QString& comp);

/// The defaults of a new employee row (break times "00:00", premium rates 1.5/1.5/1.5/0.5/1,
/// Saturday "매주", "무급" night break, hand-entered hours, employed). The dataset must be appending.
void SetEmployeeDefaults(DataSet& emp, const QString& comp, const QString& code, bool withModes = true);
/// A new pay-structure row: keys, div "1", every number 0 and every text empty.
void SetPayRowDefaults(DataSet& pay, const QString& comp, const QString& code);

/// Runs the wage-structure generator for the employee of slot 12's current row with the company
/// (slot 30), its pay items (slot 42, when it has a row) and the pay-structure row of slot 34,
/// which receives the result and is posted. A failed run leaves slot 34 unchanged.
WageStructureResult RunWageGenerator();

/// Deletes the employee's break rows, pay-structure rows and employee row in one transaction.
/// False with the database's reason when any of them is refused; nothing is deleted then.
bool DeleteEmployeeUnit(const QString& comp, const QString& emp, QString* reason = nullptr);

/// Replaces the break and special-work rows of `to` with copies of those of `from`, in one
/// transaction. False with the reason on a database error (nothing changed then).
bool CopyBreakRows(const QString& comp, const QString& from, const QString& to, QString* reason = nullptr);

/// The working-time columns copied by CopyWorkingHours for a work type.
QStringList WorkingHourColumns(const QString& workType);

/// What an import wrote.
struct ImportOutcome {
    int stored = 0;     ///< employees written with their pay-structure rows
    QStringList failed; ///< rows the database refused
};

/// Writes checked import rows: each gets the next employee code, the defaults of a new employee
/// (without the modes), "매주", "재직" and a pay-structure row. Employees go in one change request,
/// then the pay-structure rows of the employees that were stored. The window re-reads its slots.
ImportOutcome StoreImportedEmployees(const QString& comp, const QList<ImportedEmployee>& rows);

} // namespace nemosa::emp
