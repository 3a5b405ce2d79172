#pragma once

#include <QString>

namespace nemosa {

class DataSet;
struct ProcedureCall;

/// The annual-leave ledger procedures, common reference date and each employee's own date.
inline const QString LeaveProcedureCommon = QStringLiteral("SP_year_HYUQ");
inline const QString LeaveProcedurePerEmployee = QStringLiteral("SP_year_HYU2Q");

/// Registers both procedures with the data service's built-in procedures; safe to call again.
void InstallLeaveProcedures();

/// The body of both: parameters @fcomp (company), @fdt and @sdt (first and last month "yyyy-mm");
/// fills `result` with emp_cd, emp_nm, dt_ipsa, gisan, ye, tong, A01..A12. Throws on a database error.
void RunLeaveProcedure(const ProcedureCall& call, bool perEmployee, DataSet& result);

} // namespace nemosa
