#include "data/SlotRows.h"

#include "data/TQZTable.h"

namespace nemosa {

namespace {
const QString StateChk = QStringLiteral("state_chk");
}

std::optional<QVariantMap> CurrentRowMap(const DataSet& ds) {
    if (!ds.Active() || ds.IsEmpty() || ds.RecNo() < 0)
        return std::nullopt;
    QVariantMap row;
    for (int f = 0; f < ds.FieldCount(); ++f)
        row.insert(ds.FieldAt(f).name, ds.ValueAt(ds.RecNo(), f));
    return row;
}

void WriteCurrentRow(DataSet& ds, const QVariantMap& row) {
    // Convert everything first: a value the field cannot hold must leave the row untouched.
    QList<QPair<int, QVariant>> changes;
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        const int f = ds.FindField(it.key());
        if (f < 0 || it.key().compare(StateChk, Qt::CaseInsensitive) == 0)
            continue;
        const QVariant value = DataSet::Convert(ds.FieldAt(f), it.value());
        const QVariant current = ds.ValueAt(ds.RecNo(), f);
        if (current.isNull() != value.isNull() || current != value)
            changes.append({f, value});
    }
    for (const auto& [f, value] : changes)
        ds.SetValueAt(f, value);
    if (ds.State() == DataSetState::Edit || ds.State() == DataSetState::Insert)
        ds.Post();
}

void MarkCurrentRowStored(DataSet& ds) {
    const int chk = ds.FindField(StateChk);
    if (chk < 0 || ds.IsEmpty() || ds.Field(chk).AsInteger() == 0)
        return;
    // Without the handler the post keeps the 0 instead of marking the row as changed.
    ds.SetBeforePost(nullptr);
    ds.SetValueAt(chk, 0);
    ds.Post();
    ds.SetBeforePost(&TQZTable::ADODataSetBeforePost);
}

} // namespace nemosa
