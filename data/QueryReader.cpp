/*
 * Turns an executed query's result into a dataset. ReadQueryRows buffers every row first so that
 * the dialect can use each column's values as samples when it chooses that field's type. It then
 * sets the fields, opens the dataset, appends the rows and moves to the first one. FieldsOfRecord
 * gives the fields alone, read without samples.
 */
#include "data/QueryReader.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace nemosa {

QList<FieldDef> FieldsOfRecord(const QSqlRecord& record, const SqlDialect& dialect) {
    QList<FieldDef> fields;
    for (int i = 0; i < record.count(); ++i)
        fields.append(dialect.FieldFromColumn(record.field(i), {}));
    return fields;
}

void ReadQueryRows(QSqlQuery& query, const SqlDialect& dialect, DataSet& ds) {
    const QSqlRecord rec = query.record();
    QList<QVariantList> rows;
    // A statement that is not a SELECT contributes no rows, only whatever columns its record
    // reports.
    if (query.isSelect()) {
        while (query.next()) {
            QVariantList row;
            for (int i = 0; i < rec.count(); ++i) {
                const QVariant v = query.value(i);
                // Every driver's typed null is stored as an invalid QVariant.
                row.append(v.isNull() ? QVariant() : v);
            }
            rows.append(row);
        }
    }
    QList<FieldDef> fields;
    for (int i = 0; i < rec.count(); ++i) {
        QVariantList samples;
        // The samples of column i are that column's values from every buffered row.
        for (const auto& r : rows)
            samples.append(r[i]);
        fields.append(dialect.FieldFromColumn(rec.field(i), samples));
    }
    ds.SetFields(fields);
    ds.Open();
    for (const auto& r : rows)
        ds.AppendRecord(r);
    ds.First();
}

} // namespace nemosa
