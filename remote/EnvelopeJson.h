#pragma once

#include <QJsonValue>
#include <QVariant>

namespace nemosa::remote {

/// An envelope element (integer, text, list of elements, null) as a JSON value. Rows handed in
/// process (RowsPayload) travel as their texts: the layout XML when asLayout, else the JSON rows.
QJsonValue ElementToJson(const QVariant& element, bool asLayout = false);
/// The element a JSON value carries: integral numbers become integers, arrays lists.
QVariant ElementFromJson(const QJsonValue& value);

/// A request envelope as it goes over the wire: change requests carry their layout as XML ([3]) and
/// their rows as JSON text ([5]).
QJsonValue RequestToJson(const QVariantList& request);

} // namespace nemosa::remote
