#pragma once

// The dataset slots of AdoSets by name. A slot is shared by every window and batch that opens it;
// a number with two roles carries one name per role, each saying that it shares the slot.
namespace nemosa::slot {

inline constexpr int PasteSource = 5;      ///< attendance: source rows of the month paste
inline constexpr int AdminEmployees = 18;  ///< the administrator's employee tab
inline constexpr int Emp = 12;             ///< hx_emp of the company (the employee list of a window)
inline constexpr int CodeCheck = 12;       ///< existence checks of codes (CodeExists); shares slot 12
inline constexpr int PrevMonthDays = 27;   ///< attendance rows of the month before
inline constexpr int AdminMembers = 27;    ///< the administrator's member tab; shares slot 27
inline constexpr int Sundays = 28;         ///< Sunday rows credited with the weekly paid holiday
inline constexpr int AdminLogins = 28;     ///< the administrator's login tab; shares slot 28
inline constexpr int Company = 30;         ///< hx_comp: the session's company (every company after a sign-up)
inline constexpr int Lookup = 31;          ///< lookup dialog rows, next sequence numbers, company serials
inline constexpr int Member = 32;          ///< hx_login rows of the login
inline constexpr int LaborOffice = 33;     ///< labour offices
inline constexpr int EmpPay = 34;          ///< hx_emppay: wage structures
inline constexpr int Days = 40;            ///< the month's hx_kntae days or vhx_kntae sums of a window
inline constexpr int MonthSums = 41;       ///< vhx_kntae rows of the month
inline constexpr int PayItem = 42;         ///< hx_payitem row read by the work windows and batches
inline constexpr int RestHours = 43;       ///< rest lengths of one employee, day or shift
inline constexpr int Roster = 44;          ///< roster card or roster list source
inline constexpr int PayItemSettings = 45; ///< hx_payitem row of the pay-item settings and the login
inline constexpr int Absence = 46;         ///< employees with a "결근" day in the month
inline constexpr int CellMap = 47;         ///< the cell map of a document
inline constexpr int PayWork = 47;         ///< payroll procedure answers; shares slot 47 with CellMap
inline constexpr int CompEmp = 48;         ///< company and employee fields of one employee
inline constexpr int AdminPay = 48;        ///< the administrator's pay tab; shares slot 48
inline constexpr int PaySlipRows = 49;     ///< pay-slip rows
inline constexpr int EmpList = 50;         ///< the employee list shown by attendance and payroll
inline constexpr int LedgerRows = 51;      ///< wage-ledger rows
inline constexpr int AdminCompanies = 51;  ///< the administrator's company tab; shares slot 51
inline constexpr int RestRows = 56;        ///< hv_emp_hyu: rest periods of one employee, day or shift
inline constexpr int TransferRows = 67;    ///< transfer-list rows
inline constexpr int LeaveResult = 69;     ///< annual-leave ledger rows
inline constexpr int Existing = 74;        ///< existence check before a row is saved
inline constexpr int Work = 75;            ///< register scratch: procedure results, copy source, print data
inline constexpr int Import = 76;          ///< rows of an import on their way to the database
inline constexpr int PayRow = 78;          ///< the pay row(s) being worked on
inline constexpr int CalendarWork = 88;    ///< calendar scratch
inline constexpr int Calendar = 89;        ///< the month's calendar
inline constexpr int Statutory = 94;       ///< hx_statutory rows
inline constexpr int StatutoryCheck = 95;  ///< existence check before a statutory row is stored

} // namespace nemosa::slot
