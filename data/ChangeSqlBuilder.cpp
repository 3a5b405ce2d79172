/*
 * Turns the rows of a DataSet marked in state_chk (1 insert, 2 update) into SQL. The result is
 * either complete statements with quoted literals, or one prepared insert and one prepared update
 * plus the bound values of each row. Both paths share KeyColumns for the update's where clause and
 * never use the last field as a value column. ChangeValueText and ChangeBoundValue give the same
 * value for each field type, so either path stores the same rows. Output follows the dataset's row
 * order, and unmarked rows produce nothing.
 */
#include "data/ChangeSqlBuilder.h"

#include "common/Errors.h"
#include "common/NumberFormat.h"
#include "data/SqlText.h"

#include <QDateTime>

namespace nemosa {

namespace {

const QString StateChk = QStringLiteral("state_chk");

bool IsStateChk(const FieldDef& f) { return f.name.compare(StateChk, Qt::CaseInsensitive) == 0; }

// Worked cases: key 3 gives columns 0,1,2,3; key 11 and key 0 both give column 0; a list [0,2]
// gives 0 and 2; a negative integer, or any position at or past fieldCount, throws InputError.
QList<int> KeyColumns(const QVariant& key, int fieldCount) {
    QList<int> cols;
    // List entries are taken as positions exactly as given, duplicates included.
    if (key.metaType().id() == QMetaType::QVariantList || key.metaType().id() == QMetaType::QStringList) {
        for (const QVariant& v : key.toList())
            cols.append(v.toInt());
    } else {
        const int k = key.toInt();
        if (k > 0 && k != 11) {
            for (int i = 0; i <= k; ++i)
                cols.append(i);
        } else if (k == 11) {
            cols.append(0);
        } else {
            cols.append(k);
        }
    }
    for (int c : cols)
        if (c < 0 || c >= fieldCount)
            throw InputError(QStringLiteral("키 지정 %1이(가) 맞는 열이 없습니다.").arg(key.toString()));
    return cols;
}

} // namespace

QString ChangeValueText(const FieldDef& f, const QVariant& v, bool forInsert, schema::Backend backend) {
    // state_chk is always written as 0 whatever its value, so a stored row carries no pending
    // mark.
    if (IsStateChk(f))
        return QStringLiteral("0");
    // An invalid or null variant counts as missing; number, boolean, date and time kinds then
    // write NULL.
    const bool null = !v.isValid() || v.isNull();
    switch (f.type) {
    case FieldType::Integer:
        return null ? QStringLiteral("NULL") : QString::number(v.toLongLong());
    case FieldType::Number:
        return null ? QStringLiteral("NULL") : ShortestDecimalText(v.toDouble());
    case FieldType::Boolean:
        if (null)
            return QStringLiteral("NULL");
        Q_UNUSED(forInsert);
        // forInsert does not change the output; a boolean is always written as 1 or 0.
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case FieldType::Date:
        return null ? QStringLiteral("NULL") : SqlQuote(v.toDate().toString(QStringLiteral("yyyy-MM-dd")), backend);
    case FieldType::Time:
        return null ? QStringLiteral("NULL") : SqlQuote(v.toTime().toString(QStringLiteral("hh:mm:ss")), backend);
    case FieldType::DateTime:
        return null ? QStringLiteral("NULL")
                    : SqlQuote(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), backend);
    case FieldType::Text:
        break;
    }
    // Text, including a missing one, always goes through SqlQuote, so a missing text is quoted
    // rather than written as NULL.
    return SqlQuote(null ? QString() : v.toString(), backend);
}

