#pragma once

#include <QList>
#include <QString>

// The pay of the last twelve months for the month-end picture. Plain code.
namespace nemosa::monthend {

struct MonthFigures {
    QString month;      ///< "yyyy-mm"
    double kbhap = 0;   ///< total pay
    double konghap = 0; ///< deductions
    double silpay = 0;  ///< net pay
    int headcount = 0;  ///< pay rows
};

/// The twelve months ending with `month` ("yyyy-mm"), oldest first; a month without stored figures
/// is all zeros. An invalid month gives an empty list.
QList<MonthFigures> TwelveMonths(const QList<MonthFigures>& stored, const QString& month);

/// This month against the one before, in words: "지급총액 +3.2 %, 인원 +2명". Without pay in the
/// month before the percentage is left out ("지급총액 전월 없음, 인원 +5명").
QString ChangeText(const MonthFigures& before, const MonthFigures& now);

} // namespace nemosa::monthend
