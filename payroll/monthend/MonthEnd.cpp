/*
 * Runs one company's month-end as a fixed chain of steps: optional wage-structure regeneration,
 * attendance, payroll, the closing check, and documents in a real run. A Run object holds a
 * reference to the options and fills a Summary as it goes. The first failing step stops the chain
 * and stores its reason as a step failure, while problems with single employees are kept as
 * employee failures. A dry run wraps every step in one transaction that is rolled back; a real run
 * commits the structure and attendance steps each on its own. SummaryLine and SummaryLines render
 * the result.
 */
#include "payroll/monthend/MonthEnd.h"

#include "common/AppPaths.h"
#include "common/Errors.h"
#include "common/NumberFormat.h"
#include "data/BatchTransaction.h"
#include "data/DataSetSlots.h"
#include "documents/ReportRequest.h"
#include "documents/TQZWriteExcel.h"
#include "documents/payreports/PayReportRules.h"
#include "employees/slots/RegenerateAllStructures.h"
#include "payroll/monthend/MonthEndRows.h"
#include "payroll/monthend/ReportWriter.h"
#include "payroll/slots/PayMonthGeneration.h"

#include <QDate>
#include <QDir>

#include <exception>
#include <memory>

namespace nemosa::monthend {

namespace {

// The slots the steps fill; after a dry run they hold rows the database never kept.
constexpr int kUsedSlots[] = {12, 27, 28, 30, 34, 40, 41, 42, 46, 47, 78, 89};

class Run {
public:
    // The step list is fixed here: Structures only when requested, Documents only in a real run.
    // m_o is a reference, so the options must outlive the run.
    explicit Run(const Options& o) : m_o(o) {
        m_s.company = o.company;
        m_s.month = o.month;
        m_s.dryRun = o.dryRun;
        if (o.structures)
            m_steps << Step::Structures;
        m_steps << Step::Attendance << Step::Payroll << Step::Closing;
        if (!o.dryRun)
            m_steps << Step::Documents;
    }

