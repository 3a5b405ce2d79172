/*
 * Runs the company-wide wage-structure regeneration from the command line. It checks "structures
 * regenerate --company CODE", makes a connection current and sets the session's company. It then
 * calls the regeneration with no wait between employees and a hook that prints each employee as it
 * goes. Afterwards it prints the counts and, on failure, the error and the employee it stopped at.
 * The exit code is 2 for a usage error, 1 for no connection or a failure, and 0 on success.
 */
#include "cli/CliCommands.h"
#include "cli/CliConnection.h"

#include "common/Session.h"
#include "employees/slots/RegenerateAllStructures.h"

namespace nemosa::cli {

namespace {

int usage(CliIo& io) {
    io.err << "usage: nemosa3-cli structures regenerate --company CODE [--connection TEXT]\n";
    io.err.flush();
    return 2;
}

} // namespace

// structures regenerate --company CODE [--connection TEXT]: the company-wide regeneration of the
// wage structures as a batch job, without the pause after each employee.
int RunStructuresCommand(const QStringList& args, CliIo& io) {
    if (args.value(0) != QStringLiteral("regenerate"))
        return usage(io);
    QString company;
    QString connection;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // Only --company and --connection followed by a value are accepted; the conditional picks
        // which variable receives the value.
        if ((a == QStringLiteral("--company") || a == QStringLiteral("--connection")) && i + 1 < args.size())
            (a == QStringLiteral("--company") ? company : connection) = args[++i];
        else
            return usage(io);
    }
    if (company.trimmed().isEmpty())
        return usage(io);

    if (UseConnection(connection, io).isEmpty())
        return 1;
    Session().CurrentCompCode = company;

    RegenerationOptions options;
    // Zero wait, so the batch does not pause after each employee.
    options.waitMs = 0;
    // Index 3 of count 40 prints "[3/40] " followed by the name, flushed at once so progress shows
    // live.
    options.hooks.employee = [&io](const QString& name, int index, int count) {
        io.out << QStringLiteral("[%1/%2] ").arg(index).arg(count) << name << "\n";
        io.out.flush();
    };
    const RegenerationSummary s = RegenerateAllStructures(company, options);

    // The counts are printed on failure too once some employees were processed, so partial work is
    // reported.
    if (s.ok || s.employees > 0) {
        io.out << QStringLiteral("직원 %1명: 급여체계 재적용 %2, 수동입력 건너뜀 %3, 계산 없이 저장 %4 (새 급여체계 %5)")
                      .arg(s.employees)
                      .arg(s.regenerated)
                      .arg(s.skipped)
                      .arg(s.unchanged)
                      .arg(s.created);
        if (s.failed > 0)
            io.out << QStringLiteral(", 저장 실패 %1").arg(s.failed);
        io.out << "\n";
    }
    io.out.flush();
    if (!s.ok) {
        // The employee's name and code come first only when the failure names an employee.
        if (!s.failedEmpCode.isEmpty())
            io.err << s.failedEmpName << '(' << s.failedEmpCode << ") : ";
        io.err << s.error << "\n";
        io.err.flush();
        return 1;
    }
    return 0;
}

} // namespace nemosa::cli
