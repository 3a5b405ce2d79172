#pragma once

#include <QString>

class QBoxLayout;
class QComboBox;

namespace nemosa {

/// The year and month boxes of a work window: the years around today are offered and any other
/// year can be typed; months "01" to "12".
struct WorkMonthBoxes {
    QComboBox* year = nullptr;
    QComboBox* month = nullptr;

    /// Creates the boxes (objectNames cbYear, cbMonth) with their labels "년도" and "월" in a row.
    static WorkMonthBoxes Add(QBoxLayout* row);
    /// Shows the session's WorkYear and WorkMonth (this year when none is set).
    void ShowWorkMonth() const;
    /// Writes the boxes back into WorkYear and WorkMonth; a typed year that makes no date leaves
    /// the working month alone.
    void StoreWorkMonth() const;
    /// "yyyy-mm" of the boxes.
    QString Month() const;
};

} // namespace nemosa
