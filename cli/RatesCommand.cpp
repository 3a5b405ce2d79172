// rates list | set: the dated statutory figures from the command line.
#include "cli/CliCommands.h"
#include "cli/CliConnection.h"

#include "common/Errors.h"
#include "payroll/statutory/store/StatutoryStore.h"

namespace nemosa::cli {

namespace {

// Returns 1, so here a usage error and a failed run share the same exit code.
int Usage(CliIo& io) {
    io.err << "usage: nemosa3-cli rates list [--connection TEXT]\n"
              "       nemosa3-cli rates set NAME YYYY-MM VALUE [SOURCE] [--unverified] [--connection TEXT]\n";
    io.err.flush();
    return 1;
}

} // namespace

// rates list prints one line per stored row: name, month, value, YES/NO (verified), source, tab-separated.
int RunRatesCommand(const QStringList& args, CliIo& io) {
    // A copy, so the connection option can be taken out before the remaining words are sorted.
    QStringList options = args;
    QString connection;
    if (!TakeConnectionOption(options, connection, io))
        return Usage(io);
    QStringList rest;
    bool verified = true;
    // "--unverified" may appear anywhere; every other word is kept in order as the subcommand and
    // its operands.
    for (int i = 0; i < options.size(); ++i) {
        if (options[i] == QStringLiteral("--unverified"))
            verified = false;
        else
            rest << options[i];
    }
    // Accepts only "list" on its own, or "set" followed by name, month, value and an optional
    // source (4 or 5 words); "rates set A 2024-01" has three words and prints the usage.
    const bool known = (rest.value(0) == QStringLiteral("list") && rest.size() == 1) || (rest.value(0) == QStringLiteral("set") && (rest.size() == 4 || rest.size() == 5));
    if (!known)
        return Usage(io);
    if (UseGivenOrCurrentConnection(connection, io).isEmpty())
        return 1;
    try {
        if (rest.value(0) == QStringLiteral("list") && rest.size() == 1) {
            for (const auto& row : statutory::LoadDatedFigures())
                io.out << row.name << '\t' << row.month << '\t' << row.value << '\t'
                       << (row.verified ? "YES" : "NO") << '\t' << row.source << "\n";
            io.out.flush();
            return 0;
        }
        if (rest.value(0) == QStringLiteral("set") && (rest.size() == 4 || rest.size() == 5)) {
            // When no source is given, value(4) leaves it empty.
            const statutory::DatedFigure row{rest[1], rest[2], rest[3], rest.value(4), verified};
            // A non-empty text is the store's refusal: it is printed and the exit code is 1.
            const QString error = statutory::SaveDatedFigure(row);
            if (!error.isEmpty()) {
                io.err << error << "\n";
                io.err.flush();
                return 1;
            }
            // Echoes the saved row, with the value trimmed.
            io.out << row.name << '\t' << row.month << '\t' << row.value.trimmed() << "\n";
            io.out.flush();
            return 0;
        }
    } catch (const InputError& e) {
        io.err << e.text() << "\n";
        io.err.flush();
        return 1;
    }
    return Usage(io);
}

} // namespace nemosa::cli
