/*
 * Copies chosen stored rows into a dataset under a given field list, and lists the stored rows
 * behind a dataset's visible positions; RequestApplyRows and ProcessResult use both to pass rows
 * in process.
 */
#include "data/RowsPayload.h"

namespace nemosa {

void CopyRows(DataSet& into, const QList<FieldDef>& fields, const DataSet& from, const QList<int>& storedRows) {
    into.SetFields(fields);
    into.Open();
    const int count = int(fields.size());
    QVariantList row(count);
    for (int r : storedRows) {
        for (int f = 0; f < count; ++f)
            row[f] = f < from.FieldCount() ? from.StoredValue(r, f) : QVariant();
        into.AppendRecord(row);
    }
    into.First();
}

QList<int> VisibleRows(const DataSet& ds) {
    QList<int> rows;
    rows.reserve(ds.RecordCount());
    for (int r = 0; r < ds.RecordCount(); ++r)
        rows.append(ds.StoredRow(r));
    return rows;
}

} // namespace nemosa
