/*
 * Converts envelope elements between QVariant and JSON for the remote channel. ElementToJson and
 * ElementFromJson recurse through lists. RequestToJson converts each request element in turn, and
 * for an apply-command request it sends element 3 as layout XML.
 */
#include "remote/EnvelopeJson.h"

#include "data/JsonRows.h"
#include "data/TMidServerService.h"
#include "data/RecordsetXml.h"
#include "data/RowsPayload.h"

#include <QJsonArray>

#include <cmath>

namespace nemosa::remote {

QJsonValue ElementToJson(const QVariant& element, bool asLayout) {
    // Rows handed in process are recognised before the null test and travel as text: layout XML or
    // JSON rows.
    if (const std::shared_ptr<const DataSet> rows = PayloadRows(element))
        return asLayout ? LayoutToXml(rows->Fields()) : DataSetToJson(*rows);
    if (!element.isValid() || element.isNull())
        return QJsonValue::Null;
    switch (element.metaType().id()) {
    case QMetaType::QVariantList:
    // A string list goes out as an array of strings.
    case QMetaType::QStringList: {
        QJsonArray a;
        for (const QVariant& v : element.toList())
            a.append(ElementToJson(v));
        return a;
    }
    case QMetaType::Bool:
        return element.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return element.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return element.toDouble();
    // Any other type, such as a date, goes out as its toString text.
    default:
        return element.toString();
    }
}

QVariant ElementFromJson(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Array: {
        QVariantList list;
        for (const QJsonValue& v : value.toArray())
            list.append(ElementFromJson(v));
        return list;
    }
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double: {
        const double d = value.toDouble();
        // Whole numbers within ±2147483647 come back as int, so 42.0 gives int 42. Both 42.5 and
        // -2147483648 stay double.
        if (std::trunc(d) == d && std::fabs(d) <= 2147483647.0)
            return int(d);
        return d;
    }
    case QJsonValue::String:
        return value.toString();
    // Null, undefined and JSON objects all become an invalid QVariant.
    default:
        return QVariant();
    }
}

QJsonValue RequestToJson(const QVariantList& request) {
    QJsonArray a;
    // Element 0 carries the command. Only for an apply command is element 3 converted as layout
    // XML.
    const bool apply = request.value(0).toInt() == Envelope::ApplyCommand;
    for (int i = 0; i < request.size(); ++i)
        a.append(ElementToJson(request[i], apply && i == 3));
    return a;
}

} // namespace nemosa::remote
