#pragma once

#include <QString>
#include <QVariantMap>

// Column access of the pay calculation: names are matched without regard to case; a stored text
// that is no number is an InputError naming the column.
namespace nemosa::pay {

/// "kb01", "kong16", "kba08": a numbered slot column.
QString Slot(const QString& prefix, int n);

double Num(const QVariantMap& row, const QString& column);
QString Text(const QVariantMap& row, const QString& column);
/// Whether a flag column holds "YES" (any case).
bool Yes(const QVariantMap& row, const QString& column);
/// Writes a column, replacing a key of another case.
void Set(QVariantMap& row, const QString& column, const QVariant& value);

/// An amount as a slip prints it: "2,090,000", "1,011,290.32".
QString Won(double v);

} // namespace nemosa::pay
