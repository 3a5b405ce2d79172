#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace nemosa {

/// What the company-wide regeneration tells its caller while it runs.
struct RegenerationHooks {
    /// The busy message: "데이타 저장중.." while the slots are read, then the same text followed by
    /// the name of the employee in work.
    std::function<void(const QString& text)> showBusy;
    std::function<void()> hideBusy;
    /// Before each employee: name, 1-based position and the number of employees.
    std::function<void(const QString& empName, int index, int count)> employee;
    /// The pause after each saved employee; default: sleeping the thread.
    std::function<void(int ms)> wait;
};

struct RegenerationOptions {
    int waitMs = 1000; ///< pause after each saved employee; 0 for batch runs
    RegenerationHooks hooks;
};

/// An employee whose row the database refused.
struct RegenerationFailure {
    QString empCode;
    QString empName;
    QString error; ///< the database's text
};

/// The outcome of one regeneration.
struct RegenerationSummary {
    int employees = 0;   ///< employee rows of the company
    int regenerated = 0; ///< a generator ran and the row was stored
    int skipped = 0;     ///< `isauto` "NO": hours entered by hand, left alone
    int unchanged = 0;   ///< stored without a generator (work type outside the three, or not "40시간")
    int created = 0;     ///< pay-structure rows stored for employees that had none
    int failed = 0;      ///< rows the database refused (`failures`); they keep their change mark
    QList<RegenerationFailure> failures;
    bool ok = true; ///< false: `error` says why (a refused row, or the run stopped at `failedEmpName`)
    QString error;
    QString failedEmpCode;
    QString failedEmpName;
};

/// The default pause after each employee: the key "RegenerateWaitMs" of section "USER" in my1.ini
/// in the program folder, 1000 ms when it is missing or no whole number of at least 0.
int RegenerationWaitSetting();

/// Regenerates the wage structure of every employee of the company: reopens slots 30 (hx_comp),
/// 34 (hx_emppay), 42 (hx_payitem) and 12 (hx_emp) for the company, then for each employee whose
/// `isauto` is not "NO" finds or appends the pay-structure row, runs the generator of the work type
/// when the company's `Is40` is "40시간", saves the row and pauses. Every row is written in one
/// transaction, each employee under a savepoint of its own: a row the database refuses is rolled
/// back, counted in `failed` with the database's text and keeps its change mark, while the others
/// are stored together. A generator error stops the run at that employee; the rows saved before it
/// are stored.
RegenerationSummary RegenerateAllStructures(const QString& compCode, const RegenerationOptions& options = {});

} // namespace nemosa
