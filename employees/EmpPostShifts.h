#pragma once

#include "employees/WageWork.h"

// Rules the two- and three-shift generators share. `shifts` is 2 or 3: every monthly figure is
// divided by it; `tail` is how the formula texts write that division with the month ("/2/12",
// "*1/3*1/12").
namespace nemosa::wage {

/// Overtime of shift i with X net hours over `days` working days a week into yeon_time(i+1): beyond 44
/// weekly hours the first 4 overtime hours at the company rate and the rest at the employee's rate;
/// 0 to 4 overtime hours all at the company rate (this rule comes second and wins where both hold).
void ShiftOvertime(WageWork& w, int i, double X, int days, int shifts, std::string_view tail);

/// Rest-day regimes: the hours beyond 8 (yeon_time4 + i) and the work (yeon_time7, 72, 73) of the
/// 52 - 12m weekly rest days worked in a year.
void ShiftRestDaysWorked(WageWork& w, int i, double X, int shifts, std::string_view tail);

/// Holiday regimes, worker not on weekly rest days: the hours beyond 8 and the work of the 52 holidays
/// of the year. `holidayHours` writes the shift's hours (%1) times 52 times the holiday rate (%2):
/// "(%1*52)*%2" or "((%1)*52)*%2".
void ShiftHolidaysWorked(WageWork& w, int i, double X, int shifts, std::string_view tail,
                         std::string_view holidayHours);

/// Holiday regimes, worker also on weekly rest days: the rest days worked and every holiday of the year.
void ShiftHolidaysAndRestDaysWorked(WageWork& w, int i, double X, int shifts, std::string_view tail);

} // namespace nemosa::wage
