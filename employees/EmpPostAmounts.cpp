#include "employees/WageWork.h"

#include "common/Errors.h"
#include "common/Rounding.h"
#include "employees/WageRows.h"

#include <algorithm>
#include <iterator>
#include <numeric>

// The last step of every generator: totals, hourly wages, the monthly amounts kb01..kb08 and the
// balancing of monthly and annual pay to the contracted pay.
namespace nemosa::wage {

namespace {

// Column names built once: "kb01".."kb16", "iskb01".."iskb16".
struct SlotNames {
    QString kb[17];
    QString iskb[17];
    SlotNames() {
        for (int n = 1; n <= 16; ++n) {
            const QString two = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
            kb[n] = QStringLiteral("kb") + two;
            iskb[n] = QStringLiteral("iskb") + two;
        }
    }
};

const SlotNames& Slots() {
    static const SlotNames names;
    return names;
}

// The columns the amounts step writes. They are gathered flat and go into the row in name order at
// the end, each write placed right after the one before instead of searched for from the row's root.
enum OutColumn {
    MonStr1,
    Monkb,
    Kb1,
    Sikb1 = Kb1 + 8,
    Sikb2,
    TotTime,
    TotTimeJ,
    BucketTime,
    BucketStr = BucketTime + 17,
    MonStr2 = BucketStr + 17,
    OutColumnCount
};

struct OutNames {
    QString name[OutColumnCount];
    int order[OutColumnCount];
    OutNames() {
        name[MonStr1] = QStringLiteral("mon_str1");
        name[Monkb] = QStringLiteral("monkb");
        for (int k = 0; k < 8; ++k)
            name[Kb1 + k] = Slots().kb[k + 1];
        name[Sikb1] = QStringLiteral("sikb1");
        name[Sikb2] = QStringLiteral("sikb2");
        name[TotTime] = QStringLiteral("tot_time");
        name[TotTimeJ] = QStringLiteral("tot_timej");
        int i = 0;
        auto add = [&](const QString& timeCol, const QString& strCol) {
            name[BucketTime + i] = timeCol;
            name[BucketStr + i++] = strCol;
        };
        const QString suffix[3] = {QString(), QStringLiteral("2"), QStringLiteral("3")};
        for (int k = 0; k < 3; ++k) {
            add(QStringLiteral("day_time") + suffix[k], QStringLiteral("day_str") + suffix[k]);
            add(QStringLiteral("ju_time") + suffix[k], QStringLiteral("ju_str") + suffix[k]);
        }
        for (int k = 1; k <= 6; ++k)
            add(QStringLiteral("yeon_time%1").arg(k), QStringLiteral("yeon_str%1").arg(k));
        for (const char* n : {"7", "72", "73", "74", "8"})
            add(QStringLiteral("yeon_time") + QLatin1String(n), QStringLiteral("yeon_str") + QLatin1String(n));
        name[MonStr2] = QStringLiteral("mon_str2");
        std::iota(std::begin(order), std::end(order), 0);
        std::sort(std::begin(order), std::end(order), [this](int x, int y) { return name[x] < name[y]; });
    }
};

const OutNames& Names() {
    static const OutNames names;
    return names;
}

struct OutRow {
    QVariant value[OutColumnCount];
    bool set[OutColumnCount] = {};
    void put(int column, const QVariant& v) {
        value[column] = v;
        set[column] = true;
    }
    /// Writes the gathered columns into the row (its names are lower case already).
    void writeInto(QVariantMap& row) const {
        const OutNames& names = Names();
        row.detach();
        auto hint = row.constBegin();
        for (const int c : names.order) {
            if (set[c])
                hint = std::next(QVariantMap::const_iterator(row.insert(hint, names.name[c], value[c])));
        }
    }
};

// Gathers the hour buckets and their formula texts.
void putBuckets(OutRow& out, const WageWork& w) {
    const HourBucket* const buckets[17] = {&w.day[0], &w.ju[0], &w.day[1], &w.ju[1], &w.day[2], &w.ju[2],
                                           &w.yeon[0], &w.yeon[1], &w.yeon[2], &w.yeon[3], &w.yeon[4],
                                           &w.yeon[5], &w.hol[0], &w.hol[1], &w.hol[2], &w.special, &w.night};
    for (int i = 0; i < 17; ++i) {
        out.put(BucketTime + i, buckets[i]->hours);
        out.put(BucketStr + i, buckets[i]->text);
    }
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

QVariantMap EmpPost_Amounts(const WageWork& w, const WageRowsIn& in, bool dayWork) {
    OutRow out;
    const QString payKind = ColumnText(in.emp, QStringLiteral("knro_type1"));
    const bool hourly = payKind == QStringLiteral("시급제");
    const bool monthly = payKind == QStringLiteral("월급제");
    const bool annual = payKind == QStringLiteral("연봉제");
    const QString knroType3 = ColumnText(in.emp, QStringLiteral("knro_type3"));
    const double payment = ColumnNumber(in.emp, QStringLiteral("payment"), QStringLiteral("책정급여"));
    const double monTime2 = ColumnNumber(in.emppay, QStringLiteral("mon_time2"), QStringLiteral("임의수당 적용시간"));
    const double storedTotTime = ColumnNumber(in.emppay, QStringLiteral("tot_time"), QStringLiteral("총시간"));

    out.put(MonStr1, QStringLiteral("0"));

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
    for (int n = 9; n <= 16; ++n) {
        const bool ordinary = in.payitem && ColumnText(*in.payitem, Slots().iskb[n]) == QStringLiteral("YES");
        if (ordinary)
            allowances += ColumnNumber(in.emppay, Slots().kb[n], Slots().kb[n]);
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
        out.put(Monkb, monkb);
    } else {
        monkb = ColumnNumber(in.emppay, QStringLiteral("monkb"), QStringLiteral("월급여"));
    }

    // Monthly standard hours for the ordinary-wage share; a regime without "유급"/"무급" counts as a
    // 40-hour week so that the share never divides by zero.
    const QString is40 = ColumnText(in.comp, QStringLiteral("is40"));
    const QString is41 = ColumnText(in.comp, QStringLiteral("is41"));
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
    const double kb05 = ColumnNumber(in.emppay, QStringLiteral("kb05"), QStringLiteral("kb05"));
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
    for (int k = 0; k < 8; ++k)
        out.put(Kb1 + k, amounts[k]);
    out.put(Sikb1, sikb1);
    out.put(Sikb2, sikb2);
    out.put(TotTime, totTime);
    out.put(TotTimeJ, totTimeJ);
    putBuckets(out, w);
    out.put(MonStr2, QString());
    QVariantMap row = in.emppay;
    out.writeInto(row);
    return row;
}

} // namespace nemosa::wage
