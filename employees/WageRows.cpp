#include "employees/WageRows.h"

#include "common/Errors.h"
#include "common/NumberText.h"

#include <cmath>

namespace nemosa::wage {

bool HasUpper(const QString& name) {
    // A plain loop over the code units: every name of a row passes here once per run.
    const QChar* p = name.constData();
    const QChar* const end = p + name.size();
    for (; p != end; ++p) {
        const char16_t u = p->unicode();
        if (u < 0x80 ? char16_t(u - u'A') < 26 : p->isUpper())
            return true;
    }
    return false;
}

namespace {

QVariantMap::const_iterator findColumn(const QVariantMap& row, const QString& column) {
    auto it = row.constFind(column);
    if (it != row.constEnd() || !HasUpper(column))
        return it;
    return row.constFind(column.toLower());
}

} // namespace

QVariantMap FoldColumnNames(const QVariantMap& row) {
    QVariantMap out = row;
    // Only the names with an upper-case letter move; the rest of the row is shared with `row` until then.
    for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
        if (!HasUpper(it.key()))
            continue;
        out.remove(it.key());
        const QString key = it.key().toLower();
        if (!row.contains(key) && !out.contains(key))
            out.insert(key, it.value()); // the lower-case name wins, else the first in the row's order
    }
    return out;
}

QVariant ColumnValue(const QVariantMap& row, const QString& column) {
    const auto it = findColumn(row, column);
    return it == row.constEnd() ? QVariant() : it.value();
}

QString ColumnText(const QVariantMap& row, const QString& column) {
    return ValueText(ColumnValue(row, column));
}

QString ValueText(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

namespace {

// Digits, a point and digits ("1.5", "10030"): the value of the text as QString::toDouble reads it.
// The digits make a whole number below 2^53 and the point divides it by an exact power of ten, so
// the one division rounds as the reading does. False for any other text.
bool plainDecimal(const QString& text, double& value) {
    static constexpr double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const qsizetype n = text.size();
    if (n == 0 || n > 15)
        return false;
    qint64 digits = 0;
    int decimals = -1;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            digits = digits * 10 + (c - u'0');
            if (decimals >= 0)
                ++decimals;
        } else if (c == u'.' && decimals < 0 && i > 0 && i + 1 < n) {
            decimals = 0;
        } else {
            return false;
        }
    }
    value = decimals > 0 ? double(digits) / powers[decimals] : double(digits);
    return true;
}

} // namespace

double TextNumber(const QString& text, const QString& caption) {
    double plain = 0;
    if (plainDecimal(text, plain))
        return plain;
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !IsFigure(v))
        throw InputError(QStringLiteral("%1 '%2'은(는) 올바른 숫자가 아닙니다.").arg(caption, text));
    return v;
}

double ColumnNumber(const QVariantMap& row, const QString& column, const QString& caption) {
    return ValueNumber(ColumnValue(row, column), caption);
}

double ValueNumber(const QVariant& v, const QString& caption) {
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
