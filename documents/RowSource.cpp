/*
 * Implements the case-insensitive column lookup that every RowSource shares, and the conversion of
 * stored values into the text that documents print.
 */
#include "documents/RowSource.h"

#include "common/DateText.h"
#include "common/NumberFormat.h"

#include <QDate>
#include <QDateTime>

namespace nemosa {

int RowSource::columnIndex(const QString& name) const {
    // A linear scan; if two names differ only in case, the lower index wins.
    for (int i = 0; i < columnCount(); ++i)
        if (columnName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString FieldText(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return ShortestDecimalText(value.toDouble());
    case QMetaType::QDate:
        return ShortDateText(value.toDate());
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    default:
        return value.toString();
    }
}

} // namespace nemosa
