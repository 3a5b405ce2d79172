/*
 * Adapts a shared, read-only dataset to the RowSource interface. Every column and row accessor
 * checks its index against the dataset and returns an empty name, Text, or an invalid QVariant
 * when the index is outside it. The constructor never leaves m_ds null, so no accessor has to
 * check it.
 */
#include "documents/data/DataSetRowSource.h"

#include "data/DataSetSlots.h"

namespace nemosa {

DataSetRowSource::DataSetRowSource(std::shared_ptr<const DataSet> ds) : m_ds(std::move(ds)) {
    // A null pointer is replaced by an empty DataSet, so every accessor below can dereference m_ds
    // unconditionally.
    if (!m_ds)
        m_ds = std::make_shared<DataSet>();
}

// Takes whatever dataset the slot holds at this moment and shares ownership of it with the source.
DataSetRowSource DataSetRowSource::ForSlot(int slot) { return DataSetRowSource(AdoSets().at(slot)); }

bool DataSetRowSource::isOpen() const { return m_ds->Active(); }

int DataSetRowSource::columnCount() const { return m_ds->FieldCount(); }

QString DataSetRowSource::columnName(int column) const {
    return column >= 0 && column < m_ds->FieldCount() ? m_ds->FieldAt(column).name : QString();
}

FieldKind DataSetRowSource::columnKind(int column) const {
    return column >= 0 && column < m_ds->FieldCount() ? KindOf(m_ds->FieldAt(column).type) : FieldKind::Text;
}

int DataSetRowSource::rowCount() const { return m_ds->RecordCount(); }

QVariant DataSetRowSource::value(int row, int column) const {
    if (row < 0 || row >= m_ds->RecordCount() || column < 0 || column >= m_ds->FieldCount())
        return QVariant();
    return m_ds->ValueAt(row, column);
}

// Only Number and Integer map to a numeric kind; every other FieldType falls to the default
// branch.
FieldKind DataSetRowSource::KindOf(FieldType type) {
    switch (type) {
    case FieldType::Number:
        return FieldKind::Float;
    case FieldType::Integer:
        return FieldKind::Integer;
    default:
        return FieldKind::Text;
    }
}

} // namespace nemosa
