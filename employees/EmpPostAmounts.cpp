#include "employees/WageWork.h"

#include "common/Errors.h"
#include "common/Rounding.h"
#include "employees/WageInputs.h"

#include <algorithm>
#include <iterator>

// The last step of every generator: totals, hourly wages, the monthly amounts kb01..kb08 and the
// balancing of monthly and annual pay to the contracted pay.
namespace nemosa::wage {

namespace {

// "kb09".."kb16": the caption of an allowance that is no number.
QString kbName(int n) {
    return QStringLiteral("kb%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The share of an annual salary by its split ("1/12" .. "1/15"); 0 for any other split.
double annualSplit(const QString& knroType3) {
    for (int n = 12; n <= 15; ++n) {
        if (knroType3 == QStringLiteral("1/%1").arg(n))
            return n;
    }
    return 0;
}

} // namespace

WageFigures EmpPost_Amounts(WageWork&& work, const WageInputs& in, bool dayWork) {
    WageFigures out;
    out.work = std::move(work);
    const WageWork& w = out.work;
    const QString payKind = in.text(WageColumn::KnroType1);
    const bool hourly = payKind == QStringLiteral("시급제");
    const bool monthly = payKind == QStringLiteral("월급제");
    const bool annual = payKind == QStringLiteral("연봉제");
    const QString knroType3 = in.text(WageColumn::KnroType3);
    const double payment = in.number(WageColumn::Payment, QStringLiteral("책정급여"));
    const double monTime2 = in.number(WageColumn::MonTime2, QStringLiteral("임의수당 적용시간"));
    const double storedTotTime = in.number(WageColumn::TotTime, QStringLiteral("총시간"));

    // Totals.
    const double daySum = w.day[0].hours + w.day[1].hours + w.day[2].hours;
    const double juSum = w.ju[0].hours + w.ju[1].hours + w.ju[2].hours;
    double overtimeSum = 0;
    for (const auto& b : w.yeon)
        overtimeSum += b.hours;
    const double holidaySum = w.hol[0].hours + w.hol[1].hours + w.hol[2].hours;

    double totTime = monTime2;
    for (const auto& b : w.day)
        totTime += b.hours;
    for (const auto& b : w.ju)
        totTime += b.hours;
    for (const auto& b : w.yeon)
        totTime += b.hours;
    for (const auto& b : w.hol)
        totTime += b.hours;
    totTime += w.special.hours;
    totTime += w.night.hours;

    const double totTimeJ = RoundHalfAway(daySum) + RoundHalfAway(juSum) + RoundHalfAway(overtimeSum) +
                            RoundHalfAway(holidaySum) +
                            RoundHalfAway(w.special.hours + w.night.hours + monTime2);

    // Ordinary-wage allowances: the slots 09..16 the company marks as part of the ordinary wage.
    double allowances = 0;
    for (int k = 0; k < 8; ++k) {
        if (in.text(WageColumn::IsKb09 + k) == QStringLiteral("YES"))
            allowances += in.number(WageColumn::Kb09 + k, kbName(9 + k));
    }

    // Divisor of the contracted pay.
    double n = 1;
    if (annual && knroType3.size() >= 3) {
        const QString digits = knroType3.mid(2, 2);
        bool ok = false;
        n = digits.toInt(&ok);
        if (!ok)
            throw InputError(QStringLiteral("연봉지급방법 '%1'은(는) 올바른 형식이 아닙니다.").arg(knroType3));
    }
    if (totTimeJ == 0 && knroType3.size() < 3)
        n = 0;

    double monkb = 0;
    const bool monkbComputed = annual && n > 0;
    if (monkbComputed) {
        monkb = payment / n;
        out.monkb = monkb;
    } else {
        monkb = in.number(WageColumn::Monkb, QStringLiteral("월급여"));
    }

    // Monthly standard hours for the ordinary-wage share; a regime without "유급"/"무급" counts as a
    // 40-hour week so that the share never divides by zero.
    const QString is40 = in.text(WageColumn::Is40);
    const QString is41 = in.text(WageColumn::Is41);
    double standardHours = 209;
    if (is40 == QStringLiteral("44시간") || is41.contains(QStringLiteral("유급")))
        standardHours = 226;

    // Hourly wages.
    double sikb1 = 0;
    if (hourly) {
        sikb1 = payment;
    } else if (totTimeJ > 0 && n > 0) {
        sikb1 = RoundHalfEven(payment / n / totTimeJ);
    }
    if (annual && storedTotTime > 0) {
        const double split = annualSplit(knroType3);
        const double share = split > 0 ? RoundHalfEven(payment / split) : 0;
        const double storedHours = RoundHalfEven(storedTotTime);
        if (share > 0 && storedHours > 0)
            sikb1 = RoundHalfEven(share / storedHours);
    }
    double sikb2 = allowances == 0 ? sikb1 : allowances / standardHours + sikb1;
    sikb1 = Trunc(sikb1);
    sikb2 = Trunc(sikb2);

    // Amounts. kb05 is an allowance entered by hand and is kept as it is.
    const double kb05 = in.number(WageColumn::Kb05, QStringLiteral("kb05"));
    double kb01 = RoundHalfEven(daySum) * sikb1;
    const double kb08 = RoundHalfEven(juSum) * sikb1;
    double kb02 = 0, kb03 = 0, kb04 = 0, kb07 = 0;
    if (sikb2 > sikb1) {
        kb02 = RoundHalfEven(overtimeSum) * sikb2;
        kb03 = RoundHalfEven(holidaySum) * sikb2;
        kb04 = RoundHalfEven(w.night.hours * sikb2);
    } else {
        kb02 = RoundHalfEven(overtimeSum) * sikb1;
        kb03 = RoundHalfEven(holidaySum) * sikb1;
        kb04 = RoundHalfEven(w.night.hours) * sikb1;
    }
    const double kb06 = RoundHalfEven(monTime2) * sikb1;
    if (dayWork && w.special.hours > 0)
        kb07 = RoundHalfEven(w.special.hours * sikb2);

    // Balancing of monthly and annual pay to the contracted pay.
    if (monthly || annual) {
        const double total = Trunc(kb01 + kb02 + kb08 + kb03 + kb04 + kb05 + kb06 + kb07);
        const double contracted = monthly ? payment : monkb;
        const double difference = sikb1 != sikb2 ? 0 : contracted - total;
        if (kb02 <= 0)
            kb01 = RoundHalfEven(Trunc(kb01) + difference);
        else
            kb02 = RoundHalfEven(Trunc(kb02) + difference);
    }

    const double amounts[8] = {kb01, kb02, kb03, kb04, kb05, kb06, kb07, kb08};
    std::copy(std::begin(amounts), std::end(amounts), out.kb);
    out.sikb1 = sikb1;
    out.sikb2 = sikb2;
    out.totTime = totTime;
    out.totTimeJ = totTimeJ;
    return out;
}

} // namespace nemosa::wage
