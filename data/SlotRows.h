#pragma once

#include "data/DataSet.h"

#include <QVariantMap>

#include <optional>

namespace nemosa {

/// The current row of a dataset as column name -> value; nullopt when the dataset is closed or has
/// no row.
std::optional<QVariantMap> CurrentRowMap(const DataSet& ds);

/// Writes the columns of `row` that the dataset has into its current row (state_chk excepted),
/// touching only the values that differ, and posts when the row is being edited or inserted.
/// A value the field cannot hold throws InputError before anything is written.
void WriteCurrentRow(DataSet& ds, const QVariantMap& row);

/// Clears the change mark (state_chk) of the current row once it is stored, so that a later save of
/// the same slot does not send it again. The slot keeps its before-post handler.
void MarkCurrentRowStored(DataSet& ds);

} // namespace nemosa
