/*
 * Computes one attendance day for a company on the 40-hour regime: it checks the time cells,
 * derives total and actual hours and fills ki(1) to ki(7) from the company regime is41, the day
 * type div_knro, the employee's rates and the night windows. Times are fixed-width "HH:MM"
 * strings, so plain string comparison orders them like times of day. Leave days zero the later
 * figures and return early.
 */
#include "attendance/engine/KntaeDay.h"

#include "common/Errors.h"
#include "common/TimeText.h"

#include <QStringList>

#include <algorithm>

namespace nemosa {

namespace {

const QString kSaturday = QStringLiteral("토");
const QString kNormalDay = QStringLiteral("정상근무");
const QString kOvertimeDay = QStringLiteral("초과근무");
const QString kMidnight = QStringLiteral("00:00");
const QString kSix = QStringLiteral("06:00");
const QString kTwentyTwo = QStringLiteral("22:00");
const QString kLastMinute = QStringLiteral("23:59");

bool isOneOf(const QString& v, std::initializer_list<const char16_t*> values) {
    for (const char16_t* s : values)
        if (v == QStringView(s))
            return true;
    return false;
}

// Each is41 value falls into one of the pay pair (unpaid/paid) and one of the kind pair (rest
// day/holiday).
bool unpaidRegime(const QString& is41) { return isOneOf(is41, {u"무급휴무", u"무급휴일"}); }
bool paidRegime(const QString& is41) { return isOneOf(is41, {u"유급휴무", u"유급휴일"}); }
bool restDayRegime(const QString& is41) { return isOneOf(is41, {u"무급휴무", u"유급휴무"}); }
bool holidayRegime(const QString& is41) { return isOneOf(is41, {u"무급휴일", u"유급휴일"}); }
bool holidayType(const QString& div) { return isOneOf(div, {u"주휴일", u"정휴일", u"무급휴일"}); }
bool paidLeave(const QString& div) { return isOneOf(div, {u"정휴가", u"월차휴가", u"년차휴가", u"생리휴가"}); }

void resetTimes(KntaeDay& d) {
    d.kn_begin = kMidnight;
    d.kn_end = kMidnight;
    d.kn_hyu = kMidnight;
}

} // namespace

// Accepts exactly "HH:MM" with digits, hours up to 23 and minutes up to 59; "8:00" and "24:00" are
// rejected.
bool IsTimeOfDay(const QString& t) {
    if (t.size() != 5 || t.at(2) != u':')
        return false;
    for (int i : {0, 1, 3, 4})
        if (t.at(i) < u'0' || t.at(i) > u'9')
            return false;
    return t.left(2).toInt() <= 23 && t.mid(3, 2).toInt() <= 59;
}

// Surrounding whitespace is ignored, and text that does not parse gives 0.
double TextNumber(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

const QStringList& KntaeDayTypes() {
    static const QStringList types = {
        QStringLiteral("정상근무"), QStringLiteral("초과근무"), QStringLiteral("주휴일"),
        QStringLiteral("정휴일"), QStringLiteral("무급휴일"), QStringLiteral("정휴가"),
        QStringLiteral("년차휴가"), QStringLiteral("생리휴가"), QStringLiteral("무급휴가")};
    return types;
}

const QStringList& KntaeAbsenceKinds() {
    static const QStringList kinds = {QStringLiteral("결근"), QStringLiteral("지각"), QStringLiteral("조퇴"),
                                      QStringLiteral("외출"), QStringLiteral("정상")};
    return kinds;
}

double KntaeSpan(const QString& a, const QString& b) {
    return TimeTextToHours(TimeTextSpan(a, b, kMidnight));
}

// Night hours of the span B–E, counting the windows 00:00–06:00 and 22:00–23:59. With both times
// 00:00 there are none; B 20:00 and E 23:00 give KntaeSpan(22:00, 23:00).
double calc_ya(const QString& B, const QString& E) {
    if (B == kMidnight && E == kMidnight)
        return 0;
    if (kMidnight <= B && B <= kSix) {
        if (kTwentyTwo <= E && E <= kLastMinute)
            return KntaeSpan(B, kSix) + KntaeSpan(kTwentyTwo, E);
        if (E < kSix) {
            // A shift that starts in the morning window and ends before it the next day runs
            // through the whole evening window too.
            if (E < B)
                return KntaeSpan(B, kSix) + KntaeSpan(kTwentyTwo, E);
            return KntaeSpan(B, E);
        }
        return KntaeSpan(B, kSix);
    }
    if (B < kTwentyTwo) {
        if (B < E && E <= kTwentyTwo)
            return 0;
        if (kTwentyTwo < E && E <= kLastMinute)
            return KntaeSpan(kTwentyTwo, E);
        if (E <= kSix)
            return KntaeSpan(kTwentyTwo, E);
        // B before 22:00 with E after 06:00 but not after B, e.g. 09:00 to 08:00, counts a fixed 8
        // hours.
        return 8;
    }
    if (kSix < E && E < kTwentyTwo)
        return KntaeSpan(B, kSix);
    if (kTwentyTwo < E && E <= kLastMinute) {
        if (B < E)
            return KntaeSpan(B, E);
        // Ending late in the evening of the next day: the morning window and the evening up to E.
        return KntaeSpan(B, kSix) + KntaeSpan(kTwentyTwo, E);
    }
    if (E <= kSix)
        return KntaeSpan(B, E);
    return 0;
}

void CheckDayTimes(const KntaeDay& day) {
    const std::pair<const QString*, const char16_t*> cells[] = {
        {&day.kn_begin, u"시업시각"},
        {&day.kn_end, u"종업시각"},
        {&day.kn_hyu, u"휴게시간"},
        {&day.sp_begin, u"특근시업"},
        {&day.sp_end, u"특근종업"}};
    // Empty cells pass; the first malformed one throws InputError naming the date, the cell's
    // caption and the value.
    for (const auto& [value, caption] : cells)
        if (!value->isEmpty() && !IsTimeOfDay(*value))
            throw InputError(QStringLiteral("%1 %2 '%3': 형태를 08:00  방식으로 입력바랍니다.")
                                 .arg(day.dt, QString::fromUtf16(caption), *value));
}

void CalcDay(KntaeDay& d, const KntaeEmp& e, const KntaeComp& c) {
    // Days of other regimes are left untouched.
    if (c.is40 != QStringLiteral("40시간"))
        return;
    CheckDayTimes(d);
    const double brk = TimeTextToHours(d.kn_hyu);
    d.div_kong = d.div_kong.trimmed();
    // The absence kind "정상" means no deduction, so its hours are dropped.
    if (d.div_kong == QStringLiteral("정상")) {
        d.div_kong.clear();
        d.kongs_time = 0;
    }
    // More deducted hours than the day's span leave no time, never a negative one.
    d.tot_time = std::max(0.0, KntaeSpan(d.kn_begin, d.kn_end) - d.kongs_time);
    const double x = std::max(0.0, d.tot_time - brk);
    d.sil_time = x;

    const bool saturday = d.dt_week == kSaturday;
    double b = 0;
    // The unpaid regime sets b first, the paid regime overrides it (Saturday takes is411), and the
    // day types 주휴일, 무급휴일 and 정휴일 override both.
    if (unpaidRegime(c.is41))
        b = (saturday && d.div_knro != kNormalDay) ? 0 : std::min(x, 8.0);
    const double P = c.is411.isEmpty() ? 0 : TextNumber(c.is411);
    const double Q = c.is44.isEmpty() ? 0 : TextNumber(c.is44);
    if (paidRegime(c.is41))
        b = saturday ? P : std::min(x, 8.0);
    if (d.div_knro == QStringLiteral("주휴일") || d.div_knro == QStringLiteral("무급휴일"))
        b = 0;
    else if (d.div_knro == QStringLiteral("정휴일"))
        b = 8;
    d.ki(1) = b;

    // Leave days give 8 for the paid kinds and 0 for 무급휴가, clear hours and times, and skip the
    // overtime and night parts.
    if (d.div_knro == QStringLiteral("무급휴가") || paidLeave(d.div_knro)) {
        d.ki(1) = paidLeave(d.div_knro) ? 8 : 0;
        d.tot_time = 0;
        d.sil_time = 0;
        resetTimes(d);
        for (int n = 2; n <= 7; ++n)
            d.ki(n) = 0;
        return;
    }

    d.ki(2) = 0;
    double o = 0;
    const bool regularDay = !saturday || d.div_knro == kNormalDay;
    // Under the rest-day regimes a regular day earns hal_rate1 per hour over 8. Other Saturdays
    // under 7 hours go to ki(1); x = 7 gives 6·7 = 42 ≤ 44, so (42 − 40)·Q; x = 8 gives 48 > 44,
    // so 4·1.5 + 4·Q.
    if (restDayRegime(c.is41)) {
        if (regularDay) {
            o = x > 8 ? e.hal_rate1 * (x - 8) : 0;
        } else if (x < 7) {
            o = 0;
            d.ki(1) = x;
        } else if (6 * x <= 44) {
            o = (6 * x - 40) * Q;
        } else {
            o = (x - 4) * 1.5 + 4 * Q;
        }
        if (d.div_knro == kOvertimeDay) {
            o = x * 1.5;
            d.ki(1) = 0;
        }
    }
    if (holidayRegime(c.is41))
        o = regularDay && x > 8 ? e.hal_rate1 * (x - 8) : 0;
    if (holidayType(d.div_knro))
        o = 0;

    const bool holiday = holidayType(d.div_knro) || (holidayRegime(c.is41) && saturday);
    // For x = 10 on a holiday, h7 = (10 − 8)·0.5 = 1 and h = 10·hal_rate2.
    const double h7 = holiday && x > 8 ? (x - 8) * 0.5 : 0;
    const double h = holiday && x > 0 ? e.hal_rate2 * x : 0;
    d.ki(3) = o + h7;
    d.ki(4) = h;
    // Under the holiday regimes the supplement is in ki_time3 only; 0 here keeps a regime change
    // from leaving a stale figure behind.
    d.ki(7) = holidayRegime(c.is41) ? 0 : h7;

    const double s = KntaeSpan(d.sp_begin, d.sp_end);
    // Special-work hours earn hal_rate3 each.
    d.ki(6) = s > 0 ? e.hal_rate3 * s : 0;

    double night = calc_ya(d.kn_begin, d.kn_end);
    // With an unpaid night break the break hours are taken off; a result of zero or less adds
    // nothing.
    if (e.isyahyu == QStringLiteral("무급"))
        night -= brk;
    const double ya = night > 0 ? e.hal_rate4 * night : 0;
    const double nightsp = calc_ya(d.sp_begin, d.sp_end);
    const double yasp = nightsp > 0 ? e.hal_rate4 * nightsp : 0;
    d.ki(5) = ya + yasp;

    // A special time of 00:00 is stored as empty after the figures are computed.
    if (d.sp_begin == kMidnight)
        d.sp_begin.clear();
    if (d.sp_end == kMidnight)
        d.sp_end.clear();
}

} // namespace nemosa
