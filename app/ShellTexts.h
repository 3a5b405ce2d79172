#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace nemosa {

/// The short-date text of the program: year first, "yyyy-MM-dd" (characters 1..4 are the year and
/// 6..7 the month, which the working year and month are taken from).
inline QString ShortDateText(const QDate& date) {
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

/// Date and time of a login record, "yyyy-MM-dd hh:mm:ss", so that ordering the texts orders the times.
inline QString DateTimeText(const QDateTime& when) {
    return when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

} // namespace nemosa
