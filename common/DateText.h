#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// Date texts. Every date the program shows or stores as text goes through ShortDateText.
namespace nemosa {

/// The program's short-date text, year first: "yyyy-MM-dd" (2024-12-31). Empty for a null date.
QString ShortDateText(const QDate& date);

/// Reads a short-date text back; a null date when it is not one.
QDate ShortDateFromText(const QString& text);

/// The last day of a month as a short-date text: the first day of the next month (month 12 ->
/// January of the next year) less one day. Year and month are texts ("2023", "02").
/// Throws InputError for a text that is no whole number, or a year or month out of range.
QString GetMonthLastDate(const QString& year, const QString& month);

/// Whole days from a to b (b - a), ignoring the time of day.
int DateGapDays(const QDate& a, const QDate& b);
int DateGapDays(const QDateTime& a, const QDateTime& b);

/// An empty text passes; otherwise t split at "-" (blanks around the parts ignored) must have
/// exactly three parts of 4, 2 and 2 characters, else InputError(" 2010-01-01 형식으로입력바랍니다. ").
/// Digits are not checked.
void CheckDateText(const QString& t);

} // namespace nemosa
