#pragma once

#include "data/DataSet.h"

#include <QString>

namespace nemosa {

/// The persisted-recordset XML of a dataset: a schema element with one AttributeType per column
/// (rs:basecolumn, dt:type, dt:maxLength) and the visible rows under rs:data. An inactive dataset
/// without fields gives an empty text.
QString RecordsetToXml(const DataSet& ds);
/// The same layout with no row.
QString LayoutToXml(const QList<FieldDef>& fields);

/// The fields as a layout XML carries them (the same as XmlToDataSet(LayoutToXml(fields)) gives),
/// worked out once per distinct layout.
QList<FieldDef> ExchangedLayout(const QList<FieldDef>& fields);

/// Reads the XML into the dataset: its fields are replaced, it is opened and the rows are loaded.
/// Throws InputError with the reader's message for a text it cannot read.
void XmlToDataSet(const QString& xml, DataSet& ds);

/// The field type a layout's dt:type stands for (compared in lower case): int kinds -> Integer;
/// number, numeric, money, float, decimal -> Number; boolean, date, dateTime, time; anything else Text.
FieldType FieldTypeFromXmlType(const QString& dtType);

} // namespace nemosa
