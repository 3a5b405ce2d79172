/*
 * Builds the lookup dialog's select as plain text: the view fields trimmed and rejoined, the
 * caller's filter, one condition per blank-separated word of the search value on the index field,
 * and an order by that field.
 */
#include "data/lookup/FindRemSql.h"

#include <QStringList>

namespace nemosa {

namespace {
// Doubling each single quote keeps the word one SQL string literal: O'Neil becomes 'O''Neil'. The
// parameter is taken by value so replace works on a copy.
QString Quoted(QString text) {
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}
} // namespace

QString BuildFindRemSql(const QString& viewTable, const QString& viewField, const QString& filterValue,
                        const QString& indexField, const QString& findValue, bool likeModal) {
    QStringList fields = viewField.split(QLatin1Char(','));
    for (QString& f : fields)
        f = f.trimmed();
    QString sql = QStringLiteral("select ") + fields.join(QStringLiteral(", ")) + QStringLiteral(" from ") + viewTable;

    if (!filterValue.isEmpty()) {
        // The test for WHERE ignores case; a filter that has one is appended after a blank
        // unchanged, any other filter is prefixed with " where ".
        if (filterValue.toUpper().contains(QStringLiteral("WHERE")))
            sql += QLatin1Char(' ') + filterValue;
        else
            sql += QStringLiteral(" where ") + filterValue;
    }

    if (!findValue.isEmpty() && !indexField.isEmpty()) {
        // Two adjacent blanks give an empty word, which becomes like '%%' or = ''.
        const QStringList words = findValue.split(QLatin1Char(' '));
        bool first = true;
        for (const QString& word : words) {
            // Only the first word may open a where clause, and only when the text has no WHERE
            // yet; every later word is joined with and. Example: no filter, "kim lee", like mode
            // gives " where f like '%kim%'  and f like '%lee%' ".
            if (first && !sql.toUpper().contains(QStringLiteral("WHERE")))
                sql += likeModal ? QStringLiteral(" where ") : QStringLiteral(" Where ");
            else
                sql += QStringLiteral(" and ");
            first = false;
            if (likeModal)
                sql += indexField + QStringLiteral(" like ") + Quoted(QLatin1Char('%') + word + QLatin1Char('%')) +
                       QLatin1Char(' ');
            else
                sql += indexField + QStringLiteral(" = ") + Quoted(word) + QLatin1Char(' ');
        }
    }

    if (!indexField.isEmpty())
        sql += QStringLiteral(" Order by ") + indexField;
    return sql;
}

} // namespace nemosa
