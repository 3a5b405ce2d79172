/*
 * Converts between column letters and 1-based column numbers and parses cell and range addresses.
 * Any text that does not parse, or lies outside the sheet limits, yields the default, invalid
 * value. ParseRange builds on ParseCell, and CellAddress and RangeAddress format positions back.
 */
#include "documents/workbook/CellRef.h"

#include <QRegularExpression>

namespace nemosa::xlsx {

int ColumnNumber(const QString& letters) {
    if (letters.isEmpty() || letters.size() > 3)
        return 0;
    int n = 0;
    for (QChar ch : letters) {
        const char16_t c = ch.toUpper().unicode();
        if (c < u'A' || c > u'Z')
            return 0;
        // Letters count as base 26 with no zero digit: "AB" = 1 × 26 + 2 = 28.
        n = n * 26 + (c - u'A' + 1);
    }
    // Three letters reach 18278, so anything past "XFD" (16384) is refused.
    return n <= MaxColumn ? n : 0;
}

QString ColumnLetters(int column) {
    if (column < 1 || column > MaxColumn)
        return QString();
    QString out;
    while (column > 0) {
        // Subtracting 1 first makes 26 give "Z" rather than carrying: 28 gives rem 1 → "B", then
        // 27 / 26 = 1 → "A", so "AB".
        const int rem = (column - 1) % 26;
        out.prepend(QChar(u'A' + rem));
        column = (column - 1) / 26;
    }
    return out;
}

CellPos ParseCell(const QString& address) {
    static const QRegularExpression re(QStringLiteral("^\\$?([A-Za-z]{1,3})\\$?([0-9]{1,7})$"));
    const auto m = re.match(address.trimmed());
    if (!m.hasMatch())
        return {};
    CellPos p{m.captured(2).toInt(), ColumnNumber(m.captured(1))};
    return p.valid() ? p : CellPos{};
}

CellRange ParseRange(const QString& text) {
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() > 2)
        return {};
    const CellPos a = ParseCell(parts.first());
    const CellPos b = parts.size() == 2 ? ParseCell(parts.last()) : a;
    if (!a.valid() || !b.valid())
        return {};
    // Corners are ordered, so "C3:A1" gives the same range as "A1:C3".
    return {qMin(a.row, b.row), qMin(a.col, b.col), qMax(a.row, b.row), qMax(a.col, b.col)};
}

QString CellAddress(int row, int col) {
    return ColumnLetters(col) + QString::number(row);
}

QString RangeAddress(const CellRange& r) {
    if (r.top == r.bottom && r.left == r.right)
        return CellAddress(r.top, r.left);
    return CellAddress(r.top, r.left) + QLatin1Char(':') + CellAddress(r.bottom, r.right);
}

} // namespace nemosa::xlsx
