#pragma once

#include "attendance/slots/KntaeBatch.h"
#include "payroll/engine/PayEngine.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace nemosa::monthend {

class ReportWriter;

/// The steps of a month-end run, in their order.
enum class Step { Structures,
                  Attendance,
                  Payroll,
                  Closing,
                  Documents };

/// "급여체계", "근태", "급여", "마감점검", "출력물".
QString StepName(Step step);

/// Where a run is: a step starting (employee empty, index 0) or an employee within it.
struct Progress {
    Step step = Step::Structures;
    int stepIndex = 0; ///< 1-based among the steps that run
    int stepCount = 0;
    QString employee;
    int index = 0; ///< 1-based employee position, 0 at the start of the step
    int count = 0;
};

struct Options {
    QString company;
    QString month;           ///< "yyyy-mm"
    bool structures = false; ///< regenerate the wage structures first
    bool dryRun = false;     ///< compute and report; write nothing
    bool checkWeeks = true;  ///< list the weeks above 52 hours
    pay::InsuranceMode insurance = pay::InsuranceMode::Direct;
    QString outputDir;               ///< where the documents go; empty: the company's output folder
    ReportWriter* reports = nullptr; ///< none: the documents step fails with a message
    std::function<void(const Progress&)> progress;
};

/// An employee the month could not be closed for, and why.
struct EmployeeFailure {
    Step step = Step::Payroll;
    QString empCd;
    QString empNm;
    QString reason;
};

struct MinimumWageFinding {
    QString empCd;
    QString empNm;
    double hourly = 0;
    double minimum = 0;
};

/// What a run did. Totals are those of the month's stored (or, in a dry run, computed) pay rows.
struct Summary {
    QString company;
    QString companyName;
    QString month;
    bool dryRun = false;
    int employees = 0; ///< employed employees of the company
    int paid = 0;      ///< pay rows of the month
    double kbhap = 0, konghap = 0, silpay = 0;
    int attendanceAdded = 0, attendanceKept = 0, weeklyHolidays = 0;
    int structures = 0; ///< wage structures regenerated
    QList<EmployeeLongWeek> longWeeks;
    QList<MinimumWageFinding> minimumWage;
    QStringList closing; ///< the closing check's messages (empty: every row adds up)
    QList<EmployeeFailure> employeeFailures;
    QList<QPair<Step, QString>> stepFailures; ///< a failed step and why; its writes were rolled back
    QList<Step> done;                         ///< steps that ran to their end
    QStringList files;                        ///< documents written
    bool ok() const { return stepFailures.isEmpty() && employeeFailures.isEmpty(); }
};

/// Closes a month for one company: optionally regenerates the wage structures, generates and
/// calculates the month's missing attendance with the weekly paid holiday, replaces the month's pay
/// rows of kind 급여, checks the stored totals and the minimum wage and writes the wage ledger and
/// the pay slips as PDF. Each writing step is one transaction: a failed step leaves the database as
/// the step found it and stops the run. A dry run does everything but the documents inside one
/// transaction that is rolled back at the end.
Summary RunMonthEnd(const Options& options);

/// The summary as lines of text, as the command prints it.
QStringList SummaryLines(const Summary& s);
/// One line for the office list: company, employees, totals, findings, failures.
QString SummaryLine(const Summary& s);

} // namespace nemosa::monthend
