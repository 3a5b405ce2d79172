/*
 * Implements month-end. It parses the options and checks that exactly one of --company and
 * --all-companies is given, with a valid month and insurance mode. It then runs
 * monthend::RunMonthEnd once per company with a shared Options object. A single company gets step
 * and employee progress lines and the full summary. All companies get one summary line each,
 * failures on the error stream, then a grand total. Totals are summed across every company,
 * including failed ones.
 */
#include "cli/CliCommands.h"
#include "cli/CliConnection.h"

#include "attendance/slots/KntaeRows.h"
#include "common/Errors.h"
#include "common/NumberFormat.h"
#include "common/Session.h"
#include "data/ConnectionPool.h"
#include "data/TMidServerService.h"
#include "payroll/monthend/MonthEnd.h"
#include "payroll/monthend/ReportProgram.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace nemosa::cli {

namespace {

int usage(CliIo& io) {
    io.err << "usage: nemosa3-cli month-end (--company CODE | --all-companies) --month YYYY-MM [--structures] "
              "[--dry-run] [--insurance 자동계산|직접입력] [--report-program PATH] [--connection TEXT]\n";
    io.err.flush();
    return 2;
}

// Every company of the database, by code.
QList<QPair<QString, QString>> Companies() {
    const ConnectionPool::Handle h =
        ConnectionPool::Acquire(TMidServerService::ResolveConnectionText(Session().StoredConnText));
    QSqlQuery q(h.db);
    QList<QPair<QString, QString>> companies;
    if (!q.exec(QStringLiteral("select comp_cd, comp_nm from hx_comp order by comp_cd")))
        throw InputError(QStringLiteral("회사 목록을 읽지 못했습니다."));
    while (q.next())
        companies.append({q.value(0).toString().trimmed(), q.value(1).toString().trimmed()});
    return companies;
}

} // namespace

// month-end: closes a month for one company or for every company of the database.
int RunMonthEndCommand(const QStringList& args, CliIo& io) {
    QString company, month, connection, insurance = QStringLiteral("직접입력"), program;
    bool all = false, structures = false, dryRun = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QStringLiteral("--all-companies")) {
            all = true;
            continue;
        }
        if (a == QStringLiteral("--structures")) {
            structures = true;
            continue;
        }
        if (a == QStringLiteral("--dry-run")) {
            dryRun = true;
            continue;
        }
        // Maps each value-taking flag to the string it fills; any other argument yields null.
        QString* target = a == QStringLiteral("--company")          ? &company
                          : a == QStringLiteral("--month")          ? &month
                          : a == QStringLiteral("--connection")     ? &connection
                          : a == QStringLiteral("--insurance")      ? &insurance
                          : a == QStringLiteral("--report-program") ? &program
                                                                    : nullptr;
        // An unknown flag, or a known one with no value after it, is a usage error.
        if (!target || i + 1 >= args.size())
            return usage(io);
        *target = args[++i].trimmed();
    }
    // Year of four digits and month 01 to 12: "2024-07" passes, "2024-13" and "2024-7" fail.
    static const QRegularExpression monthText(QStringLiteral("^\\d{4}-(0[1-9]|1[0-2])$"));
    // all == !company.isEmpty() is true when both or neither are given. Either way it is a usage
    // error, so exactly one of the two must appear.
    if (all == !company.isEmpty() || !monthText.match(month).hasMatch() ||
        !QStringList{QStringLiteral("자동계산"), QStringLiteral("직접입력")}.contains(insurance))
        return usage(io);

    const QString connText = UseGivenOrCurrentConnection(connection, io);
    if (connText.isEmpty())
        return 1;

    // An empty --report-program selects ReportProgram's default.
    monthend::ReportProgram reports(program.isEmpty() ? monthend::ReportProgram::DefaultProgram() : program, connText);
    monthend::Options options;
    options.month = month;
    options.structures = structures;
    options.dryRun = dryRun;
    options.checkWeeks = WeeklyHoursCheckOn();
    options.insurance = pay::InsuranceModeFromText(insurance);
    options.reports = &reports;

    QList<QPair<QString, QString>> companies;
    try {
        // A single company gets an empty name; only the code is used below.
        companies = all ? Companies() : QList<QPair<QString, QString>>{{company, QString()}};
    } catch (const InputError& e) {
        return Fail(io, e.text());
    }
    // Can happen only with --all-companies on a database without companies.
    if (companies.isEmpty())
        return Fail(io, QStringLiteral("회사가 없습니다."));

    int failed = 0, employees = 0, paid = 0;
    double kbhap = 0, konghap = 0, silpay = 0;
    for (const auto& [code, name] : companies) {
        // The session company and options.company are both switched before each run.
        Session().CurrentCompCode = code;
        options.company = code;
        // A progress callback is installed only for a single company; in all-companies mode it is
        // never set.
        if (!all) {
            options.progress = [&io](const monthend::Progress& p) {
                // Index 0 marks the start of a step and prints a step header; other indexes print
                // one indented employee line.
                if (p.index == 0)
                    io.out << QStringLiteral("[%1/%2] %3").arg(p.stepIndex).arg(p.stepCount).arg(monthend::StepName(p.step))
                           << "\n";
                else
                    io.out << QStringLiteral("  [%1/%2] ").arg(p.index).arg(p.count) << p.employee << "\n";
                io.out.flush();
            };
        }
        const monthend::Summary s = monthend::RunMonthEnd(options);
        // A company whose summary is not ok counts as failed, but its figures are still added to
        // the totals.
        if (!s.ok())
            ++failed;
        employees += s.employees;
        paid += s.paid;
        kbhap += s.kbhap;
        konghap += s.konghap;
        silpay += s.silpay;
        if (all) {
            (s.ok() ? io.out : io.err) << monthend::SummaryLine(s) << "\n";
            for (const auto& [step, why] : s.stepFailures)
                io.err << QStringLiteral("  실패 [%1]: %2").arg(monthend::StepName(step), why) << "\n";
            for (const monthend::EmployeeFailure& f : s.employeeFailures)
                io.err << QStringLiteral("  오류 [%1] %2(%3): %4")
                              .arg(monthend::StepName(f.step), f.empNm, f.empCd, f.reason)
                       << "\n";
        } else {
            for (const QString& line : monthend::SummaryLines(s))
                io.out << line << "\n";
        }
        io.out.flush();
        io.err.flush();
    }
    if (all) {
        // Totals are formatted with #,##0; the count of companies includes failed ones.
        io.out << QStringLiteral("합계: 회사 %1곳 (실패 %2곳), 직원 %3명, 지급 %4명, 급여계 %5, 공제계 %6, 실급여 %7")
                      .arg(companies.size())
                      .arg(failed)
                      .arg(employees)
                      .arg(paid)
                      .arg(FormatFloat(QStringLiteral("#,##0"), kbhap), FormatFloat(QStringLiteral("#,##0"), konghap),
                           FormatFloat(QStringLiteral("#,##0"), silpay))
               << "\n";
        io.out.flush();
    }
    // Status 1 if any company failed, even when others succeeded.
    return failed > 0 ? 1 : 0;
}

} // namespace nemosa::cli
