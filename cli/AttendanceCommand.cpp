/*
 * Implements "attendance generate". It parses option pairs, selects the database connection, sets
 * the session company and runs the month's attendance batch. It then prints the summary counts
 * and, only when the weekly hours check is on, every long week. Exit codes are 2 for bad usage, 1
 * for connection or batch failure, and 0 otherwise.
 */
#include "cli/CliCommands.h"
#include "cli/CliConnection.h"

#include "attendance/slots/KntaeBatch.h"
#include "attendance/slots/KntaeRows.h"
#include "common/Session.h"

namespace nemosa::cli {

namespace {

// Returns 2, the usage exit code, after printing the accepted syntax.
int usage(CliIo& io) {
    io.err << "usage: nemosa3-cli attendance generate --company CODE --month YYYY-MM [--employee CODE] "
              "[--connection TEXT]\n";
    io.err.flush();
    return 2;
}

} // namespace

// attendance generate: the month's attendance of the company's employed employees (or one) as a
// batch job, with the weekly paid holiday and the weeks above the weekly limit in the summary.
int RunAttendanceCommand(const QStringList& args, CliIo& io) {
    if (args.value(0) != QStringLiteral("generate"))
        return usage(io);
    QString company, month, employee, connection;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // Each known option selects the string its value goes into. A repeated option overwrites
        // the earlier value.
        QString* target = a == QStringLiteral("--company")      ? &company
                          : a == QStringLiteral("--month")      ? &month
                          : a == QStringLiteral("--employee")   ? &employee
                          : a == QStringLiteral("--connection") ? &connection
                                                                : nullptr;
        // An unknown option, or an option with no value after it, ends with usage. Values are
        // trimmed.
        if (!target || i + 1 >= args.size())
            return usage(io);
        *target = args[++i].trimmed();
    }
    if (company.isEmpty() || month.isEmpty())
        return usage(io);
    // An empty result from UseConnection means no connection could be used, and its message is
    // left to that call.
    if (UseConnection(connection, io).isEmpty())
        return 1;
    // The company must be in the session before the batch runs.
    Session().CurrentCompCode = company;

    // The setting is read once, so the same value decides both the generation and which lines are
    // printed.
    const bool checkWeeks = WeeklyHoursCheckOn();
    const KntaeBatchSummary s = GenerateAttendanceMonth(company, month, employee, checkWeeks);
    if (!s.ok) {
        io.err << s.error << "\n";
        io.err.flush();
        return 1;
    }
    io.out << QStringLiteral("%1 근태: 직원 %2명, 생성 %3일, 기존 %4일 유지, 주휴 %5일")
                  .arg(month)
                  .arg(s.employees)
                  .arg(s.added)
                  .arg(s.kept)
                  .arg(s.holidays)
           << "\n";
    if (checkWeeks) {
        if (s.longWeeks.isEmpty())
            io.out << QStringLiteral("주 52시간 초과: 없음") << "\n";
        for (const EmployeeLongWeek& w : s.longWeeks)
            io.out << QStringLiteral("주 52시간 초과: %1(%2) %3").arg(w.empName, w.empCode, LongWeekText(w.week)) << "\n";
    }
    io.out.flush();
    return 0;
}

} // namespace nemosa::cli
