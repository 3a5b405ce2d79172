#pragma once

#include "employees/WageWork.h"

#include <QVariantMap>

// The three wage-structure generators, one per work type. Each reads the employee, company,
// pay-item and pay-structure rows, computes the hour buckets of its work type, runs the amounts
// step and returns the finished hx_emppay row (a changed copy of in.emppay). They throw InputError
// for bad input and change nothing then.
namespace nemosa::wage {

QVariantMap EmpPost_DayWork(const WageRowsIn& in);    ///< 상근제
QVariantMap EmpPost_TwoShift(const WageRowsIn& in);   ///< 2교대제
QVariantMap EmpPost_ThreeShift(const WageRowsIn& in); ///< 3교대제

} // namespace nemosa::wage
