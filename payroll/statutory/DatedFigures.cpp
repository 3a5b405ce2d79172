/*
 * Picks, from dated rows, each figure's value in force in a month. "YYYY-MM" texts are compared as
 * strings, which orders them by date because the width is fixed.
 */
#include "payroll/statutory/DatedFigures.h"

#include <QRegularExpression>

namespace nemosa::statutory {

bool IsMonthText(const QString& month) {
    static const QRegularExpression re(QStringLiteral("^\\d{4}-(0[1-9]|1[0-2])$"));
    return re.match(month).hasMatch();
}

QHash<QString, QString> ValuesInForce(const QList<DatedFigure>& rows, const QString& month) {
    QHash<QString, QString> values;
    QHash<QString, QString> since;
    for (const auto& row : rows) {
        if (row.month > month)
            continue;
        // Strict comparison: of two rows with the same name and month, the first in the list wins.
        if (!since.contains(row.name) || since.value(row.name) < row.month) {
            since.insert(row.name, row.month);
            values.insert(row.name, row.value);
        }
    }
    return values;
}

StatutoryFigures FiguresInForce(const QList<DatedFigure>& rows, const QString& month) {
    return FiguresFromValues(month, ValuesInForce(rows, month));
}

} // namespace nemosa::statutory
