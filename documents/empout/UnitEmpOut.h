#pragma once

#include "documents/empout/ContractCells.h"
#include "documents/empout/PayStructCells.h"

#include <QString>
#include <QVariantMap>

// The per-employee documents: employment contracts, the roster card and the roster list, and the
// pay-structure statements. Each writer computes its cells (ContractCells, PayStructCells) from the
// rows of the dataset slots and writes them into a copy of its template.
namespace nemosa {

class DataSet;
class TQZWriteExcel;

/// A row of a dataset as a row map, column names in lower case (empty when there is no such row).
QVariantMap DataSetRow(const DataSet& ds, int row);
/// The current row of a dataset as a row map.
QVariantMap DataSetRow(const DataSet& ds);
/// The current row of a slot as a row map.
QVariantMap SlotRow(int slot);

/// Rest texts of the employee of slot 12 for a work type (div1) and a day or shift (div2), from
/// the break periods in hx_emp_hyu in the order of their serials.
RestTexts RestPeriodTexts(const QString& div1, const QString& div2);
RestTexts RestPeriodTextsFor(const QString& empCode, const QString& div1, const QString& div2);
/// Total rest hours of the employee of slot 12 for div1 and div2 (hv_emp_hyu).
double RestHoursSum(const QString& div1, const QString& div2);
double RestHoursSumFor(const QString& empCode, const QString& div1, const QString& div2);

/// Writes cells with Write_Single.
void WriteCells(TQZWriteExcel& writer, const DocCells& cells);

/// Contract of a day-work employee: the cell map of slot `cellMap` over the row of slot `source`
/// (guarded), then the contract type's cells for the employee of slot 12.
void WriteDayContract(const QString& templatePath, const QString& baseName, int cellMap, int source);
/// Contract of a two- or three-shift employee.
void WriteShiftContract(const QString& templatePath, const QString& baseName, int cellMap, int source);
/// Roster card of the employee of slot `source` (cell map unguarded, texts and whole numbers only).
void WriteRosterCard(const QString& templatePath, const QString& baseName, int cellMap, int source);
/// Roster list of every employee of slot `source`.
void WriteRosterList(const QString& templatePath, const QString& baseName, int source);

/// A pay-structure statement of the given kind for `in`; the cell map of slot `cellMap` over the
/// row of slot `source` places the company's fields (guarded). The hourly statement's copy carries
/// the employee's name.
void WritePayStructure(PayStructKind kind, const QString& templatePath, const QString& docName,
                       const PayStructInput& in, int cellMap, int source);
/// The statements for the employee of slot 12 with its rows of slots 34 and 42.
void PayStructMonthly(const QString& templatePath, const QString& docName, const QString& payKindText, int cellMap,
                      int source);
void PayStructHourly(const QString& templatePath, const QString& docName, const QString& payKindText, int cellMap,
                     int source);
void PayStructAnnual(const QString& templatePath, const QString& docName, const QString& payKindText, int cellMap,
                     int source);
/// The statement input of the employee of slot 12: its pay-structure row located in slot 34, the
/// pay items of slot 42 and, when it has contracted special work, the special hours per weekday.
PayStructInput PayStructInputOfSlots(const QString& payKindText);
/// The contracted special-work hours of the employee for 월..금 (RestHoursSum of "특근" and the day).
std::array<double, 5> SpecialWorkHours(const QString& empCode);

} // namespace nemosa
