#pragma once

#include "payroll/slots/PaySlots.h"

#include <QList>
#include <QString>

#include <functional>

namespace nemosa::pay {

/// An employee the generation left out, and why.
struct SkippedEmployee {
    QString empCd;
    QString empNm;
    QString reason;
};

struct PayMonthSummary {
    int employees = 0; ///< employed employees of the company
    int generated = 0; ///< pay rows written
    QList<SkippedEmployee> skipped;
    double kbhap = 0, konghap = 0, silpay = 0;
    bool ok = true;         ///< false: nothing was written; `error` says why
    bool cancelled = false; ///< stopped by the caller; nothing was written
    QString error;
};

struct PayMonthOptions {
    InsuranceMode mode = InsuranceMode::Direct;
    PayCalculators calculators; ///< none: the dated statutory figures of the month
    /// Before each employee: name, 1-based position, count. Returning false cancels the run.
    std::function<bool(const QString& empNm, int index, int count)> progress;
};

/// The full generation of a month and kind: reads the company's employed employees, structures, pay
/// items and the month's attendance once, generates every employee's row in memory (employees
/// without a structure, hourly earners without attendance and employees with bad figures are named
/// in `skipped`), then replaces the month's rows of that kind in one transaction. A cancel or a
/// failure leaves the stored month as it was.
PayMonthSummary GeneratePayMonth(const PayMonthKey& key, const PayMonthOptions& options);

/// The summary as the batch command prints it.
QString SummaryText(const PayMonthSummary& s);

} // namespace nemosa::pay
