#pragma once

#include "data/DataSet.h"
#include "data/SqlDialect.h"

class QSqlQuery;
class QSqlRecord;

namespace nemosa {

/// Reads every row of an executed query into the dataset: its fields become the query's columns
/// (types as the dialect reads them), the dataset is opened and positioned on the first row.
void ReadQueryRows(QSqlQuery& query, const SqlDialect& dialect, DataSet& ds);
/// The fields of a record without rows.
QList<FieldDef> FieldsOfRecord(const QSqlRecord& record, const SqlDialect& dialect);

} // namespace nemosa