    Summary go() {
        const QDate first = QDate::fromString(m_o.month + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
        // A malformed month is reported against the Attendance step, whichever step comes first,
        // and nothing runs.
        if (m_o.month.size() != 7 || !first.isValid()) {
            fail(Step::Attendance, QStringLiteral("월은 yyyy-mm 형식으로 입력하세요: %1").arg(m_o.month));
            return m_s;
        }
        // The fixed positions hold because the yyyy-mm form was checked above.
        m_ye = m_o.month.left(4);
        m_mon = m_o.month.mid(5, 2);
        try {
            // A company that cannot be read, or comes back empty, fails the first step before any
            // transaction is opened.
            m_comp = CompanyRow(m_o.company);
        } catch (const InputError& e) {
            fail(m_steps.first(), e.text());
            return m_s;
        }
        if (m_comp.isEmpty()) {
            fail(m_steps.first(), QStringLiteral("회사 %1 자료가 없습니다.").arg(m_o.company));
            return m_s;
        }
        m_s.companyName = m_comp.value(QStringLiteral("comp_nm")).toString().trimmed();

        // A dry run holds every step in one transaction that is never committed.
        std::unique_ptr<BatchTransaction> dry;
        // The dry transaction is opened before any step, so every step's writes fall inside it.
        if (m_o.dryRun) {
            dry = std::make_unique<BatchTransaction>();
            if (!dry->IsOpen()) {
                fail(m_steps.first(), QStringLiteral("모의 실행을 시작하지 못했습니다: %1").arg(dry->Error()));
                return m_s;
            }
        }
        for (int i = 0; i < m_steps.size(); ++i) {
            // m_index is 1-based for progress, and the report with an empty employee and zero
            // counts announces the step's start.
            m_index = i + 1;
            report(m_steps[i], QString(), 0, 0);
            // The first failure ends the chain, so done lists only the steps that went through.
            if (!runStep(m_steps[i]))
                break;
            m_s.done << m_steps[i];
        }
        if (dry) {
            // After the rollback, the data slots the steps filled are closed.
            dry->Rollback();
            for (int slot : kUsedSlots)
                AdoSets()[slot].Close();
        }
        return m_s;
    }

private:
    void report(Step step, const QString& employee, int index, int count) {
        // Progress is optional; without a callback nothing is reported.
        if (m_o.progress)
            m_o.progress(Progress{step, m_index, int(m_steps.size()), employee, index, count});
    }

    // Returns false so a step can end with return fail(...).
    bool fail(Step step, const QString& why) {
        m_s.stepFailures.append({step, why});
        return false;
    }

    bool runStep(Step step) {
        try {
            // Structures and attendance run in a transaction of their own; payroll, closing and
            // documents are called directly.
            switch (step) {
            case Step::Structures: return inStepTransaction(step, [this] { return structures(); });
            case Step::Attendance: return inStepTransaction(step, [this] { return attendance(); });
            case Step::Payroll: return payroll();
            case Step::Closing: return closing();
            case Step::Documents: return documents();
            }
        } catch (const InputError& e) {
            // Exceptions become step failures. InputError is caught first so its own text is kept.
            return fail(step, e.text());
        } catch (const std::exception& e) {
            // One company's unexpected fault must not end an office run.
            return fail(step, QString::fromLocal8Bit(e.what()));
        }
        // Reached only for a step value outside the switch.
        return false;
    }

    // A writing step of a real run in a transaction of its own: committed when the step went
    // through, rolled back when it failed. In a dry run the run's transaction holds it.
    bool inStepTransaction(Step step, const std::function<bool()>& body) {
        // In a dry run the body runs inside the run's transaction, with no commit or rollback
        // here.
        if (m_o.dryRun)
            return body();
        BatchTransaction batch;
        if (!batch.IsOpen())
            return fail(step, batch.Error());
        // A failed body has already recorded its reason, so only the step's writes are rolled back
        // here.
        if (!body()) {
            batch.Rollback();
            return false;
        }
        if (!batch.Commit())
            return fail(step, batch.Error());
        return true;
    }

    bool structures() {
        RegenerationOptions o;
        o.waitMs = 0;
        o.hooks.employee = [this](const QString& name, int index, int count) {
            report(Step::Structures, name, index, count);
        };
        const RegenerationSummary r = RegenerateAllStructures(m_o.company, o);
        // Employee failures are kept even when the regeneration as a whole succeeds.
        for (const RegenerationFailure& f : r.failures)
            m_s.employeeFailures.append({Step::Structures, f.empCode, f.empName, f.error});
        if (!r.ok) {
            QString why = r.error;
            // When an employee is named, the reason reads "name(code): error".
            if (!r.failedEmpCode.isEmpty())
                why = QStringLiteral("%1(%2): %3").arg(r.failedEmpName, r.failedEmpCode, r.error);
            return fail(Step::Structures, why);
        }
        // Counts every employee whose structure was either rewritten or found unchanged.
        m_s.structures = r.regenerated + r.unchanged;
        return true;
    }

    bool attendance() {
        const KntaeBatchSummary a = GenerateAttendanceMonth(m_o.company, m_o.month, QString(), m_o.checkWeeks);
        if (!a.ok)
            return fail(Step::Attendance, a.error);
        m_s.attendanceAdded = a.added;
        m_s.attendanceKept = a.kept;
        m_s.weeklyHolidays = a.holidays;
        m_s.longWeeks = a.longWeeks;
        return true;
    }

    bool payroll() {
        pay::PayMonthOptions o;
        o.mode = m_o.insurance;
        o.progress = [this](const QString& name, int index, int count) {
            report(Step::Payroll, name, index, count);
            // Each employee is forwarded as progress, and the callback answers true every time.
            return true;
        };
        const pay::PayMonthSummary p =
            pay::GeneratePayMonth(pay::PayMonthKey{m_o.company, m_ye, m_mon, QStringLiteral("급여")}, o);
        m_s.employees = p.employees;
        // Skipped employees are recorded before the ok check, so they appear even when the step
        // fails.
        for (const pay::SkippedEmployee& k : p.skipped)
            m_s.employeeFailures.append({Step::Payroll, k.empCd, k.empNm, k.reason});
        if (!p.ok)
            return fail(Step::Payroll, p.error);
        return true;
    }

    // The stored month adds up row by row, and the wage structures pay at least the minimum wage.
    bool closing() {
        // The rows are kept in m_rows for the documents step.
        m_rows = MonthPayRows(m_o.company, m_ye, m_mon);
        m_s.paid = int(m_rows.size());
        m_s.kbhap = m_s.konghap = m_s.silpay = 0;
        for (const QVariantMap& r : m_rows) {
            m_s.kbhap += r.value(QStringLiteral("kbhap")).toDouble();
            m_s.konghap += r.value(QStringLiteral("konghap")).toDouble();
            m_s.silpay += r.value(QStringLiteral("silpay")).toDouble();
        }
        // Minimum-wage findings are only reported. The step fails only when some row's stored
        // totals differ from its slots.
        m_s.minimumWage = MinimumWageFindings(m_o.company, m_o.month);
        m_s.closing = pay::CheckPayTotals(m_rows);
        if (!m_s.closing.isEmpty())
            return fail(Step::Closing, QStringLiteral("급여 합계가 맞지 않는 직원 %1명").arg(m_s.closing.size()));
        return true;
    }

    bool documents() {
        // Documents runs only after closing succeeded, so m_rows holds that step's rows.
        if (m_rows.isEmpty())
            return fail(Step::Documents, QStringLiteral("출력할 급여 자료가 없습니다."));
        if (!m_o.reports)
            return fail(Step::Documents, QStringLiteral("보고서 프로그램이 지정되지 않았습니다."));
        QString dir = m_o.outputDir;
        // Without an output folder, files go to a fixed subfolder of a folder named from the
        // company name under the data root.
        if (dir.isEmpty())
            dir = QDir(QDir(AppPaths::DataRoot()).filePath(SafeFileNamePart(m_s.companyName)))
                      .filePath(QStringLiteral("출력자료"));
        if (!QDir().mkpath(dir))
            return fail(Step::Documents, QStringLiteral("출력 폴더를 만들지 못했습니다: %1").arg(dir));

        // The pay date text comes from the company's knro_type3 and dt_pay.
        const QString payDate = PayDateText(m_ye, m_mon, m_comp.value(QStringLiteral("knro_type3")).toString().trimmed(),
                                            m_comp.value(QStringLiteral("dt_pay")).toString().trimmed());
        const QString exclusions = PrintExclusions(m_rows);
        const QString kind = QStringLiteral("급여");
        const QString pdf = QStringLiteral("PDF");
        // Two reports, each paired with the name used in progress and failure texts.
        const QList<QPair<QString, QString>> requests = {
            {QStringLiteral("임금대장"),
             BuildReportRequest(QStringLiteral("RptPayList1.rpt"), pdf,
                                LedgerParameters(m_o.company, m_ye, m_mon, kind, QStringLiteral("전체"), payDate, exclusions),
                                m_s.companyName)},
            {QStringLiteral("급여명세서"),
             BuildReportRequest(QStringLiteral("RptKBList1.rpt"), pdf,
                                PaySlipParameters(m_o.company, m_ye, m_mon, kind, payDate, exclusions), m_s.companyName)},
        };
        for (int i = 0; i < requests.size(); ++i) {
            report(Step::Documents, requests[i].first, i + 1, int(requests.size()));
            const ReportOutcome r = m_o.reports->write(requests[i].second, dir);
            // Files are collected even from a failing report, and the first failure ends the step.
            m_s.files << r.files;
            if (!r.ok)
                return fail(Step::Documents, requests[i].first + QStringLiteral(": ") + r.error);
        }
        return true;
    }

    const Options& m_o;
    Summary m_s;
    QList<Step> m_steps;
    int m_index = 0;
    QString m_ye, m_mon;
    QVariantMap m_comp;
    QList<QVariantMap> m_rows;
};

// Whole won, unlike pay::Won, which keeps up to two decimals.
QString Won(double v) { return FormatFloat(QStringLiteral("#,##0"), v); }

} // namespace

QString StepName(Step step) {
    switch (step) {
    case Step::Structures: return QStringLiteral("급여체계");
    case Step::Attendance: return QStringLiteral("근태");
    case Step::Payroll: return QStringLiteral("급여");
    case Step::Closing: return QStringLiteral("마감점검");
    case Step::Documents: return QStringLiteral("출력물");
    }
    // Fallback for a step value outside the switch.
    return QString();
}

// The Run lives only for this call, so the options reference stays valid throughout.
Summary RunMonthEnd(const Options& options) { return Run(options).go(); }

QString SummaryLine(const Summary& s) {
    QString line = QStringLiteral("%1 %2: 직원 %3명, 지급 %4명, 급여계 %5, 공제계 %6, 실급여 %7, 52시간 초과 %8주, "
                                  "최저임금 미달 %9명")
                       .arg(s.company, s.companyName)
                       .arg(s.employees)
                       .arg(s.paid)
                       .arg(Won(s.kbhap), Won(s.konghap), Won(s.silpay))
                       .arg(s.longWeeks.size())
                       .arg(s.minimumWage.size());
    if (!s.employeeFailures.isEmpty())
        line += QStringLiteral(", 직원 오류 %1명").arg(s.employeeFailures.size());
    // The status names only the first failed step. The error count above counts failure entries,
    // so one employee can count more than once.
    line += s.stepFailures.isEmpty() ? QStringLiteral(" - 완료")
                                     : QStringLiteral(" - 실패(%1)").arg(StepName(s.stepFailures.first().first));
    if (s.dryRun)
        line += QStringLiteral(" [모의 실행]");
    return line;
}

QStringList SummaryLines(const Summary& s) {
    QStringList lines{QStringLiteral("%1 %2 %3 월마감%4")
                          .arg(s.company, s.companyName, s.month, s.dryRun ? QStringLiteral(" (모의 실행: 저장하지 않음)") : QString())};
    // Structure and attendance counts appear only for steps that finished.
    for (Step step : s.done) {
        if (step == Step::Structures)
            lines << QStringLiteral("급여체계: %1명 재적용").arg(s.structures);
        else if (step == Step::Attendance)
            lines << QStringLiteral("근태: 생성 %1일, 기존 %2일 유지, 주휴 %3일")
                         .arg(s.attendanceAdded)
                         .arg(s.attendanceKept)
                         .arg(s.weeklyHolidays);
    }
    lines << QStringLiteral("직원 %1명, 지급 %2명: 급여계 %3, 공제계 %4, 실급여 %5")
                 .arg(s.employees)
                 .arg(s.paid)
                 .arg(Won(s.kbhap), Won(s.konghap), Won(s.silpay));
    for (const EmployeeLongWeek& w : s.longWeeks)
        lines << QStringLiteral("주 52시간 초과: %1(%2) %3").arg(w.empName, w.empCode, LongWeekText(w.week));
    for (const MinimumWageFinding& m : s.minimumWage)
        lines << QStringLiteral("최저임금 미달: %1(%2) 시급 %3 < %4").arg(m.empNm, m.empCd, Won(m.hourly), Won(m.minimum));
    for (const QString& c : s.closing)
        lines << c;
    for (const EmployeeFailure& f : s.employeeFailures)
        lines << QStringLiteral("오류 [%1] %2(%3): %4").arg(StepName(f.step), f.empNm, f.empCd, f.reason);
    for (const QString& f : s.files)
        lines << QStringLiteral("파일: %1").arg(f);
    for (const auto& [step, why] : s.stepFailures)
        lines << QStringLiteral("실패 [%1]: %2").arg(StepName(step), why);
    lines << (s.ok() ? QStringLiteral("월마감 완료") : QStringLiteral("월마감 미완료"));
    return lines;
}

} // namespace nemosa::monthend
