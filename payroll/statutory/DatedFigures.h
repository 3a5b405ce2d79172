#pragma once

#include "payroll/statutory/Statutory.h"

#include <QList>
#include <QString>

namespace nemosa::statutory {

/// One row of the dated table: a figure's value from an effective month on.
struct DatedFigure {
    QString name;
    QString month; ///< "YYYY-MM", the first month the value applies to
    QString value; ///< exact text ("4.75", "0.9448/7.19", "6590000")
    QString source;
    bool verified = true;
};

/// Whether a text is a month "YYYY-MM".
bool IsMonthText(const QString& month);

/// The value of each figure in force in `month`: for each name, the row with the latest effective
/// month not after it.
QHash<QString, QString> ValuesInForce(const QList<DatedFigure>& rows, const QString& month);

/// FiguresFromValues(month, ValuesInForce(rows, month)).
StatutoryFigures FiguresInForce(const QList<DatedFigure>& rows, const QString& month);

} // namespace nemosa::statutory
