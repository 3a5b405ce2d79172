/*
 * Generates every employee's pay row of a month and replaces the stored month with them in one
 * final call. Rows are only collected while the loop runs, so a load failure, a missing dated
 * figure in automatic mode, or a cancel returns before anything is written. Employees without a
 * pay structure, without attendance or with an input error are skipped with a reason, and the
 * totals add up only the generated rows. SummaryText turns the result into the lines shown to the
 * user.
 */
#include "payroll/slots/PayMonthGeneration.h"

#include "common/Errors.h"
#include "common/NumberFormat.h"
#include "payroll/engine/PayRowAccess.h"
#include "payroll/slots/PayMonthStore.h"
#include "payroll/slots/StatutoryCalculators.h"

#include <memory>

namespace nemosa::pay {

PayMonthSummary GeneratePayMonth(const PayMonthKey& key, const PayMonthOptions& options) {
    PayMonthSummary s;
    PayMonthData data;
    try {
        // If the month cannot be loaded, generation ends before the first progress call.
        data = LoadPayMonth(key);
    } catch (const InputError& e) {
        s.ok = false;
        s.error = e.text();
        return s;
    }
    // The dated statutory figures of the month, unless the caller brings its own.
    PayCalculators calculators = options.calculators;
    std::unique_ptr<MonthCalculators> dated;
    // Missing dated figures are fatal only in automatic mode; in other modes generation goes on
    // with whatever calculators the options held.
    if (!calculators.insurance) {
        try {
            dated = std::make_unique<MonthCalculators>(key.month());
            calculators = dated->calculators();
        } catch (const InputError& e) {
            if (options.mode == InsuranceMode::Automatic) {
                s.ok = false;
                s.error = e.text();
                return s;
            }
        }
    }
    s.employees = int(data.employees.size());
    QList<QVariantMap> rows;
    rows.reserve(s.employees);
    for (int i = 0; i < s.employees; ++i) {
        const QVariantMap& emp = data.employees[i];
        const QString code = Text(emp, QStringLiteral("emp_cd"));
        const QString name = Text(emp, QStringLiteral("emp_nm"));
        // Progress is reported before each employee with a 1-based index; a false answer cancels
        // with nothing saved.
        if (options.progress && !options.progress(name, i + 1, s.employees)) {
            s.cancelled = true;
            s.ok = false;
            s.error = QStringLiteral("취소되었습니다. 저장된 급여는 바뀌지 않았습니다.");
            return s;
        }
        // Only input errors skip an employee; any other exception leaves the function, and nothing
        // is saved.
        try {
            PayInput in = data.inputFor(emp, key, options.mode, {});
            in.calculators = calculators;
            const PayOutcome out = GeneratePayRow(in);
            if (out.status == PayStatus::NoStructure) {
                s.skipped << SkippedEmployee{code, name, QStringLiteral("급여체계가 없습니다.")};
                continue;
            }
            if (out.status == PayStatus::NoAttendance) {
                s.skipped << SkippedEmployee{code, name, QStringLiteral("해당월 근태자료가 없습니다.")};
                continue;
            }
            rows << out.row;
            s.kbhap += Num(out.row, QStringLiteral("kbhap"));
            s.konghap += Num(out.row, QStringLiteral("konghap"));
            s.silpay += Num(out.row, QStringLiteral("silpay"));
        } catch (const InputError& e) {
            s.skipped << SkippedEmployee{code, name, e.text()};
        }
    }
    // An empty reason means the month was replaced. On failure the totals are zeroed so the
    // summary does not show sums of unsaved rows.
    const QString reason = ReplacePayMonth(key, rows);
    if (!reason.isEmpty()) {
        s.ok = false;
        s.error = reason;
        s.kbhap = s.konghap = s.silpay = 0;
        return s;
    }
    // E.g. ten employees with two skipped gives 8 generated.
    s.generated = int(rows.size());
    return s;
}

QString SummaryText(const PayMonthSummary& s) {
    auto won = [](double v) { return FormatFloat(QStringLiteral("#,##0.##"), v); };
    // E.g. 10 employees, 8 generated and 2 skipped give the counts line, then the three totals,
    // then one line for each skipped employee and a failure line when the run was not ok.
    QString text = QStringLiteral("직원 %1명: 급여 생성 %2, 건너뜀 %3\n급여계 %4, 공제계 %5, 실급여 %6\n")
                       .arg(s.employees)
                       .arg(s.generated)
                       .arg(s.skipped.size())
                       .arg(won(s.kbhap), won(s.konghap), won(s.silpay));
    for (const SkippedEmployee& k : s.skipped)
        text += QStringLiteral("건너뜀 %1(%2): %3\n").arg(k.empNm, k.empCd, k.reason);
    if (!s.ok)
        text += QStringLiteral("실패: %1\n").arg(s.error);
    return text;
}

} // namespace nemosa::pay
