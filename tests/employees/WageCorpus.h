/*
 * Builds a repeatable set of synthetic employees for the wage-structure engine and hashes
 * everything it returns. Make(i) seeds a 32-bit value from the index and draws each field from
 * successive Mix outputs, so one index always yields the same employee. Pick and Clock turn those
 * draws into option strings and HH:MM times. Digest runs GenerateWageStructure on employees 0 to
 * count-1 and feeds one text line per result into SHA-256. Any change in a result flag, error text
 * or column value therefore changes the hex string.
 */
#pragma once

// A corpus of generated employees for the wage-structure engine: work types, pay kinds, schedules,
// rates and company settings varied by a fixed integer recipe (no library random numbers, so the
// corpus is the same on every machine), and a digest of everything the engine gives back for them.

#include "employees/WageStructure.h"

#include <QCryptographicHash>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace nemosa::test::corpus {

// Scrambles all 32 bits with xor-shifts and multiplications; quint32 arithmetic wraps the same way
// on every platform.
inline quint32 Mix(quint32 x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Chooses by h modulo the option count: with six options and h = 14 the index is 2. Repeated
// entries are drawn proportionally more often.
inline QString Pick(quint32 h, std::initializer_list<const char*> options) {
    const auto* it = options.begin() + h % options.size();
    return QString::fromUtf8(*it);
}

// Folds any minute count into one day, negatives included: 1,560 prints 02:00 and -30 prints
// 23:30.
inline QString Clock(int minutes) {
    minutes = ((minutes % 1440) + 1440) % 1440;
    return QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

struct Employee {
    QVariantMap emp, comp, emppay;
    std::optional<QVariantMap> payitem;
};

inline Employee Make(int i) {
    Employee e;
    // The seed depends only on i. Every field comes from a fixed sequence of next() calls, so
    // adding or reordering a draw shifts all later fields and changes the digest.
    quint32 h = Mix(quint32(i) * 2654435761U + 13U);
    auto next = [&h]() { return h = Mix(h + 0x9e3779b9U); };
    const QString emp = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
    const QString workType = Pick(next(), {"상근제", "2교대제", "3교대제", "상근제"});
    const QString payKind = Pick(next(), {"월급제", "시급제", "연봉제"});
    double payment = 0;
    // Hourly rates span 9,860 to 17,859, monthly pay 1,800,000 to 4,299,000 and annual pay
    // 24,000,000 to 63,999,000, the last two in steps of 1,000.
    if (payKind == QStringLiteral("시급제"))
        payment = 9860 + next() % 8000;
    else if (payKind == QStringLiteral("월급제"))
        payment = 1800000 + (next() % 2500) * 1000;
    else
        payment = 24000000 + (next() % 40000) * 1000;
    // knro_type3 includes the malformed "1/1x", which the bad-input tests show is refused for an
    // annual salary; this gives the corpus error results.
    e.emp = {{QStringLiteral("comp_cd"), QStringLiteral("C001")}, {QStringLiteral("emp_cd"), emp}, {QStringLiteral("knro_type"), workType}, {QStringLiteral("knro_type1"), payKind}, {QStringLiteral("knro_type3"), Pick(next(), {"1/12", "1/13", "1/14", "1/15", "", "1/1x"})}, {QStringLiteral("payment"), payment}, {QStringLiteral("Is42"), Pick(next(), {"휴무", "매주", "격주", "", "유급"})}, {QStringLiteral("mon_hyu_ilsu"), double(next() % 5)}, {QStringLiteral("knro_ya"), double(next() % 8)}, {QStringLiteral("ishyu"), Pick(next(), {"", "YES", "NO"})}, {QStringLiteral("knro_spec"), Pick(next(), {"00:00", "02:30", "10:00", "13:00", "00:00"})}};
    // About one rate in 97 is the refused "1.5배". Only the other branch makes a second draw, so
    // the number of next() calls varies per employee.
    for (int r = 1; r <= 5; ++r)
        e.emp.insert(QStringLiteral("hal_rate%1").arg(r),
                     next() % 97 == 0 ? QStringLiteral("1.5배")
                                      : Pick(next(), {"1.5", "2", "1", "0.5", "1.5", "1.5"}));
    // Each schedule starts between 05:00 and 14:30 in half hours and lasts 4 to 12 hours. A late
    // start with a long shift wraps past midnight, e.g. 14:30 plus 12 hours ends at 02:30.
    for (const char* prefix : {"td1", "ts1", "tu1", "td2a", "td2b", "td3a", "td3b", "td3c"}) {
        const int begin = 300 + int(next() % 20) * 30;
        const int length = 240 + int(next() % 17) * 30;
        const QString p = QString::fromLatin1(prefix);
        e.emp.insert(p + QStringLiteral("_begin"), Clock(begin));
        e.emp.insert(p + QStringLiteral("_end"), Clock(begin + length));
        e.emp.insert(p + QStringLiteral("_hyu"), Pick(next(), {"00:00", "00:30", "01:00", "01:30"}));
    }
    // About one company in 50 gets 44시간, which the engine returns ungenerated.
    e.comp = {{QStringLiteral("comp_cd"), QStringLiteral("C001")},
              {QStringLiteral("Is40"), next() % 50 == 0 ? QStringLiteral("44시간") : QStringLiteral("40시간")},
              {QStringLiteral("Is41"), Pick(next(), {"무급휴무", "유급휴무", "무급휴일", "유급휴일"})},
              {QStringLiteral("Is44"), Pick(next(), {"1.5", "2", "1"})},
              {QStringLiteral("is411"), Pick(next(), {"1", "0"})}};
    e.emppay = {{QStringLiteral("comp_cd"), QStringLiteral("C001")}, {QStringLiteral("emp_cd"), emp}, {QStringLiteral("div"), QStringLiteral("1")}, {QStringLiteral("mon_time2"), double(next() % 4) * 2.5}, {QStringLiteral("tot_time"), double(next() % 3) * 104.5}, {QStringLiteral("monkb"), 0.0}, {QStringLiteral("kb05"), double(next() % 3) * 50000}};
    // When the draw is not a multiple of 3, a pay-item row gets flags for slots 09 to 16, and the
    // stored row gets allowances of 0 to 120,000. Otherwise payitem stays empty.
    if (next() % 3 != 0) {
        QVariantMap item{{QStringLiteral("comp_cd"), QStringLiteral("C001")}};
        for (int n = 9; n <= 16; ++n) {
            item.insert(QStringLiteral("iskb%1").arg(n, 2, 10, QLatin1Char('0')), Pick(next(), {"YES", "NO", "NO"}));
            e.emppay.insert(QStringLiteral("kb%1").arg(n, 2, 10, QLatin1Char('0')), double(next() % 5) * 30000);
        }
        e.payitem = item;
    }
    return e;
}

/// The digest of the engine's results for employees 0..count-1: ok, generated, error and every
/// column of the row, numbers to 17 digits.
inline QString Digest(int count) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (int i = 0; i < count; ++i) {
        const Employee e = Make(i);
        const WageStructureResult r = GenerateWageStructure(e.emp, e.comp, e.payitem, e.emppay);
        QString line = QStringLiteral("%1|%2|%3|%4").arg(i).arg(r.ok).arg(r.generated).arg(r.error);
        for (auto it = r.row.constBegin(); it != r.row.constEnd(); ++it) {
            const QVariant& v = it.value();
            // Invalid variants print as null and doubles with 17 significant digits, enough to
            // distinguish any two doubles. QVariantMap iterates in key order, so the column order
            // within a line is fixed.
            const QString text = !v.isValid()                      ? QStringLiteral("null")
                                 : v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17)
                                                                   : v.toString();
            line += u'|' + it.key() + u'=' + text;
        }
        hash.addData(line.toUtf8());
        // The newline ends each record, so one employee's last value cannot merge with the next
        // employee's index.
        hash.addData("\n");
    }
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace nemosa::test::corpus
