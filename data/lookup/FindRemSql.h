#pragma once

#include <QString>

namespace nemosa {

/// The select of the lookup dialog: the view fields of the table, the caller's filter, one condition
/// per blank-separated word of the search value on the index field (like '%word%' or = 'word', each
/// word a quoted literal), ordered by the index field.
QString BuildFindRemSql(const QString& viewTable, const QString& viewField, const QString& filterValue,
                        const QString& indexField, const QString& findValue, bool likeModal);

} // namespace nemosa
