/*
 * Calls the installers of the built-in procedures in turn: employee register, calendar store,
 * payroll and the annual-leave ledger.
 */
#include "app/BuiltInProcedures.h"

#include "company/calendar/CalendarStore.h"
#include "documents/payreports/LeaveProcedures.h"
#include "employees/slots/EmployeeProcedures.h"
#include "payroll/slots/PayMonthStore.h"

namespace nemosa {

void InstallBuiltInProcedures() {
    emp::InstallEmployeeProcedures();
    CalendarStore::InstallProcedure();
    pay::InstallPayProcedures();
    InstallLeaveProcedures();
}

} // namespace nemosa
