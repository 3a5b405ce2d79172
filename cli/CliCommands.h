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

/// calc pay: a JSON request on standard input, the generated hx_pay row (or null) on standard output.
int RunPayCalc(CliIo& io);

/// payroll generate --company CODE --month YYYY-MM [--kind K] [--insurance M] [--connection TEXT].
int RunPayrollCommand(const QStringList& args, CliIo& io);

} // namespace nemosa::cli
