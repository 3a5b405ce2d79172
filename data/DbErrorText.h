#pragma once

#include <QString>

namespace nemosa {

/// What a database refusal comes to, whatever the database's own wording.
enum class DbErrorKind { Other,
                         UniqueKey,
                         ForeignKey,
                         NotNull,
                         Locked,
                         ConnectionLost };

/// The kind of a driver's error text (SQLite and PostgreSQL wordings).
DbErrorKind DbErrorKindOf(const QString& driverText);

/// The clerk's word for a table ("hx_cal" -> "달력"); the table's own name when it has none.
QString TableWord(const QString& table);
/// The clerk's word for a column ("emp_nm" -> "성명"); the column's own name when it has none.
QString FieldWord(const QString& column);

/// A Korean sentence for a database error, naming the table and fields in the clerk's words, with the
/// driver's text on the line below. `table` is the table the statement wrote, used when the driver's
/// text does not name one. Several error lines are translated one by one. Empty for an empty text.
QString TranslateDbError(const QString& driverText, const QString& table = QString());

} // namespace nemosa
