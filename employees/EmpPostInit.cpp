#include "employees/WageWork.h"

#include "common/NumberFormat.h"
#include "common/TimeText.h"
#include "employees/WageRows.h"

#include <cmath>

namespace nemosa::wage {

namespace {

bool startsWithDigit(const QString& t) {
    return !t.isEmpty() && t.at(0) >= u'0' && t.at(0) <= u'9';
}

} // namespace

RestRegime RestRegimeOf(const QString& is41) {
    if (is41 == QStringLiteral("무급휴무"))
        return RestRegime::UnpaidRestDay;
    if (is41 == QStringLiteral("유급휴무"))
        return RestRegime::PaidRestDay;
    if (is41 == QStringLiteral("무급휴일"))
        return RestRegime::UnpaidHoliday;
    if (is41 == QStringLiteral("유급휴일"))
        return RestRegime::PaidHoliday;
    return RestRegime::None;
}

void HourBucket::set(double h, const QString& rawFormula) {
    hours = h;
    text = SpaceFormula(rawFormula);
}

QString Fmt(double x) {
    // Most hours are whole: "#0.##" of a whole number is its digits, "-" before a negative one.
    if (x == std::trunc(x) && std::fabs(x) < 1e15)
        return QString::number(qint64(x));
    return FormatFloat(QStringLiteral("#0.##"), x);
}

QString Exact(double x) {
    return ShortestDecimalText(x);
}

double ScheduleHours(const QVariantMap& emp, const QString& prefix) {
    const QString span = TimeTextSpan(ColumnText(emp, prefix + QStringLiteral("_begin")),
                                      ColumnText(emp, prefix + QStringLiteral("_end")),
                                      ColumnText(emp, prefix + QStringLiteral("_hyu")));
    return TimeTextToHours(span);
}

WageWork EmpPost_Init(const WageRowsIn& in) {
    WageWork w; // every bucket 0 with an empty text
    w.regime = RestRegimeOf(ColumnText(in.comp, QStringLiteral("Is41")));

    const QString is44 = ColumnText(in.comp, QStringLiteral("Is44"));
    if (startsWithDigit(is44)) {
        w.overtimeRate = TextNumber(is44, QStringLiteral("회사의 연장근로 할증율"));
        w.overtimeRateText = is44;
    }

    const QString is411 = ColumnText(in.comp, QStringLiteral("is411"));
    w.paidRestText = is411.isEmpty() ? QStringLiteral("1") : is411;
    bool ok = false;
    const double paid = is411.trimmed().toDouble(&ok);
    w.paidRestHours = ok ? paid : 1.0;

    w.t1 = ColumnText(in.emp, QStringLiteral("hal_rate1"));
    w.t2 = ColumnText(in.emp, QStringLiteral("hal_rate2"));
    w.t3 = ColumnText(in.emp, QStringLiteral("hal_rate3"));
    w.t4 = ColumnText(in.emp, QStringLiteral("hal_rate4"));
    w.t5 = ColumnText(in.emp, QStringLiteral("hal_rate5"));
    w.r1 = TextNumber(w.t1, QStringLiteral("연장근로 할증율"));
    w.r2 = TextNumber(w.t2, QStringLiteral("휴일근로 할증율"));
    w.r3 = TextNumber(w.t3, QStringLiteral("특근 할증율"));
    w.r4 = TextNumber(w.t4, QStringLiteral("야간근로 할증율"));
    if (w.t5.isEmpty()) {
        // No rate for holiday hours beyond 8: half a rate, and the formula shows the factor it used.
        w.r5 = 0.5;
        w.t5 = QStringLiteral("0.5");
    } else {
        w.r5 = TextNumber(w.t5, QStringLiteral("휴일 8시간초과 할증율"));
    }

    w.m = ColumnNumber(in.emp, QStringLiteral("mon_hyu_ilsu"), QStringLiteral("약정월간휴일근로횟수"));
    w.ya = ColumnNumber(in.emp, QStringLiteral("knro_ya"), QStringLiteral("적용야간근로시간수"));
    w.worksRestDays = ColumnText(in.emp, QStringLiteral("ishyu")) == QStringLiteral("YES");
    return w;
}

void DropNegativeBuckets(WageWork& w) {
    auto drop = [](HourBucket& b) {
        if (b.hours < 0) {
            b.hours = 0.0;
            b.text.clear();
        }
    };
    for (auto& b : w.day)
        drop(b);
    for (auto& b : w.ju)
        drop(b);
    for (auto& b : w.yeon)
        drop(b);
    for (auto& b : w.hol)
        drop(b);
    drop(w.special);
    drop(w.night);
}

} // namespace nemosa::wage
