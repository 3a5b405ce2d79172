/*
 * Pure figures and text checks for the employee register. They cover the forced-hours split of a
 * contracted payment into hour-based items and base pay, the hourly wage shown for annual
 * salaries, and the minimum-wage warning. They also parse the number, date and time boxes. Nothing
 * here touches widgets or data sets: callers pass texts and numbers and get back figures, messages
 * or nullopt. Errors from the shared number and date parsers come back with the box caption put in
 * front.
 */
#include "employees/register/EmpRules.h"

#include "common/DateText.h"
#include "common/Errors.h"
#include "common/NumberText.h"
#include "common/Rounding.h"

#include <QDate>

namespace nemosa::emp {

namespace {

const QString TimeFormMessage = QStringLiteral(" 형태를 08:00  방식으로 입력바랍니다.");

// Empty text is not "all digits", so an empty hour or minute part never passes.
bool AllDigits(const QString& t) {
    if (t.isEmpty())
        return false;
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

double AppliedHours(const std::array<double, 17>& hours) {
    // Index 0, slot 5 and slots 9..16 are left out. For example, 160 hours in slot 1 and 20 in
    // slot 2 give 180.
    return hours[1] + hours[2] + hours[3] + hours[4] + hours[6] + hours[7] + hours[8];
}

double FlaggedAllowances(const std::array<double, 17>& amounts, const std::array<bool, 17>& isCh) {
    double sum = 0;
    // Only slots 9 through 14 can be flagged; slots 15 and 16 never enter the sum.
    for (int slot = 9; slot <= 14; ++slot)
        if (isCh[slot])
            sum += amounts[slot];
    return sum;
}

ForcedHoursResult ComputeForcedHours(const ForcedHoursInput& in) {
    ForcedHoursResult r;
    r.appliedHours = AppliedHours(in.hours);
    // With 1 applied hour or fewer, ok stays false and every money figure stays 0. This also keeps
    // the division below from running.
    if (r.appliedHours <= 1)
        return r;
    r.ok = true;
    // Worked example: a payment of 2,000,000 over 200 hours gives an hourly wage of 10,000. Then
    // 10 hours in slot 2 make kb02 100,000. With 50,000 flagged, kb01 is 2,000,000 - 100,000 -
    // 50,000 = 1,850,000.
    r.hourly = RoundHalfEven(in.payment / r.appliedHours);
    // Every item is money: hours times the hourly wage, to the won.
    const auto item = [&](int slot) { return RoundHalfEven(in.hours[slot] * r.hourly); };
    r.kb02 = item(2);
    r.kb03 = item(3);
    r.kb04 = item(4);
    r.kb06 = item(6);
    r.kb07 = item(7);
    r.kb08 = item(8);
    // Base pay takes up what the other items and the allowances taken out of it leave of the pay.
    r.flagged = FlaggedAllowances(in.amounts, in.isCh);
    r.kb01 = RoundHalfEven(in.payment - (r.kb02 + r.kb03 + r.kb04 + r.kb06 + r.kb07 + r.kb08) - r.flagged);
    return r;
}

double ComputedHourlyWage(const QString& payKind, const QString& annualSplit, double payment, double sikb1,
                          double totTime) {
    // Any other pay kind, or an annual salary with no stored hours, shows sikb1 unchanged.
    if (payKind != QStringLiteral("연봉제") || totTime <= 0)
        return sikb1;
    int n = 0;
    if (annualSplit == QStringLiteral("1/12"))
        n = 12;
    else if (annualSplit == QStringLiteral("1/13"))
        n = 13;
    else if (annualSplit == QStringLiteral("1/14"))
        n = 14;
    else if (annualSplit == QStringLiteral("1/15"))
        n = 15;
    // The hours are rounded before the check, so a total that rounds to 0 also falls back to sikb1
    // rather than being divided by.
    const double hours = RoundHalfEven(totTime);
    if (n == 0 || hours <= 0)
        return sikb1;
    // Worked example: with "1/12", 24,000,000 gives 2,000,000 a month. Over 209 hours that is
    // 9,569.38, rounded to 9,569. A split text outside "1/12".."1/15" leaves n at 0 and returns
    // sikb1.
    return RoundHalfEven(RoundHalfEven(payment / n) / hours);
}

std::optional<QString> MinimumWageWarning(const QString& name, double hourlyWage, double basePay,
                                          double minimumWage) {
    // All three conditions must hold. A base pay of 0 or a stored minimum wage of 0 never warns.
    if (minimumWage > 0 && hourlyWage < minimumWage && basePay > 0)
        return name + QStringLiteral("님은 산정시급이 최저임금 이하입니다.");
    return std::nullopt;
}

double NumberFromBox(const QString& text, const QString& caption) {
    // A box holding only blanks is 0 without calling the parser, so it never throws.
    if (text.trimmed().isEmpty())
        return 0;
    try {
        return TextToFloat(text);
    } catch (const InputError& e) {
        throw InputError(caption + QStringLiteral(": ") + e.text());
    }
}

QString DateBoxError(const QString& text, const QString& caption) {
    if (text.trimmed().isEmpty())
        return QString();
    try {
        CheckDateText(text);
    } catch (const InputError& e) {
        return caption + QStringLiteral(":") + e.text();
    }
    // Text that passes the form check can still name a day that does not exist; that case gets its
    // own message.
    if (!ShortDateFromText(text.trimmed()).isValid())
        return caption + QStringLiteral(": '") + text + QStringLiteral("'은(는) 없는 날짜입니다.");
    return QString();
}

QString DateOrderError(const QString& entryDate, const QString& laterDate, const QString& laterCaption) {
    const QDate entry = ShortDateFromText(entryDate.trimmed());
    const QDate later = ShortDateFromText(laterDate.trimmed());
    // If either text is empty or not a valid date, there is no message. The same day as the entry
    // date also passes.
    if (entry.isValid() && later.isValid() && later < entry)
        return laterCaption + QStringLiteral("(") + laterDate.trimmed() + QStringLiteral(")이 입사일(") +
               entryDate.trimmed() + QStringLiteral(")보다 앞섭니다.");
    return QString();
}

QString TimeBoxText(const QString& text, QString* message) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QStringLiteral("00:00");
    // A 5-character text is kept only with the colon at position 2, digits on both sides, and
    // hours 0..23 and minutes 0..59. Anything else falls through to the message at the end.
    if (t.size() == 5 && t.contains(u':')) {
        // Kept as typed when it is a time of day; "25:99" would stop every later calculation.
        const QString h = t.left(2), m = t.mid(3, 2);
        if (t[2] == u':' && AllDigits(h) && AllDigits(m) && h.toInt() <= 23 && m.toInt() <= 59)
            return t;
    } else if (t.size() <= 2 && AllDigits(t) && t.toInt() <= 23) {
        // One or two digits up to 23 are completed, e.g. "7" -> "07:00" and "12" -> "12:00". "24"
        // gets "00:00" and the message.
        return t.size() == 1 ? QStringLiteral("0") + t + QStringLiteral(":00") : t + QStringLiteral(":00");
    }
    if (message)
        *message = TimeFormMessage;
    return QStringLiteral("00:00");
}

} // namespace nemosa::emp
