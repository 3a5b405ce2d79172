#pragma once

#include "data/DataSet.h"

#include <QMetaType>
#include <QVariant>

#include <memory>

namespace nemosa {

/// Rows handed between the in-process request functions and the data service inside an envelope
/// element, in place of their JSON text and layout XML (a caller in another process still gets the
/// texts). The receiver puts them under the layout the exchange would give (ExchangedLayout).
struct RowsPayload {
    std::shared_ptr<const DataSet> rows;
};

/// Loads the given stored rows of `from` (in that order) into `into` under `fields`: the fields are
/// replaced, the dataset opened, the values converted to the fields' types, the first row current.
void CopyRows(DataSet& into, const QList<FieldDef>& fields, const DataSet& from, const QList<int>& storedRows);
/// The stored rows behind the visible positions of a dataset, in their order.
QList<int> VisibleRows(const DataSet& ds);

/// The rows an envelope element carries, or null when it carries text.
inline std::shared_ptr<const DataSet> PayloadRows(const QVariant& element) {
    if (element.metaType() != QMetaType::fromType<RowsPayload>())
        return nullptr;
    return element.value<RowsPayload>().rows;
}

} // namespace nemosa
