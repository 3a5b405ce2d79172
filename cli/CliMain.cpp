#include "cli/CliCommands.h"
#include "cli/InstallConfigCommand.h"

namespace nemosa::cli {

namespace {
void usage(QTextStream& err) {
    err << "usage: nemosa3-cli calc NAME ARGS...\n";
    err.flush();
}
} // namespace

int RunCli(const QStringList& args, CliIo& io) {
    if (args.isEmpty()) {
        usage(io.err);
        return 2;
    }
    const QString command = args.first();
    if (command == QStringLiteral("install-config")) return RunInstallConfig(args.mid(1), io);
    if (command == QStringLiteral("structures")) return RunStructuresCommand(args.mid(1), io);
    if (command == QStringLiteral("payroll")) return RunPayrollCommand(args.mid(1), io);
    if (command == QStringLiteral("rates")) return RunRatesCommand(args.mid(1), io);
    if (command == QStringLiteral("calc") && args.size() >= 2) {
        if (args[1] == QStringLiteral("wage-structure"))
            return RunWageStructureCalc(io);
        if (args[1] == QStringLiteral("pay"))
            return RunPayCalc(io);
        if (const int rc = RunStatutoryCalc(args[1], args.mid(2), io); rc >= 0)
            return rc;
        const int rc = RunCommonCalc(args[1], args.mid(2), io);
        if (rc >= 0)
            return rc;
        io.err << "unknown function: " << args[1] << "\n";
        io.err.flush();
        return 2;
    }
    usage(io.err);
    return 2;
}

} // namespace nemosa::cli
