#pragma once

#include "data/DataSet.h"
#include "data/SqlText.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace nemosa {

/// One statement of a change request.
struct ChangeStatement {
    QString sql;
    bool isInsert = false;
    int row = -1;   ///< visible row of the dataset it came from
    QString rowKey; ///< the row's key as "column=value, …" (what the logs name the row by)
};

/// Turns the marked rows of a dataset into statements: state_chk 1 -> insert, 2 -> update keyed
/// by the first columns; other rows are skipped. The value columns are all fields but the last
/// (state_chk, the last column of every edited table). The update key:
///   integer > 0 and not 11: the first key+1 columns;  11: the first column;
///   0: the first column;  a list of column positions: those columns.
/// Every value from the data is a quoted literal (SqlQuote for the backend) or a number text.
/// Throws InputError for a key that names no column.
QList<ChangeStatement> BuildChangeStatements(const DataSet& ds, const QVariant& key, const QString& tableName,
                                             schema::Backend backend = CurrentBackend());

/// The text a column value is written with in a statement (quoted for text, date and time kinds;
/// number text for numbers; NULL for a missing number).
QString ChangeValueText(const FieldDef& f, const QVariant& v, bool forInsert,
                        schema::Backend backend = CurrentBackend());

/// One marked row of a change request as values for a prepared statement.
struct BoundChange {
    bool isInsert = false;
    int row = -1;        ///< visible row of the dataset it came from
    QVariantList values; ///< in the order of the statement's "?"
};

/// The change request as two statements prepared once (insert and update, "?" for every value) and
/// the values of each marked row, in the order BuildChangeStatements writes them. Each value is
/// what the literal of BuildChangeStatements stands for, so the stored rows are the same.
struct BoundChanges {
    QString insertSql;
    QString updateSql;
    QList<BoundChange> changes;
    QList<int> keyColumns; ///< columns of the update key (what a log names a row by)
};
BoundChanges BuildBoundChanges(const DataSet& ds, const QVariant& key, const QString& tableName);

/// A row's key as "column=value, …" (what the logs name a row by).
QString ChangeRowKey(const DataSet& ds, int row, const QList<int>& keyColumns);

/// The value a column is bound with: what ChangeValueText writes as a literal.
QVariant ChangeBoundValue(const FieldDef& f, const QVariant& v);

} // namespace nemosa
