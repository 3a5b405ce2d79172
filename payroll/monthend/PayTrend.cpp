/*
 * Arranges stored monthly pay totals into a fixed twelve-month chart window and describes the last
 * month's change against the month before. It does not touch the database.
 */
#include "payroll/monthend/PayTrend.h"

#include <QDate>
#include <QHash>

#include <cmath>

namespace nemosa::monthend {

QList<MonthFigures> TwelveMonths(const QList<MonthFigures>& stored, const QString& month) {
    const QDate last = QDate::fromString(month + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
    // The length check demands exactly "yyyy-mm".
    if (month.size() != 7 || !last.isValid())
        return {};
    QHash<QString, MonthFigures> by;
    for (const MonthFigures& m : stored)
        by.insert(m.month, m);
    QList<MonthFigures> months;
    for (int back = 11; back >= 0; --back) {
        const QString key = last.addMonths(-back).toString(QStringLiteral("yyyy-MM"));
        // A month with no stored figures comes out as default zeros. It is then given its key, so
        // "2024-04" yields 2023-05 through 2024-04 with none missing.
        MonthFigures m = by.value(key);
        m.month = key;
        months << m;
    }
    return months;
}

QString ChangeText(const MonthFigures& before, const MonthFigures& now) {
    QString pay;
    if (before.kbhap == 0) {
        pay = QStringLiteral("지급총액 전월 없음");
    } else {
        // Rounded to one decimal; a change that rounds to nothing shows no sign.
        double percent = std::round((now.kbhap - before.kbhap) / before.kbhap * 1000.0) / 10.0;
        if (percent == 0)
            percent = 0; // no "-0.0"
        pay = QStringLiteral("지급총액 %1%2 %").arg(percent > 0 ? QStringLiteral("+") : QString()).arg(percent, 0, 'f', 1);
    }
    const int people = now.headcount - before.headcount;
    // A drop prints with its own minus sign from arg, so only a rise needs an added "+".
    return pay + QStringLiteral(", 인원 %1%2명").arg(people > 0 ? QStringLiteral("+") : QString()).arg(people);
}

} // namespace nemosa::monthend
