#include "payroll/engine/PayRowAccess.h"

#include "common/NumberFormat.h"
#include "employees/WageRows.h"

namespace nemosa::pay {

QString Slot(const QString& prefix, int n) {
    return prefix + (n < 10 ? QStringLiteral("0") : QString()) + QString::number(n);
}

double Num(const QVariantMap& row, const QString& column) {
    return wage::ColumnNumber(row, column, column);
}

QString Text(const QVariantMap& row, const QString& column) {
    return wage::ColumnText(row, column);
}

bool Yes(const QVariantMap& row, const QString& column) {
    return Text(row, column).trimmed().compare(QStringLiteral("YES"), Qt::CaseInsensitive) == 0;
}

void Set(QVariantMap& row, const QString& column, const QVariant& value) {
    auto it = row.find(column);
    if (it != row.end())
        it.value() = value;
    else
        wage::SetColumn(row, column, value);
}

QString Won(double v) {
    return FormatFloat(QStringLiteral("#,##0.##"), v);
}

} // namespace nemosa::pay
