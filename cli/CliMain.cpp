/*
 * Dispatches the command line. RunCli matches the first argument against a static table and passes
 * the remaining arguments to that entry's handler. A -1 from a handler, or a missing or unknown
 * name, becomes the usage text with status 2. calc has its own dispatcher: it tries fixed
 * subcommand names first, then the statutory and the common calculators, each of which answers -1
 * for a name it does not handle. Fail is the shared exit for a command that fails.
 */
#include "cli/CliCommands.h"
#include "cli/InstallConfigCommand.h"

#include <functional>
#include <vector>

namespace nemosa::cli {

namespace {

// calc NAME ARGS... and calc wage-structure.
int RunCalcCommand(const QStringList& args, CliIo& io) {
    // An empty calc returns -1, so RunCli prints the full usage text.
    if (args.isEmpty())
        return -1;
    if (args[0] == QStringLiteral("wage-structure"))
        return RunWageStructureCalc(io);
    if (args[0] == QStringLiteral("pay"))
        return RunPayCalc(io);
    if (args[0] == QStringLiteral("attendance-day"))
        return RunAttendanceDayCalc(io);
    if (args[0] == QStringLiteral("night-hours"))
        return RunNightHoursCalc(args.mid(1), io);
    // Statutory names are tried before the common ones, so a name both accept runs the statutory
    // calculation.
    if (const int rc = RunStatutoryCalc(args[0], args.mid(1), io); rc >= 0)
        return rc;
    const int rc = RunCommonCalc(args[0], args.mid(1), io);
    if (rc >= 0)
        return rc;
    // Reached only when both calculators returned -1. The 2 is not negative, so RunCli passes it
    // through without printing the usage text.
    io.err << "unknown function: " << args[0] << "\n";
    io.err.flush();
    return 2;
}

struct Command {
    const char* name;
    const char* usage;                                  ///< the arguments after the name, for the usage text
    std::function<int(const QStringList&, CliIo&)> run; ///< -1: print the usage text
};

// One line per command; the usage text is made from this table.
const std::vector<Command>& Commands() {
    // Built once, on the first call. Usage lists the commands in this order, and matching also
    // follows it.
    static const std::vector<Command> table = {
        {"calc", "NAME ARGS... | wage-structure < request.json | pay < request.json | attendance-day < request.json | night-hours B E | insurance MONTH BASE | income-tax MONTH PAY FAMILY CHILDREN [PERCENT] | severance < request.json | minimum-wage DATE", RunCalcCommand},
        {"init", "[--connection TEXT]", RunInitCommand},
        {"handshake", "[--connection TEXT] < request.json", RunHandshakeCommand},
        {"structures", "regenerate --company CODE [--connection TEXT]", RunStructuresCommand},
        {"attendance", "generate --company CODE --month YYYY-MM [--employee CODE] [--connection TEXT]",
         RunAttendanceCommand},
        {"payroll", "generate --company CODE --month YYYY-MM [--kind 급여] [--insurance 자동계산|직접입력] [--connection TEXT]",
         RunPayrollCommand},
        {"month-end",
         "(--company CODE | --all-companies) --month YYYY-MM [--structures] [--dry-run] [--insurance 자동계산|직접입력] "
         "[--report-program PATH] [--connection TEXT]",
         RunMonthEndCommand},
        {"leave-ledger", "--company CODE --year YYYY [--mode 1|2] [--connection TEXT]", RunLeaveLedgerCommand},
        {"rates", "list | set NAME YYYY-MM VALUE [SOURCE] [--unverified] [--connection TEXT]", RunRatesCommand},
        {"install-config", "--program-folder DIR [--data-root DIR]", RunInstallConfig},
        {"server-setup", "--role NAME [--password-env VAR] [--key-env VAR] [--connection TEXT]", RunServerSetupCommand},
    };
    return table;
}

int usage(QTextStream& err) {
    err << "usage:\n";
    for (const Command& c : Commands())
        err << "  nemosa3-cli " << c.name << ' ' << c.usage << "\n";
    err << "Without --connection a command uses the database of my1.ini beside the program.\n";
    err.flush();
    return 2;
}

} // namespace

int Fail(CliIo& io, const QString& text) {
    io.err << text << "\n";
    io.err.flush();
    return 1;
}

int RunCli(const QStringList& args, CliIo& io) {
    if (args.isEmpty())
        return usage(io.err);
    for (const Command& c : Commands()) {
        // Exact, case-sensitive match on the first argument; the first matching entry wins.
        if (args.first() == QLatin1String(c.name)) {
            const int rc = c.run(args.mid(1), io);
            // Only a negative status turns into usage; 0, 1 and 2 pass through unchanged.
            return rc < 0 ? usage(io.err) : rc;
        }
    }
    return usage(io.err);
}

} // namespace nemosa::cli
