#pragma once

#include "documents/empout/PayStructCells.h"

#include <QString>

#include <optional>

// The document commands of the employee lists and the employee register: each one runs the common
// document steps (busy message, output folder) and hands its slots to a writer of UnitEmpOut.
namespace nemosa {

class DataSet;

/// Company and employee fields of one employee for the contracts' cell maps (slot 48).
QString ContractSourceSql(const QString& empCode);
/// Company and employee fields of one employee for the statement's cell map (slot 48).
QString PayStructSourceSql(const QString& empCode);
/// One employee (roster card) or all employees of the company (roster list) for slot 44.
QString RosterSourceSql(const QString& empCode);
QString RosterListSourceSql();

/// The statement a pay kind gets: 시급제, 연봉제, 월급제; none for any other kind.
std::optional<PayStructKind> PayStructKindOf(const QString& knroType1);
/// The statement's template name of a kind ("월급제급여체계", ...).
QString PayStructTemplateName(PayStructKind kind);

/// Employment contract of the employee on the current row of slot 12: the day-work contract of the
/// employee's contract type, or the shift contract. False when no document was made.
bool ContractCommand();
/// Pay-structure statement of the employee on the current row of slot 12 (slots 34 and 42 hold the
/// company's pay structures and pay items). `payKindText` is printed in the header.
bool PayStructureCommand(const QString& payKindText);
/// The statement printed from the employee register: `rows` holds the joined company, employee and
/// pay-structure row of the employee, slot 42 the company's pay items.
bool PrintPayStructure(const DataSet& rows, const QString& payKind);
/// Roster card of the employee on the current row of slot 12.
bool RosterCardCommand();
/// Roster list of all employees of the company.
bool RosterListCommand();

} // namespace nemosa
