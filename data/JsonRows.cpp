/*
 * Converts dataset rows to and from JSON arrays of objects. DataSetToJson walks every record and
 * every field, turning each value into a JSON value according to its field type. JsonToDataSet
 * parses the text and insists on an array. It then opens the dataset if needed, matches members to
 * fields by lowercased name and appends one row per element before moving to the first record.
 * Unreadable text is reported as an InputError.
 */
#include "data/JsonRows.h"

#include "common/Errors.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace nemosa {

namespace {

// Nulls and invalid values become JSON null for any field type. Numbers, integers and booleans
// keep their JSON kinds, and date-times become a text without zone or milliseconds. Every other
// type goes through DataSet::ValueText.
QJsonValue ToJson(const FieldDef& f, const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return QJsonValue::Null;
    switch (f.type) {
    case FieldType::Number:
        return v.toDouble();
    case FieldType::Integer:
        return v.toLongLong();
    case FieldType::Boolean:
        return v.toBool();
    case FieldType::DateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss"));
    default:
        return DataSet::ValueText(f, v);
    }
}

} // namespace

QString DataSetToJson(const DataSet& ds) {
    // An empty dataset yields an empty text rather than "[]".
    if (ds.RecordCount() == 0)
        return QString();
    QJsonArray rows;
    const auto& fields = ds.Fields();
    for (int r = 0; r < ds.RecordCount(); ++r) {
        QJsonObject o;
        for (int i = 0; i < fields.size(); ++i)
            o.insert(fields[i].name, ToJson(fields[i], ds.ValueAt(r, i)));
        rows.append(o);
    }
    return QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
}

void JsonToDataSet(const QString& json, DataSet& ds) {
    // Blank or whitespace-only text adds nothing and leaves the dataset unopened.
    if (json.trimmed().isEmpty())
        return;
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &err);
    if (err.error != QJsonParseError::NoError)
        throw InputError(QStringLiteral("JSON 자료를 읽을 수 없습니다: %1 (%2번째 글자)")
                             .arg(err.errorString())
                             .arg(err.offset));
    if (!doc.isArray())
        throw InputError(QStringLiteral("JSON 자료가 배열이 아닙니다."));
    // An already active dataset keeps its rows, and the parsed ones are appended after them.
    if (!ds.Active())
        ds.Open();
    // Keys are lowercased on both sides, so a member "EMP_NM" fills field "emp_nm".
    QHash<QString, int> byName;
    for (int i = 0; i < ds.FieldCount(); ++i)
        byName.insert(ds.FieldAt(i).name.toLower(), i);
    for (const QJsonValue& rv : doc.array()) {
        // An element that is not an object reads as an empty object and becomes a row of nulls.
        const QJsonObject o = rv.toObject();
        QVariantList row;
        for (int i = 0; i < ds.FieldCount(); ++i)
            row.append(QVariant());
        for (auto it = o.begin(); it != o.end(); ++it) {
            const int i = byName.value(it.key().toLower(), -1);
            // JSON null members leave the slot as a null QVariant instead of converting it.
            if (i >= 0 && !it.value().isNull())
                row[i] = it.value().toVariant();
        }
        ds.AppendRecord(row);
    }
    ds.First();
}

} // namespace nemosa
