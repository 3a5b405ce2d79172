#pragma once

#include <QString>

// "hh:mm" time texts: read, normalise, add and subtract. Results always lie within one day.
namespace nemosa {

/// True for exactly two digits, ":" and two digits with hour 00..23 and minute 00..59 (ASCII digits
/// only: no blank, sign, full-width colon or other separator).
bool IsTimeText(const QString& t);

/// 0 for "00:00" or a text not beginning with a digit; else hour + minute / 60 ("07:30" -> 7.5).
/// Throws InputError for any other shape than two digits, ":", two digits ("'x'은(는) 올바른
/// 시각(hh:mm)이 아닙니다."), or an hour above 23 / a minute above 59.
double TimeTextToHours(const QString& t);

/// Working time from begin to end less the break, as a time text; a shift whose begin hour is not
/// below its end hour runs past midnight. "00:00" when begin has 4 characters or fewer, or end or brk
/// fewer than 5. Throws InputError like TimeTextToHours.
QString TimeTextSpan(const QString& begin, const QString& end, const QString& brk);

/// TimeTextToHours(TimeTextSpan(begin, end, brk)) without the text between.
double TimeSpanHours(const QString& begin, const QString& end, const QString& brk);

/// a + b + c as a time text, wrapping past 24 hours. Throws InputError like TimeTextToHours.
QString TimeTextSum(const QString& a, const QString& b, const QString& c);

/// An hour typed alone becomes a time text ("7" -> "07:00", "07" -> "07:00"); a 5-character text with
/// ":" is kept when it is a time (IsTimeText), else it is refused like a bad hour. A text not starting with a digit or above 23 shows " 형태를 08:00  방식으로 입력바랍니다."
/// and gives "00:00"; a text starting with a digit that is no whole number ("8:3") throws InputError.
QString NormalizeTimeText(const QString& t);

/// Prepares a wage formula for display: blanks removed, one blank around "*", "-", "/", "+",
/// "1/3", "1/2" and "1/12" kept together, double blanks collapsed, trimmed.
QString SpaceFormula(QStringView f);
/// SpaceFormula of a formula that holds no blank (its writer dropped them): one copy less.
QString SpaceBlankFreeFormula(QStringView f);

/// Integer value of a text as a strict integer conversion reads it; throws InputError
/// ("'x'은(는) 올바른 정수가 아닙니다.") for anything else.
int TextToInt(const QString& t);

} // namespace nemosa
