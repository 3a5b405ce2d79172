#pragma once

namespace nemosa {

/// Registers every procedure the program answers itself, for databases without stored procedures
/// (register, calendar, payroll, annual-leave ledger). Each program calls it once where it starts
/// its data service: the desktop program, the command line, the tests.
void InstallBuiltInProcedures();

} // namespace nemosa
