/*
 * Renders a ReportDocument as a workbook with one sheet. WriteReportWorkbook registers the cell
 * styles and sizes the sheet to its widest block. It then writes the title and heading rows and
 * walks the blocks with a running row counter, placing each caption, the label-value facts and the
 * table before saving. The put helper decides for each cell whether a figure becomes a numeric
 * cell, using FigureValue, or stays text.
 */
#include "report/ReportWorkbook.h"

#include "documents/workbook/CellRef.h"
#include "documents/workbook/StyleSheet.h"
#include "documents/workbook/Workbook.h"
#include "documents/workbook/Worksheet.h"

#include <algorithm>
#include <cmath>

namespace nemosa::report {

namespace {

// Worksheet names may not hold []:*?/\ and are at most 31 characters.
QString SheetName(const QString& title) {
    QString name = title;
    // Each forbidden character becomes '_', so "A/B" becomes "A_B". A name that is empty after the
    // 31-character cut and the trim falls back to a fixed name.
    for (QChar c : QStringLiteral("[]:*?/\\"))
        name.replace(c, QLatin1Char('_'));
    name = name.left(31).trimmed();
    return name.isEmpty() ? QStringLiteral("보고서") : name;
}

struct Styles {
    int title, header, label, text, number, decimal, totalNumber, totalText;
};

Styles MakeStyles(xlsx::StyleSheet& s) {
    xlsx::CellStyle title;
    title.bold = true;
    title.fontSize = 14;
    title.horizontal = QStringLiteral("center");
    xlsx::CellStyle header;
    header.bold = true;
    header.border = QStringLiteral("thin");
    header.fill = QStringLiteral("EEEEEE");
    header.horizontal = QStringLiteral("center");
    header.vertical = QStringLiteral("center");
    header.wrap = true;
    xlsx::CellStyle text;
    text.border = QStringLiteral("thin");
    text.vertical = QStringLiteral("center");
    text.wrap = true;
    xlsx::CellStyle number = text;
    number.wrap = false;
    number.numberFormat = QStringLiteral("#,##0");
    number.horizontal = QStringLiteral("right");
    xlsx::CellStyle decimal = number;
    decimal.numberFormat = QStringLiteral("#,##0.00");
    xlsx::CellStyle totalNumber = number;
    totalNumber.bold = true;
    xlsx::CellStyle totalText = text;
    totalText.bold = true;
    // The values are listed in the field order of Styles. The label style is registered from the
    // header style, so fact labels look like column headers.
    return {s.add(title), s.add(header), s.add(header), s.add(text), s.add(number), s.add(decimal),
            s.add(totalNumber), s.add(totalText)};
}

} // namespace

bool FigureValue(const QString& text, double& value) {
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    if (t.isEmpty())
        return false;
    bool ok = false;
    // Commas are removed before parsing, so "1,234.5" reads as 1234.5. Infinity and NaN are
    // rejected, as are non-numbers.
    value = t.toDouble(&ok);
    return ok && std::isfinite(value);
}

bool WriteReportWorkbook(const ReportDocument& doc, const QString& path, QString* error) {
    xlsx::Workbook book;
    const QString name = SheetName(doc.title);
    book.createBlank({name});
    xlsx::Worksheet* sheet = book.sheet(name);
    const Styles st = MakeStyles(book.styles());

    int width = 2;
    // Each block needs as many columns as its table has, or two per fact on a line (label and
    // value). For example, 5 columns and 3 facts per line need 6.
    for (const ReportBlock& b : doc.blocks)
        width = std::max({width, int(b.columns.size()), 2 * std::max(1, b.factsPerLine)});

    sheet->setText(1, 1, doc.title);
    sheet->setStyle(1, 1, st.title);
    sheet->merge({1, 1, 1, width});
    sheet->setText(2, 1, QStringLiteral("상호: ") + doc.companyName);
    // Row 2 holds the company name in the first column and the period in the last used column. Row
    // 3 stays empty.
    sheet->setText(2, width, doc.period);

    int r = 4;
    auto put = [&](int row, int col, const QString& value, bool numberColumn, bool total) {
        double v = 0;
        // Only a number-column text that parses becomes a numeric cell. Whole values get the
        // integer format and other values get two decimals; totals always use the bold integer
        // style. Every other value is written as text, and even an empty cell gets the bordered
        // style.
        if (numberColumn && FigureValue(value, v)) {
            sheet->setNumber(row, col, v);
            const bool whole = std::fabs(v - std::round(v)) < 1e-9;
            sheet->setStyle(row, col, total ? st.totalNumber : (whole ? st.number : st.decimal));
        } else {
            if (!value.isEmpty())
                sheet->setText(row, col, value);
            sheet->setStyle(row, col, total ? st.totalText : st.text);
        }
    };
    for (const ReportBlock& b : doc.blocks) {
        if (!b.caption.isEmpty()) {
            sheet->setText(r, 1, b.caption);
            ++r;
        }
        const int per = std::max(1, b.factsPerLine);
        // Facts fill label/value column pairs from left to right. The row advances after the last
        // pair of a line or after the last fact. With 2 facts per line and 3 facts, the first two
        // share a row and the third starts the next row.
        for (int i = 0; i < b.facts.size(); ++i) {
            const int col = 1 + 2 * (i % per);
            sheet->setText(r, col, b.facts[i].first);
            sheet->setStyle(r, col, st.label);
            put(r, col + 1, b.facts[i].second, false, false);
            if (i % per == per - 1 || i + 1 == b.facts.size())
                ++r;
        }
        if (!b.columns.isEmpty()) {
            for (int c = 0; c < b.columns.size(); ++c) {
                sheet->setText(r, c + 1, b.columns[c].title);
                sheet->setStyle(r, c + 1, st.header);
            }
            ++r;
            for (const QStringList& row : b.rows) {
                for (int c = 0; c < b.columns.size(); ++c)
                    put(r, c + 1, row.value(c), b.columns[c].number, false);
                ++r;
            }
            if (!b.totals.isEmpty()) {
                for (int c = 0; c < b.columns.size(); ++c)
                    put(r, c + 1, b.totals.value(c), b.columns[c].number, true);
                ++r;
            }
        }
        if (!b.note.isEmpty())
            sheet->setText(r++, 1, b.note);
        // One empty row follows every block.
        ++r;
    }
    sheet->setColumnWidth(1, width, 13);
    sheet->setPageSetup(doc.landscape, true);
    if (!book.save(path)) {
        if (error)
            *error = QStringLiteral("엑셀 파일을 쓸 수 없습니다: ") + path + QStringLiteral(" (") + book.error() +
                     QStringLiteral(")");
        return false;
    }
    return true;
}

} // namespace nemosa::report
