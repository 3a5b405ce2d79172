#pragma once

#include <QStringList>
#include <QTextStream>

namespace nemosa::cli {

/// Where a command reads and writes; the program passes the process streams, tests pass buffers.
struct CliIo {
    QTextStream& in;
    QTextStream& out;
    QTextStream& err;
};

/// Writes the text and a line break on the error stream; returns 1, the status of a failed command.
int Fail(CliIo& io, const QString& text);

/// nemosa3-cli ARGS... (without the program name). Returns the exit status.
int RunCli(const QStringList& args, CliIo& io);

/// calc NAME ARGS... for the common functions and number patterns.
/// Returns -1 when NAME is not one of them.
int RunCommonCalc(const QString& name, const QStringList& args, CliIo& io);

/// calc insurance | income-tax | severance | minimum-wage with the figures in force in the database.
/// Returns -1 when NAME is not one of them.
int RunStatutoryCalc(const QString& name, const QStringList& args, CliIo& io);

/// rates list | set: the dated statutory figures.
int RunRatesCommand(const QStringList& args, CliIo& io);

/// calc wage-structure: a JSON request on standard input, the hx_emppay row as JSON on standard output.
int RunWageStructureCalc(CliIo& io);

/// structures regenerate --company CODE [--connection TEXT]: regenerates every employee's wage structure.
int RunStructuresCommand(const QStringList& args, CliIo& io);

/// init [--connection TEXT]: creates or upgrades the database and says what it did.
int RunInitCommand(const QStringList& args, CliIo& io);

/// handshake [--connection TEXT]: a request envelope as JSON on standard input, the result envelope
/// as JSON on standard output.
int RunHandshakeCommand(const QStringList& args, CliIo& io);
/// calc attendance-day: {"row": {…}, "emp": {…}, "comp": {…}} on standard input, the calculated row out.
int RunAttendanceDayCalc(CliIo& io);

/// calc night-hours B E: the night hours of a shift.
int RunNightHoursCalc(const QStringList& args, CliIo& io);

/// attendance generate --company C --month YYYY-MM [--employee E] [--connection TEXT].
int RunAttendanceCommand(const QStringList& args, CliIo& io);
/// leave-ledger --company CODE --year YYYY [--mode 1|2] [--connection TEXT]
int RunLeaveLedgerCommand(const QStringList& args, CliIo& io);
/// calc pay: a JSON request on standard input, the generated hx_pay row (or null) on standard output.
int RunPayCalc(CliIo& io);

/// payroll generate --company CODE --month YYYY-MM [--kind K] [--insurance M] [--connection TEXT].
int RunPayrollCommand(const QStringList& args, CliIo& io);

/// server-setup --role NAME [--password-env VAR] [--key-env VAR] [--connection TEXT]: the shared server's
/// database role and company policies (PostgreSQL).
int RunServerSetupCommand(const QStringList& args, CliIo& io);

/// month-end (--company CODE | --all-companies) --month YYYY-MM [--structures] [--dry-run] ...
int RunMonthEndCommand(const QStringList& args, CliIo& io);

} // namespace nemosa::cli
