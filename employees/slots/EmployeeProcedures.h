#pragma once

#include <QString>

// The built-in procedures of the employee register, answered by the data service.
namespace nemosa::emp {

/// Deletes an employee's break rows, pay-structure rows and employee row as one unit.
inline QString DeleteProcedureName() { return QStringLiteral("SP_EMP_DELQ"); }
/// Replaces an employee's break rows by another employee's.
inline QString CopyBreaksProcedureName() { return QStringLiteral("SP_EMP_HYU_COPYQ"); }

/// Registers both with the data service (idempotent); the service's start does it.
void InstallEmployeeProcedures();

} // namespace nemosa::emp
