#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace nemosa {

class DataSet;

/// The dialogs and outputs the employee register calls, in one place. Start-up (or a test) points
/// them at the break and special-work dialogs, the lookup dialog and the report layer; until then
/// the defaults below serve.
struct EmpRegisterHooks {
    /// The break dialog for (employee, work type, row); the total break "hh:mm" when it closed
    /// with OK. Default: no dialog, nothing changes.
    std::function<std::optional<QString>(const QString& emp, const QString& div1, const QString& div2)>
        openBreakDetails;
    /// The special-work dialog (kind "특근") for the employee; its total "hh:mm" on OK.
    std::function<std::optional<QString>(const QString& emp)> openSpecialWork;
    /// The employee lookup "인사코드조회"; the chosen employee code, empty when none.
    /// Default: a plain pick list of the company's employees.
    std::function<QString()> chooseEmployee;
    /// The import file; empty when cancelled. Default: an open-file dialog in startFolder.
    std::function<QString(const QString& startFolder)> chooseImportFile;
    /// The pay-structure print of one employee: the joined company, employee and pay-structure
    /// rows and the pay kind. Default: the pay-structure statement of the employee.
    std::function<void(DataSet& rows, const QString& payKind)> printPayStructure;
};

/// The hooks of the process (filled with the defaults on first use).
EmpRegisterHooks& RegisterHooks();

} // namespace nemosa
