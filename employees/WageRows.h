#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// Reading and writing columns of the rows the wage-structure engine works on. Column names are
// matched without regard to case ("Is41" and "is41" are the same column): the rows' names are folded
// to lower case once when they come in (FoldColumnNames), a lookup folds the name it asks for.
namespace nemosa::wage {

/// The row with every column name in lower case (the row itself when it already is). Of names
/// that differ only in case, the lower-case one wins, else the first in the row's order.
QVariantMap FoldColumnNames(const QVariantMap& row);

/// The value of a column of a folded row; an invalid QVariant when the row has no such column.
QVariant ColumnValue(const QVariantMap& row, const QString& column);

/// The column as text (empty for a missing or null column).
QString ColumnText(const QVariantMap& row, const QString& column);

/// A number column: 0 when missing, null or an empty text; a text must read as a decimal number.
/// Throws InputError naming `caption` otherwise.
double ColumnNumber(const QVariantMap& row, const QString& column, const QString& caption);

/// A rate or other number typed as text: must read as a decimal number (blanks around it allowed).
/// Throws InputError "<caption> '<text>'은(는) 올바른 숫자가 아닙니다." otherwise.
double TextNumber(const QString& text, const QString& caption);

/// Writes a column of a folded row under its lower-case name.
void SetColumn(QVariantMap& row, const QString& column, const QVariant& value);

} // namespace nemosa::wage
