#include "employees/WageRows.h"

#include "common/Errors.h"
#include "common/NumberText.h"

#include <cmath>

namespace nemosa::wage {

namespace {

bool HasUpper(const QString& name) {
    for (const QChar c : name)
        if (c.isUpper())
            return true;
    return false;
}

QVariantMap::const_iterator findColumn(const QVariantMap& row, const QString& column) {
    auto it = row.constFind(column);
    if (it != row.constEnd() || !HasUpper(column))
        return it;
    return row.constFind(column.toLower());
}

} // namespace

QVariantMap FoldColumnNames(const QVariantMap& row) {
    bool folded = true;
    for (auto it = row.constBegin(); folded && it != row.constEnd(); ++it)
        folded = !HasUpper(it.key());
    if (folded)
        return row;
    QVariantMap out;
    for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
        const QString key = it.key().toLower();
        if (!HasUpper(it.key()))
            out.insert(key, it.value());          // the lower-case name wins
        else if (!out.contains(key) && !row.contains(key))
            out.insert(key, it.value());          // else the first in the row's order
    }
    return out;
}

QVariant ColumnValue(const QVariantMap& row, const QString& column) {
    const auto it = findColumn(row, column);
    return it == row.constEnd() ? QVariant() : it.value();
}

QString ColumnText(const QVariantMap& row, const QString& column) {
    const QVariant v = ColumnValue(row, column);
    return v.isNull() ? QString() : v.toString();
}

double TextNumber(const QString& text, const QString& caption) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !IsFigure(v))
        throw InputError(QStringLiteral("%1 '%2'은(는) 올바른 숫자가 아닙니다.").arg(caption, text));
    return v;
}

double ColumnNumber(const QVariantMap& row, const QString& column, const QString& caption) {
    const QVariant v = ColumnValue(row, column);
    if (v.isNull())
        return 0.0;
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString();
        return t.trimmed().isEmpty() ? 0.0 : TextNumber(t, caption);
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !IsFigure(d))
        throw InputError(QStringLiteral("%1 '%2'은(는) 올바른 숫자가 아닙니다.").arg(caption, v.toString()));
    return d;
}

void SetColumn(QVariantMap& row, const QString& column, const QVariant& value) {
    row.insert(HasUpper(column) ? column.toLower() : column, value);
}

} // namespace nemosa::wage
