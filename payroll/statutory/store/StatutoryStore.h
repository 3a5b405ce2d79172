#pragma once

#include "payroll/statutory/DatedFigures.h"

#include <QList>
#include <QString>

namespace nemosa::statutory {

/// The value text of a figure in force in a month "YYYY-MM" (the row with the latest effective month
/// not after it); empty when none. Read through GlobalTable(), so on any backend of the data road.
QString FigureInForce(const QString& name, const QString& month);

/// Every figure in force in a month. Throws InputError for a month that is not "YYYY-MM" or a stored
/// value the engines cannot read.
StatutoryFigures LoadFiguresInForce(const QString& month);

/// Every stored row, ordered by figure and month.
QList<DatedFigure> LoadDatedFigures();

/// Stores one row (a new effective month is added, an existing one replaced). Returns an empty text
/// on success, else the message (an unknown figure, a bad month or value, a database error).
QString SaveDatedFigure(const DatedFigure& row);

} // namespace nemosa::statutory
