/*
 * Writes and reads a rowset XML format. It has a schema section that declares each column's name,
 * type and maximum length, followed by a data section with one empty z:row element per record
 * whose attributes carry the non-null values. RecordsetToXml and LayoutToXml both feed WriteXml,
 * with rows and without them. XmlToDataSet reads the fields and rows back into a dataset.
 * ExchangedLayout sends a layout through a write and read round trip and caches the result.
 */
#include "data/RecordsetXml.h"

#include "common/Errors.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace nemosa {

namespace {

// The largest 32-bit int, declared as the maximum length of text fields without a size.
constexpr int LongTextSize = 2147483647;

// The return after the switch covers values outside the enum.
QString XmlType(FieldType t) {
    switch (t) {
    case FieldType::Text: return QStringLiteral("string");
    case FieldType::Number: return QStringLiteral("number");
    case FieldType::Integer: return QStringLiteral("int");
    case FieldType::Boolean: return QStringLiteral("boolean");
    case FieldType::Date: return QStringLiteral("date");
    case FieldType::DateTime: return QStringLiteral("dateTime");
    case FieldType::Time: return QStringLiteral("time");
    }
    return QStringLiteral("string");
}

// Text uses its own size, or LongTextSize when unsized; the other types declare fixed lengths.
int XmlMaxLength(const FieldDef& f) {
    switch (f.type) {
    case FieldType::Text: return f.size > 0 ? f.size : LongTextSize;
    case FieldType::Number: return 19;
    case FieldType::Integer: return 8;
    case FieldType::Boolean: return 2;
    default: return 16;
    }
}

// Attribute names of the rows: the column name when it is a plain XML name, else c + position.
QStringList AttributeNames(const QList<FieldDef>& fields) {
    // A name must start with a letter or underscore, followed by letters, digits, underscores,
    // dots or hyphens. A duplicate name is replaced too. For example, "emp nm", "amt", "amt"
    // becomes c0, amt, c2, since the position is zero-based.
    static const QRegularExpression plain(QStringLiteral("^[\\p{L}_][\\p{L}\\p{N}_.-]*$"));
    QStringList names;
    for (int i = 0; i < fields.size(); ++i) {
        const QString& n = fields[i].name;
        const bool ok = plain.match(n).hasMatch() && !n.contains(u':') && !names.contains(n);
        names.append(ok ? n : QStringLiteral("c%1").arg(i));
    }
    return names;
}

// Date-times take a text without zone or milliseconds; every other type uses ValueText.
QString RowValueText(const FieldDef& f, const QVariant& v) {
    if (f.type == FieldType::DateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss"));
    return DataSet::ValueText(f, v);
}

void WriteXml(const QList<FieldDef>& fields, const DataSet* rows, QString& out) {
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartElement(QStringLiteral("xml"));
    // The namespace declarations are written as plain attributes, so the prefixes s, dt, rs and z
    // appear literally in the element names.
    w.writeAttribute(QStringLiteral("xmlns:s"), QStringLiteral("uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882"));
    w.writeAttribute(QStringLiteral("xmlns:dt"), QStringLiteral("uuid:C2F41010-65B3-11d1-A29F-00AA00C14882"));
    w.writeAttribute(QStringLiteral("xmlns:rs"), QStringLiteral("urn:schemas-microsoft-com:rowset"));
    w.writeAttribute(QStringLiteral("xmlns:z"), QStringLiteral("#RowsetSchema"));
    w.writeStartElement(QStringLiteral("s:Schema"));
    w.writeAttribute(QStringLiteral("id"), QStringLiteral("RowsetSchema"));
    w.writeStartElement(QStringLiteral("s:ElementType"));
    w.writeAttribute(QStringLiteral("name"), QStringLiteral("row"));
    w.writeAttribute(QStringLiteral("content"), QStringLiteral("eltOnly"));
    w.writeAttribute(QStringLiteral("rs:updatable"), QStringLiteral("true"));
    const QStringList names = AttributeNames(fields);
    for (int i = 0; i < fields.size(); ++i) {
        const FieldDef& f = fields[i];
        // rs:basecolumn comes last and dt:maxLength last of the data type: readers that cut the
        // text at blanks rely on that order.
        w.writeStartElement(QStringLiteral("s:AttributeType"));
        w.writeAttribute(QStringLiteral("name"), names[i]);
        w.writeAttribute(QStringLiteral("rs:number"), QString::number(i + 1));
        w.writeAttribute(QStringLiteral("rs:nullable"), QStringLiteral("true"));
        if (f.autoIncrement)
            w.writeAttribute(QStringLiteral("rs:autoincrement"), QStringLiteral("true"));
        w.writeAttribute(QStringLiteral("rs:basecolumn"), f.name);
        w.writeEmptyElement(QStringLiteral("s:datatype"));
        w.writeAttribute(QStringLiteral("dt:type"), XmlType(f.type));
        // rs:long marks unsized text, which is written together with the maxLength LongTextSize.
        if (f.type == FieldType::Text && f.size <= 0)
            w.writeAttribute(QStringLiteral("rs:long"), QStringLiteral("true"));
        w.writeAttribute(QStringLiteral("dt:maxLength"), QString::number(XmlMaxLength(f)));
        w.writeEndElement();
    }
    w.writeEmptyElement(QStringLiteral("s:extends"));
    w.writeAttribute(QStringLiteral("type"), QStringLiteral("rs:rowbase"));
    w.writeEndElement(); // ElementType
    w.writeEndElement(); // Schema
    w.writeStartElement(QStringLiteral("rs:data"));
    // A null rows pointer, used for a layout alone, leaves rs:data empty.
    if (rows) {
        for (int r = 0; r < rows->RecordCount(); ++r) {
            w.writeEmptyElement(QStringLiteral("z:row"));
            for (int i = 0; i < fields.size(); ++i) {
                const QVariant v = rows->ValueAt(r, i);
                // Null values are left out entirely, and the reader leaves a missing attribute as
                // null.
                if (v.isValid() && !v.isNull())
                    w.writeAttribute(names[i], RowValueText(fields[i], v));
            }
        }
    }
    w.writeEndElement(); // rs:data
    w.writeEndElement(); // xml
}

} // namespace

// Matching is trimmed and case-insensitive, and unknown types fall back to Text. For example, " I4
// " gives Integer and "uuid" gives Text.
FieldType FieldTypeFromXmlType(const QString& dtType) {
    const QString t = dtType.trimmed().toLower();
    static const QStringList ints = {QStringLiteral("int"), QStringLiteral("i1"), QStringLiteral("i2"),
                                     QStringLiteral("i4"), QStringLiteral("i8"), QStringLiteral("ui1"),
                                     QStringLiteral("ui2"), QStringLiteral("ui4"), QStringLiteral("ui8")};
    static const QStringList numbers = {QStringLiteral("number"), QStringLiteral("numeric"),
                                        QStringLiteral("money"), QStringLiteral("float"),
                                        QStringLiteral("r4"), QStringLiteral("r8"),
                                        QStringLiteral("decimal"), QStringLiteral("currency")};
    if (ints.contains(t))
        return FieldType::Integer;
    if (numbers.contains(t))
        return FieldType::Number;
    if (t == QStringLiteral("boolean"))
        return FieldType::Boolean;
    if (t == QStringLiteral("date"))
        return FieldType::Date;
    if (t == QStringLiteral("datetime") || t == QStringLiteral("datetime.tz") || t == QStringLiteral("dbtimestamp"))
        return FieldType::DateTime;
    if (t == QStringLiteral("time"))
        return FieldType::Time;
    return FieldType::Text;
}

QString RecordsetToXml(const DataSet& ds) {
    // A dataset with no fields gives an empty text, whatever it holds.
    if (ds.FieldCount() == 0)
        return QString();
    QString out;
    WriteXml(ds.Fields(), &ds, out);
    return out;
}

QString LayoutToXml(const QList<FieldDef>& fields) {
    if (fields.isEmpty())
        return QString();
    QString out;
    WriteXml(fields, nullptr, out);
    return out;
}

void XmlToDataSet(const QString& xml, DataSet& ds) {
    // Elements and attributes are matched by their literal prefixed names, not by namespace URIs,
    // so files must use the same prefixes.
    QXmlStreamReader r(xml);
    QList<FieldDef> fields;
    QStringList attrNames;
    QList<QVariantList> rows;
    bool inData = false;
    QHash<QString, int> byAttr;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const QStringView q = r.qualifiedName();
            const QXmlStreamAttributes a = r.attributes();
            if (q == QLatin1String("s:AttributeType")) {
                FieldDef f;
                // rs:basecolumn restores a name that was replaced by cN on writing. The name
                // attribute is kept separately to match the row attributes.
                f.name = a.value(QLatin1String("rs:basecolumn")).toString();
                const QString attrName = a.value(QLatin1String("name")).toString();
                if (f.name.isEmpty())
                    f.name = attrName;
                f.autoIncrement = a.value(QLatin1String("rs:autoincrement")) == QLatin1String("true");
                fields.append(f);
                attrNames.append(attrName);
            } else if (q == QLatin1String("s:datatype") && !fields.isEmpty()) {
                FieldDef& f = fields.last();
                f.type = FieldTypeFromXmlType(a.value(QLatin1String("dt:type")).toString());
                if (f.type == FieldType::Text) {
                    const qlonglong len = a.value(QLatin1String("dt:maxLength")).toLongLong();
                    // Only text fields take a size. A maxLength of 50 gives 50, while
                    // LongTextSize, a missing value or anything at or past 1073741823 gives 0,
                    // which means unsized.
                    f.size = (len <= 0 || len >= 1073741823) ? 0 : int(len);
                }
            } else if (q == QLatin1String("rs:data")) {
                // The attribute map is built once, from the AttributeTypes seen before the data
                // section starts.
                inData = true;
                for (int i = 0; i < attrNames.size(); ++i)
                    byAttr.insert(attrNames[i], i);
            } else if (inData && q == QLatin1String("z:row")) {
                QVariantList row;
                for (int i = 0; i < fields.size(); ++i)
                    row.append(QVariant());
                for (const QXmlStreamAttribute& at : a) {
                    const int i = byAttr.value(at.qualifiedName().toString(), -1);
                    if (i >= 0)
                        row[i] = at.value().toString();
                }
                rows.append(row);
            }
        }
    }
    // The check comes after the whole read, so a malformed text throws before the dataset is
    // touched, and any rows gathered so far are discarded.
    if (r.hasError())
        throw InputError(QStringLiteral("레코드셋 XML을 읽을 수 없습니다: %1 (%2행)")
                             .arg(r.errorString())
                             .arg(r.lineNumber()));
    // SetFields replaces the dataset's layout with the fields that were read.
    ds.SetFields(fields);
    ds.Open();
    for (const QVariantList& row : rows)
        ds.AppendRecord(row);
    ds.First();
}

// The key joins each field's name, type, size and autoincrement flag with separator characters, so
// equal layouts share one cached entry.
QList<FieldDef> ExchangedLayout(const QList<FieldDef>& fields) {
    static QHash<QString, QList<FieldDef>> cache;
    QString key;
    for (const FieldDef& f : fields)
        key += f.name + u'\x1f' + QString::number(int(f.type)) + u'\x1f' + QString::number(f.size) +
               (f.autoIncrement ? u'+' : u'-') + u'\x1e';
    const auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return it.value();
    // The result is exactly what a reader of the exchanged layout would see. For example, an
    // Integer field loses its size, because only text sizes are read back.
    DataSet shape;
    XmlToDataSet(LayoutToXml(fields), shape);
    // The whole cache is dropped at 1000 layouts, which bounds its memory.
    if (cache.size() >= 1000)
        cache.clear();
    cache.insert(key, shape.Fields());
    return shape.Fields();
}

} // namespace nemosa
