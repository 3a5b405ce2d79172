#pragma once

#include "data/DataSet.h"

#include <QString>

namespace nemosa {

/// The visible rows of a dataset as a JSON array of objects, members named after the fields.
/// A dataset without rows gives an empty text.
QString DataSetToJson(const DataSet& ds);

/// Appends every object of a JSON array as a row of the dataset; members are matched to fields by
/// name (case-insensitive), unknown members are ignored, missing ones stay null. An empty text adds
/// nothing. Throws InputError with the parser's message for a text that is no JSON array.
void JsonToDataSet(const QString& json, DataSet& ds);

} // namespace nemosa
