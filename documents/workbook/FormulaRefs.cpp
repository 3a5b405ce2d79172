/*
 * Rewrites the cell references inside a formula text. RewriteRefs scans it with one regular
 * expression that matches string literals, cell or range references with an optional sheet name,
 * and whole-row ranges. It skips literals and any match glued to a name or followed by "(", and
 * passes each reference's corners to a callback that may change them or report them gone.
 * ShiftFormulaRows uses this to follow rows inserted or deleted on one sheet, and TranslateFormula
 * to move relative references when a formula is copied.
 */
#include "documents/workbook/FormulaRefs.h"

#include "documents/workbook/CellRef.h"

#include <QRegularExpression>

#include <functional>

namespace nemosa::xlsx {

namespace {

struct RefPart {
    bool absCol = false, absRow = false;
    int col = 0, row = 0; // col 0 for a whole-row reference
};

RefPart ParsePart(const QString& colText, const QString& rowText) {
    RefPart p;
    if (!colText.isEmpty()) {
        p.absCol = colText.startsWith(QLatin1Char('$'));
        // More than three letters, or letters past the column limit, give 0, which RewriteRefs
        // then treats as no reference.
        p.col = ColumnNumber(p.absCol ? colText.mid(1) : colText);
    }
    p.absRow = rowText.startsWith(QLatin1Char('$'));
    p.row = (p.absRow ? rowText.mid(1) : rowText).toInt();
    return p;
}

QString PartText(const RefPart& p) {
    QString s;
    if (p.col > 0)
        s += (p.absCol ? QStringLiteral("$") : QString()) + ColumnLetters(p.col);
    s += (p.absRow ? QStringLiteral("$") : QString()) + QString::number(p.row);
    return s;
}

QString UnquoteSheet(QString prefix) {
    // Drops the "!" and any surrounding quotes, turning doubled quotes into one: 'Q ''1''' becomes
    // Q '1'.
    prefix.chop(1); // "!"
    if (prefix.startsWith(QLatin1Char('\'')) && prefix.endsWith(QLatin1Char('\'')) && prefix.size() >= 2)
        prefix = prefix.mid(1, prefix.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    return prefix;
}

bool IsNameChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.') || c == QLatin1Char('$');
}

/// Calls `edit` for every cell or row reference of the formula; edit returns false when the
/// reference is gone (#REF!). first/second are the two corners (second == first for one cell).
QString RewriteRefs(const QString& formula,
                    const std::function<bool(const QString& sheet, RefPart& first, RefPart& second, bool isRange)>& edit) {
    static const QRegularExpression re(QStringLiteral(
        "(\"(?:[^\"]|\"\")*\")"
        "|((?:'(?:[^']|'')+'|[^\\s'!(),;:=+\\-*/^&<>\"{}\\[\\]]+)!)?"
        "(?:(\\$?[A-Z]{1,3})(\\$?[0-9]+)(?::(\\$?[A-Z]{1,3})(\\$?[0-9]+))?"
        "|(\\$?[0-9]+):(\\$?[0-9]+))"));
    QString out;
    qsizetype pos = 0;
    auto it = re.globalMatch(formula);
    while (it.hasNext()) {
        const auto m = it.next();
        out += formula.mid(pos, m.capturedStart() - pos);
        pos = m.capturedEnd();
        const QString whole = m.captured(0);
        if (!m.captured(1).isEmpty()) { // string literal
            out += whole;
            continue;
        }
        const qsizetype start = m.capturedStart();
        const qsizetype end = m.capturedEnd();
        // Prevents a name or function from being read as a reference: in "LOG10(A1)" the "LOG10"
        // match is followed by "(" and kept as written, while A1 is edited.
        const bool badBefore = start > 0 && IsNameChar(formula.at(start - 1));
        const bool badAfter = end < formula.size() && (IsNameChar(formula.at(end)) || formula.at(end) == QLatin1Char('('));
        if (badBefore || badAfter) {
            out += whole;
            continue;
        }
        const QString prefix = m.captured(2);
        const QString sheet = prefix.isEmpty() ? QString() : UnquoteSheet(prefix);
        RefPart a, b;
        bool isRange = false;
        if (!m.captured(3).isEmpty()) {
            a = ParsePart(m.captured(3), m.captured(4));
            if (!m.captured(5).isEmpty()) {
                b = ParsePart(m.captured(5), m.captured(6));
                isRange = true;
            } else {
                b = a;
            }
            // A column that ColumnNumber refused leaves the whole match untouched.
            if (a.col == 0 || (isRange && b.col == 0)) {
                out += whole;
                continue;
            }
        } else {
            a = ParsePart(QString(), m.captured(7));
            b = ParsePart(QString(), m.captured(8));
            isRange = true;
        }
        if (!edit(sheet, a, b, isRange)) {
            // The sheet prefix is kept in front of #REF!.
            out += prefix + QStringLiteral("#REF!");
            continue;
        }
        out += prefix + PartText(a);
        if (isRange)
            out += QLatin1Char(':') + PartText(b);
    }
    // Adds the text after the last match.
    out += formula.mid(pos);
    return out;
}

} // namespace

QString ShiftFormulaRows(const QString& formula, const RowShift& shift, const QString& movedSheet,
                         const QString& formulaSheet) {
    if (shift.count == 0)
        return formula;
    return RewriteRefs(formula, [&](const QString& sheet, RefPart& a, RefPart& b, bool) {
        const QString target = sheet.isEmpty() ? formulaSheet : sheet;
        // Sheet names compare case-insensitively; references to any other sheet are left
        // unchanged.
        if (target.compare(movedSheet, Qt::CaseInsensitive) != 0)
            return true;
        // A whole-row reference spans every column, so only a shift over the full width touches
        // it.
        const int left = a.col == 0 ? 1 : qMin(a.col, b.col);
        const int right = a.col == 0 ? MaxColumn : qMax(a.col, b.col);
        if (left < shift.firstCol || right > shift.lastCol)
            return true;
        RefPart& top = a.row <= b.row ? a : b;
        RefPart& bottom = a.row <= b.row ? b : a;
        // A single cell, or a range whose two corners are the same cell.
        const bool single = &top == &bottom || (a.row == b.row && a.col == b.col);
        if (shift.count > 0) {
            if (single) {
                if (a.row >= shift.atRow) {
                    a.row += shift.count;
                    b.row = a.row;
                }
                // A single cell pushed past the last row becomes #REF!, whereas a range keeps its
                // top and has its bottom clamped below.
                return a.row <= MaxRow;
            }
            if (top.row >= shift.atRow)
                top.row += shift.count;
            if (bottom.row >= shift.atRow)
                bottom.row += shift.count;
            if (bottom.row > MaxRow)
                bottom.row = MaxRow;
            return top.row <= MaxRow;
        }
        // Deleted rows run from d1 to d2: atRow 5 with count -3 deletes rows 5 to 7.
        const int d1 = shift.atRow;
        const int n = -shift.count;
        const int d2 = d1 + n - 1;
        if (single) {
            if (a.row >= d1 && a.row <= d2)
                return false;
            if (a.row > d2) {
                a.row -= n;
                b.row = a.row;
            }
            return true;
        }
        // A corner inside the deleted band snaps inward: A3:A9 with rows 5..7 deleted becomes
        // A3:A6, while A5:A6 ends with bottom 4 above top 5 and becomes #REF!.
        int t = top.row, btm = bottom.row;
        if (t > d2)
            t -= n;
        else if (t >= d1)
            t = d1;
        if (btm > d2)
            btm -= n;
        else if (btm >= d1)
            btm = d1 - 1;
        if (btm < t)
            return false;
        top.row = t;
        bottom.row = btm;
        return true;
    });
}

// Sheet names are ignored here, so every relative reference moves: B2:$C$3 copied one row down and
// one column right reads C3:$C$3. A reference pushed off the sheet becomes #REF!.
QString TranslateFormula(const QString& formula, int dRow, int dCol) {
    if (dRow == 0 && dCol == 0)
        return formula;
    return RewriteRefs(formula, [&](const QString&, RefPart& a, RefPart& b, bool isRange) {
        for (RefPart* p : {&a, &b}) {
            // For a single cell, b becomes a copy of the moved a and the loop stops, so the second
            // corner is not moved twice.
            if (!isRange && p == &b) {
                b = a;
                break;
            }
            if (!p->absRow)
                p->row += dRow;
            // Whole-row references have column 0, so only their rows move.
            if (p->col > 0 && !p->absCol)
                p->col += dCol;
            if (p->row < 1 || p->row > MaxRow || (p->col != 0 && (p->col < 1 || p->col > MaxColumn)))
                return false;
        }
        return true;
    });
}

} // namespace nemosa::xlsx
