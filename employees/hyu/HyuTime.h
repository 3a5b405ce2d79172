#pragma once

#include <QString>
#include <QStringList>

// Periods of break and special work: their total and the times typed into their boxes.
namespace nemosa {

/// The total of period lengths: "00:00" plus every "hh:mm" text longer than 3 characters,
/// added with TimeTextSum (so a total of a day or more wraps). Throws InputError for a length
/// that is no time text.
QString SumTime(const QStringList& lengths);

/// What a time box holds once the user leaves it: a valid "hh:mm" is kept; an empty box becomes
/// "00:00"; one or two digits are completed by NormalizeTimeText ("7" -> "07:00"); anything else
/// ("0830", "8:3", "ab", "24", "25:00") shows " 형태를 08:00  방식으로 입력바랍니다." and becomes "00:00".
QString NormalizeTimeBox(const QString& text);

} // namespace nemosa
