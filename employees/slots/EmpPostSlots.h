#pragma once

#include "employees/WageStructure.h"
#include "employees/WageWork.h"

// The wage-structure generators as the windows run them: over the current rows of the dataset
// slots rather than over rows passed in.
//   slot 12  hx_emp      positioned on the employee
//   slot 30  hx_comp     the company row
//   slot 42  hx_payitem  the company's pay items (an empty or unopened slot reads every flag as empty)
//   slot 34  hx_emppay   positioned on the employee's pay-structure row (found or freshly appended)
// A generator writes its result into the current row of slot 34 and posts it, so the before-post
// handler marks it for the caller's FuncSave. On bad input (a premium rate that is no number, ...)
// nothing is written: the result carries ok = false and the text for the user, and the caller
// shows it and saves nothing.
namespace nemosa {

/// Reads the current rows of slots 12, 30, 42 and 34. Throws InputError when slot 12, 30 or 34
/// has no current row.
wage::WageRowsIn EmpPost_Init();

/// Writes a finished hx_emppay row into the current row of slot 34 and posts it.
void EmpPost_Amounts(const QVariantMap& emppay);

WageStructureResult EmpPost_DayWork();    ///< 상근제
WageStructureResult EmpPost_TwoShift();   ///< 2교대제
WageStructureResult EmpPost_ThreeShift(); ///< 3교대제

/// Runs the generator of the employee's work type (`knro_type` of slot 12) when the company's
/// `Is40` (slot 30) is "40시간"; any other work type or setting runs nothing (`generated` false).
WageStructureResult EmpPost_ByWorkType();

} // namespace nemosa
