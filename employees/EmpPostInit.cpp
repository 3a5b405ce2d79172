/*
 * Turns the raw employee columns into the starting WageWork that every generator extends. It sets
 * the rest regime, the company and employee rate texts with their numbers, the paid rest hours,
 * the monthly holiday count and the night hours. ScheduleHours and DropNegativeBuckets are the
 * shared steps the generators call before and after filling buckets.
 */
#include "employees/WageWork.h"

#include "common/TimeText.h"
#include "employees/WageInputs.h"
#include "employees/WageRows.h"

namespace nemosa::wage {

namespace {

bool startsWithDigit(const QString& t) {
    return !t.isEmpty() && t.at(0) >= u'0' && t.at(0) <= u'9';
}

} // namespace

// Any text other than the four exact regime names, empty included, gives None, for which the
// generators write no hours.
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

double ScheduleHours(const WageInputs& in, Schedule row) {
    // Each schedule row takes three consecutive columns starting at ScheduleBegin, passed to
    // TimeSpanHours in order.
    const WageColumn begin = WageColumn::ScheduleBegin + 3 * int(row);
    return TimeSpanHours(in.text(begin), in.text(begin + 1), in.text(begin + 2));
}

WageWork EmpPost_Init(const WageInputs& in) {
    WageWork w; // every bucket 0 with an empty text
    w.regime = RestRegimeOf(in.text(WageColumn::Is41));

    const QString is44 = in.text(WageColumn::Is44);
    // The company overtime rate is taken only when Is44 starts with a digit; otherwise
    // overtimeRate and its text stay as WageWork starts them.
    if (startsWithDigit(is44)) {
        w.overtimeRate = TextNumber(is44, QStringLiteral("회사의 연장근로 할증율"));
        w.overtimeRateText = is44;
    }

    const QString is411 = in.text(WageColumn::Is411);
    // An empty Is411 shows as 1 in the formulas. Text that does not parse counts as 1 hour, but
    // its raw text still goes into the formulas.
    w.paidRestText = is411.isEmpty() ? QStringLiteral("1") : is411;
    bool ok = false;
    const double paid = is411.trimmed().toDouble(&ok);
    w.paidRestHours = ok ? paid : 1.0;

    w.t1 = in.text(WageColumn::HalRate1);
    w.t2 = in.text(WageColumn::HalRate1 + 1);
    w.t3 = in.text(WageColumn::HalRate1 + 2);
    w.t4 = in.text(WageColumn::HalRate1 + 3);
    w.t5 = in.text(WageColumn::HalRate1 + 4);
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

    w.m = in.number(WageColumn::MonHyuIlsu, QStringLiteral("약정월간휴일근로횟수"));
    w.ya = in.number(WageColumn::KnroYa, QStringLiteral("적용야간근로시간수"));
    w.worksRestDays = in.text(WageColumn::Ishyu) == QStringLiteral("YES");
    return w;
}

void DropNegativeBuckets(WageWork& w) {
    // A negative figure is zeroed and loses its formula text, so no formula of a negative amount
    // is written.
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
