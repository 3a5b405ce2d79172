#include "employees/WageWork.h"

#include "common/NumberFormat.h"
#include "common/Rounding.h"
#include "common/TimeText.h"
#include "employees/WageRows.h"

#include <array>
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

namespace {

// "dd" hundredths of a rounded value as FormatFloat writes them: trailing zeros dropped.
QString hundredthsText(bool negative, qint64 r) {
    QString out = negative ? QStringLiteral("-") : QString();
    out += QString::number(r / 100);
    const int cents = int(r % 100);
    if (cents != 0) {
        out += u'.';
        out += QChar(u'0' + cents / 10);
        if (cents % 10 != 0)
            out += QChar(u'0' + cents % 10);
    }
    return out;
}

} // namespace

QString Fmt(double x) {
    // Most hours are whole: "#0.##" of a whole number is its digits, "-" before a negative one.
    if (x == std::trunc(x) && std::fabs(x) < 1e15)
        return QString::number(qint64(x));
    // Below 1e11 the value rounded to hundredths is printed exactly by "%.2f": its hundredths are
    // the digits FormatFloat writes.
    if (std::fabs(x) < 1e11) {
        const double rounded = RoundHalfAway(x, 2);
        const qint64 r = std::llround(std::fabs(rounded) * 100);
        return hundredthsText(rounded < 0, r);
    }
    return FormatFloat(QStringLiteral("#0.##"), x);
}

QString Exact(double x) {
    // A whole number below 1e15 and a number that is exactly its hundredths have their 15-digit
    // text in those digits.
    if (x == std::trunc(x) && std::fabs(x) < 1e15)
        return QString::number(qint64(x));
    if (std::fabs(x) < 1e11) {
        const double k = x * 100;
        if (k == std::trunc(k) && k / 100 == x)
            return hundredthsText(x < 0, qint64(std::fabs(k)));
    }
    return ShortestDecimalText(x);
}

double ScheduleHours(const QVariantMap& emp, Schedule row) {
    // Column names built once.
    struct Columns {
        QString begin, end, brk;
    };
    static const auto columns = [] {
        std::array<Columns, 8> c;
        const char* const prefixes[8] = {"td1", "ts1", "tu1", "td2a", "td2b", "td3a", "td3b", "td3c"};
        for (int i = 0; i < 8; ++i) {
            const QString p = QString::fromLatin1(prefixes[i]);
            c[i] = {p + QStringLiteral("_begin"), p + QStringLiteral("_end"), p + QStringLiteral("_hyu")};
        }
        return c;
    }();
    const Columns& c = columns[std::size_t(row)];
    return TimeSpanHours(ColumnText(emp, c.begin), ColumnText(emp, c.end), ColumnText(emp, c.brk));
}

WageWork EmpPost_Init(const WageRowsIn& in) {
    WageWork w; // every bucket 0 with an empty text
    w.regime = RestRegimeOf(ColumnText(in.comp, QStringLiteral("is41")));

    const QString is44 = ColumnText(in.comp, QStringLiteral("is44"));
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