QList<ChangeStatement> BuildChangeStatements(const DataSet& ds, const QVariant& key, const QString& tableName,
                                             schema::Backend backend) {
    QList<ChangeStatement> out;
    const int count = ds.FieldCount();
    // With no fields there is nothing to key on, so the result is empty rather than an error.
    if (count == 0)
        return out;
    const int chk = ds.FindField(StateChk);
    const QList<int> keyCols = KeyColumns(key, count);
    const auto& fields = ds.Fields();
    for (int r = 0; r < ds.RecordCount(); ++r) {
        // Without a state_chk column every row reads as mark 0 and no statement is built.
        const qlonglong mark = chk < 0 ? 0 : ds.ValueAt(r, chk).toLongLong();
        if (mark != 1 && mark != 2)
            continue;
        ChangeStatement st;
        st.row = r;
        st.rowKey = ChangeRowKey(ds, r, keyCols);
        if (mark == 2) {
            QString sql = QStringLiteral(" update ") + tableName + QStringLiteral(" set ");
            // The loop stops at count-2, so the last field is never a value column.
            for (int i = 0; i <= count - 2; ++i) {
                const FieldDef& f = fields[i];
                if (f.autoIncrement || IsStateChk(f))
                    continue;
                sql += f.name + QStringLiteral(" = ") + ChangeValueText(f, ds.ValueAt(r, i), false, backend);
                // Worked case: fields id, name, memo (autoIncrement), state_chk give count 4; memo
                // is skipped at i = 2, so "name = … , " is left ahead of " where " and the replace
                // below removes that comma.
                sql += i == count - 2 ? QStringLiteral(" ") : QStringLiteral(" , ");
            }
            QStringList conds;
            for (int c : keyCols)
                conds.append(fields[c].name + QStringLiteral(" = ") + ChangeValueText(fields[c], ds.ValueAt(r, c), false, backend));
            sql += QStringLiteral(" where ") + conds.join(QStringLiteral(" and "));
            // A skipped last value column leaves a dangling comma before the condition.
            sql.replace(QStringLiteral(" ,  where "), QStringLiteral(" where  "));
            st.sql = sql;
        } else {
            QStringList names, values;
            // Unlike the update, the insert leaves out only autoIncrement columns; a state_chk
            // among them is written as 0.
            for (int i = 0; i <= count - 2; ++i) {
                const FieldDef& f = fields[i];
                if (f.autoIncrement)
                    continue;
                names.append(f.name);
                values.append(ChangeValueText(f, ds.ValueAt(r, i), true, backend));
            }
            st.sql = QStringLiteral("insert into %1 (%2) values (%3)")
                         .arg(tableName, names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
            st.isInsert = true;
        }
        out.append(st);
    }
    return out;
}

QString ChangeRowKey(const DataSet& ds, int row, const QList<int>& keyColumns) {
    QStringList parts;
    for (int c : keyColumns)
        parts.append(ds.Fields()[c].name + u'=' + ds.ValueAt(row, c).toString());
    return parts.join(QStringLiteral(", "));
}

QVariant ChangeBoundValue(const FieldDef& f, const QVariant& v) {
    if (IsStateChk(f))
        return qlonglong(0);
    const bool null = !v.isValid() || v.isNull();
    switch (f.type) {
    case FieldType::Integer:
        return null ? QVariant() : QVariant(v.toLongLong());
    case FieldType::Number:
        return null ? QVariant() : QVariant(v.toDouble());
    case FieldType::Boolean:
        return null ? QVariant() : QVariant(qlonglong(v.toBool() ? 1 : 0));
    case FieldType::Date:
        return null ? QVariant() : QVariant(v.toDate().toString(QStringLiteral("yyyy-MM-dd")));
    case FieldType::Time:
        return null ? QVariant() : QVariant(v.toTime().toString(QStringLiteral("hh:mm:ss")));
    case FieldType::DateTime:
        return null ? QVariant() : QVariant(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    case FieldType::Text:
        break;
    }
    // A missing text is written as an empty text, never as NULL (a null QString binds as NULL).
    const QString text = null ? QString() : v.toString();
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

BoundChanges BuildBoundChanges(const DataSet& ds, const QVariant& key, const QString& tableName) {
    BoundChanges out;
    const int count = ds.FieldCount();
    if (count == 0)
        return out;
    const int chk = ds.FindField(StateChk);
    const QList<int> keyCols = KeyColumns(key, count);
    const auto& fields = ds.Fields();
    out.keyColumns = keyCols;

    QList<int> insertCols, updateCols;
    QStringList names, marks, sets, conds;
    // The column lists are built once, so every marked row binds against the same two statements;
    // insertCols keeps state_chk (bound as 0) while updateCols drops it, as the literal builder
    // does.
    for (int i = 0; i <= count - 2; ++i) {
        const FieldDef& f = fields[i];
        if (f.autoIncrement)
            continue;
        insertCols.append(i);
        names.append(f.name);
        marks.append(QStringLiteral("?"));
        if (!IsStateChk(f)) {
            updateCols.append(i);
            sets.append(f.name + QStringLiteral(" = ?"));
        }
    }
    // The where clause's "?" marks come after those of the set list, so key values are bound last.
    for (int c : keyCols)
        conds.append(fields[c].name + QStringLiteral(" = ?"));
    out.insertSql = QStringLiteral("insert into %1 (%2) values (%3)")
                        .arg(tableName, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    out.updateSql = QStringLiteral("update %1 set %2 where %3")
                        .arg(tableName, sets.join(QStringLiteral(", ")), conds.join(QStringLiteral(" and ")));

    // Inserts and updates in the order of the rows, as BuildChangeStatements gives them.
    for (int r = 0; r < ds.RecordCount(); ++r) {
        const qlonglong mark = chk < 0 ? 0 : ds.ValueAt(r, chk).toLongLong();
        if (mark != 1 && mark != 2)
            continue;
        BoundChange ch;
        ch.row = r;
        ch.isInsert = mark == 1;
        const QList<int>& cols = ch.isInsert ? insertCols : updateCols;
        // Worked case: 3 update columns and key [0,1] give 5 values per update row, first the 3
        // set values, then the 2 key values in key order, matching updateSql's marks.
        ch.values.reserve(cols.size() + (ch.isInsert ? 0 : keyCols.size()));
        for (int i : cols)
            ch.values.append(ChangeBoundValue(fields[i], ds.ValueAt(r, i)));
        if (!ch.isInsert)
            for (int c : keyCols)
                ch.values.append(ChangeBoundValue(fields[c], ds.ValueAt(r, c)));
        out.changes.append(ch);
    }
    return out;
}

} // namespace nemosa
