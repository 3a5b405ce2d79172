/*
 * Turns "payroll generate" arguments into a pay-month key and options, makes a database connection
 * current, sets the session's company and runs that month's generation, then prints its summary.
 * Options come in name/value pairs after the subcommand. The kind defaults to 급여 and the insurance
 * mode to 직접입력. The exit code is 2 for a usage error, 1 when there is no connection or the
 * generation fails, and 0 on success.
 */
#include "cli/CliCommands.h"
#include "cli/CliConnection.h"

#include "common/Session.h"
#include "payroll/slots/PayMonthGeneration.h"

#include <QRegularExpression>

namespace nemosa::cli {

namespace {

int usage(CliIo& io) {
    io.err << "usage: nemosa3-cli payroll generate --company CODE --month YYYY-MM [--kind 급여|상여|기타] "
              "[--insurance 자동계산|직접입력] [--connection TEXT]\n";
    io.err.flush();
    return 2;
}

} // namespace

// payroll generate: the full generation of a month and kind as a batch job.
int RunPayrollCommand(const QStringList& args, CliIo& io) {
    if (args.value(0) != QStringLiteral("generate"))
        return usage(io);
    QString company, month, connection;
    QString kind = QStringLiteral("급여");
    QString insurance = QStringLiteral("직접입력");
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // An option with no value after it is a usage error, so "--company" as the last word fails
        // instead of reading past the end.
        if (i + 1 >= args.size())
            return usage(io);
        const QString v = args[++i];
        if (a == QStringLiteral("--company"))
            company = v;
        else if (a == QStringLiteral("--month"))
            month = v;
        else if (a == QStringLiteral("--kind"))
            kind = v;
        else if (a == QStringLiteral("--insurance"))
            insurance = v;
        else if (a == QStringLiteral("--connection"))
            connection = v;
        else
            return usage(io);
    }
    // For "2024-03", the captures are "2024" and "03"; "2024-3" and "2024-13" do not match.
    static const QRegularExpression monthText(QStringLiteral("^(\\d{4})-(0[1-9]|1[0-2])$"));
    const auto m = monthText.match(month);
    if (company.trimmed().isEmpty() || !m.hasMatch() ||
        !QStringList{QStringLiteral("급여"), QStringLiteral("상여"), QStringLiteral("기타")}.contains(kind) ||
        !QStringList{QStringLiteral("자동계산"), QStringLiteral("직접입력")}.contains(insurance))
        return usage(io);

    if (UseGivenOrCurrentConnection(connection, io).isEmpty())
        return 1;
    // Set only once the connection is current, so the generation runs for the given company.
    Session().CurrentCompCode = company;

    pay::PayMonthOptions options;
    options.mode = pay::InsuranceModeFromText(insurance);
    const pay::PayMonthSummary s = pay::GeneratePayMonth(pay::PayMonthKey{company, m.captured(1), m.captured(2), kind}, options);
    (s.ok ? io.out : io.err) << pay::SummaryText(s);
    io.out.flush();
    io.err.flush();
    return s.ok ? 0 : 1;
}

} // namespace nemosa::cli
