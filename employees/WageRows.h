#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <algorithm>

// Reading and writing columns of the rows the wage-structure engine works on. Column names are
// matched without regard to case ("Is41" and "is41" are the same column): a row's names are folded to
// lower case once (FoldColumnNames), a lookup folds the name it asks for. The generators themselves
// read their columns through WageInputs, which follows the same rule in one walk over each row.
namespace nemosa::wage {

/// True when the name has an upper-case letter (a row name that FoldColumnNames moves).
bool HasUpper(const QString& name);

/// -1, 0 or 1 as `a` sorts before, with or after `b` in a row (QString's order: UTF-16 code units,
/// a prefix first). Inline: rows are walked beside sorted name tables once per run.
inline int CompareColumnNames(QStringView a, QStringView b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

/// The row with every column name in lower case (the row itself when it already is). Of names
/// that differ only in case, the lower-case one wins, else the first in the row's order.
QVariantMap FoldColumnNames(const QVariantMap& row);

/// The value of a column of a folded row; an invalid QVariant when the row has no such column.
QVariant ColumnValue(const QVariantMap& row, const QString& column);

/// The column as text (empty for a missing or null column).
QString ColumnText(const QVariantMap& row, const QString& column);

/// A column's value as text: empty for a missing or null value.
QString ValueText(const QVariant& v);

/// A number column: 0 when missing, null or an empty text; a text must read as a decimal number.
/// Throws InputError naming `caption` otherwise.
double ColumnNumber(const QVariantMap& row, const QString& column, const QString& caption);
/// A column's value read as ColumnNumber reads it.
double ValueNumber(const QVariant& v, const QString& caption);

/// A rate or other number typed as text: must read as a decimal number (blanks around it allowed).
/// Throws InputError "<caption> '<text>'은(는) 올바른 숫자가 아닙니다." otherwise.
double TextNumber(const QString& text, const QString& caption);

/// Writes a column of a folded row under its lower-case name.
void SetColumn(QVariantMap& row, const QString& column, const QVariant& value);

} // namespace nemosa::wage
