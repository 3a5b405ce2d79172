#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// Reading and writing columns of the rows the wage-structure engine works on. Column names are
// matched without regard to case ("Is41" and "is41" are the same column).
namespace nemosa::wage {

/// The value of a column; an invalid QVariant when the row has no such column.
QVariant ColumnValue(const QVariantMap& row, const QString& column);

/// The column as text (empty for a missing or null column).
QString ColumnText(const QVariantMap& row, const QString& column);

/// A number column: 0 when missing, null or an empty text; a text must read as a decimal number.
/// Throws InputError naming `caption` otherwise.
double ColumnNumber(const QVariantMap& row, const QString& column, const QString& caption);

/// A rate or other number typed as text: must read as a decimal number (blanks around it allowed).
/// Throws InputError "<caption> '<text>'은(는) 올바른 숫자가 아닙니다." otherwise.
double TextNumber(const QString& text, const QString& caption);

/// Writes a column under its lower-case name, replacing the column whatever the case of its key.
void SetColumn(QVariantMap& row, const QString& column, const QVariant& value);

} // namespace nemosa::wage
