#pragma once

#include "employees/WageWork.h"

#include <QVariantMap>

// The three wage-structure generators, one per work type. Each reads the employee, company,
// pay-item and pay-structure rows, computes the hour buckets of its work type and runs the amounts
// step. They throw InputError for bad input and change nothing then.
namespace nemosa::wage {

WageFigures EmpPost_DayWork(const WageInputs& in);    ///< 상근제
WageFigures EmpPost_TwoShift(const WageInputs& in);   ///< 2교대제
WageFigures EmpPost_ThreeShift(const WageInputs& in); ///< 3교대제

/// The same over the rows: the finished hx_emppay row, a changed copy of in.emppay, whose names must
/// be lower case already (FoldColumnNames).
QVariantMap EmpPost_DayWork(const WageRowsIn& in);
QVariantMap EmpPost_TwoShift(const WageRowsIn& in);
QVariantMap EmpPost_ThreeShift(const WageRowsIn& in);

} // namespace nemosa::wage
