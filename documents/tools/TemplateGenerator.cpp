// Builds the workbook templates from their text descriptions (documents/templates/*.txt).
//
//   nemosa3-templategen <description.txt> <output.xlsx>
//
// Description lines (one command a line, "#" starts a comment):
//   sheet NAME                      the worksheet (its name is also the template's base name)
//   page landscape|portrait         A4, printed one page wide
//   width COLS WIDTH                column width, COLS "C" or "A:X"
//   height ROWS HEIGHT              row height, ROWS "5" or "10:1209"
//   linecols A:X                    the columns a "line" spans
//   style NAME key[=value] ...      size= bold italic underline border= top= bottom= left= right=
//                                   fill=RRGGBB fmt= h= v= wrap shrink font=
//   set RANGE STYLE                 gives every cell of the range the style
//   text CELL STYLE TEXT...         a text ("\n" breaks the line); STYLE "-" keeps the cell's style
//   num CELL STYLE NUMBER
//   formula CELL STYLE =FORMULA
//   merge RANGE STYLE [TEXT...]     merges, styles every cell, writes the text into the first cell
//   line ROW STYLE TEXT...          merge over the linecols of that row with a text
//   every FIRST LAST STEP OFFSET COLS STYLE   styles rows FIRST+OFFSET, +STEP, ... up to LAST
//   include FILE [ROWOFFSET]        reads another description, its rows moved down by ROWOFFSET

#include "documents/workbook/Workbook.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

using namespace nemosa::xlsx;

namespace {

// Holds the state of one run across all included files: the workbook, the sheet made by "sheet",
// style names mapped to workbook style indices, and the columns a "line" spans (A:X until
// "linecols" changes them). Because include calls run recursively on the same Generator, styles
// and linecols defined in one file remain in force in the files it includes and after they return.
struct Generator {
    Workbook book;
    Worksheet* ws = nullptr;
    QHash<QString, int> styles;
    int lineLeft = 1, lineRight = 24;
    QString error;

    [[noreturn]] void fail(const QString& file, int line, const QString& why) {
        std::fprintf(stderr, "%s:%d: %s\n", qPrintable(file), line, qPrintable(why));
        std::exit(1);
    }

    // Moves each row number of a cell, range or row-range text down by offset: with offset 3,
    // "B5:D7" becomes "B8:D10" and "10:1209" becomes "13:1212". Only upper-case column letters
    // match; a part that is neither form is kept as written.
    static QString ShiftRows(const QString& text, int offset) {
        if (offset == 0)
            return text;
        static const QRegularExpression re(QStringLiteral("^([A-Z]{1,3})([0-9]+)$"));
        QStringList parts = text.split(QLatin1Char(':'));
        for (QString& p : parts) {
            const auto m = re.match(p);
            if (m.hasMatch())
                p = m.captured(1) + QString::number(m.captured(2).toInt() + offset);
            else {
                bool ok = false;
                const int n = p.toInt(&ok);
                if (ok)
                    p = QString::number(n + offset);
            }
        }
        return parts.join(QLatin1Char(':'));
    }

    CellRange range(const QString& file, int line, const QString& text) {
        const CellRange r = ParseRange(text);
        if (!r.valid())
            fail(file, line, QStringLiteral("bad range ") + text);
        return r;
    }

    // "-" yields -1, meaning keep the cell's current style. Any other name must already have been
    // defined by an earlier "style" line, or the run stops.
    int style(const QString& file, int line, const QString& name) {
        if (name == QLatin1String("-"))
            return -1;
        if (!styles.contains(name))
            fail(file, line, QStringLiteral("unknown style ") + name);
        return styles.value(name);
    }

    void styleRange(const CellRange& r, int s) {
        // A "-" style leaves the range's styles untouched.
        if (s < 0)
            return;
        for (int row = r.top; row <= r.bottom; ++row)
            for (int col = r.left; col <= r.right; ++col)
                ws->setStyle(row, col, s);
    }

    /// The text from word `from` on; a lone "-" stands for no text.
    static QString Rest(const QStringList& words, int from) {
        // Words were split with empty parts skipped, so runs of spaces in a text collapse to one
        // space.
        QString t = words.mid(from).join(QLatin1Char(' '));
        if (t == QLatin1String("-"))
            return QString();
        // The two characters backslash and n become a real line break.
        return t.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    }

    void run(const QString& file, int offset) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            fail(file, 0, QStringLiteral("cannot read"));
        // A trailing carriage return from CRLF files is removed by trimmed below; ln is the
        // 1-based line number used in messages.
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        for (int n = 0; n < lines.size(); ++n) {
            const QString raw = lines[n].trimmed();
            if (raw.isEmpty() || raw.startsWith(QLatin1Char('#')))
                continue;
            // raw is non-empty here, so w has at least one word and w[0] is safe.
            const QStringList w = raw.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            const QString cmd = w[0];
            const int ln = n + 1;
            // The count includes the command word itself: need(3) means the command plus two
            // arguments.
            auto need = [&](int k) { if (w.size() < k) fail(file, ln, QStringLiteral("too few words")); };
            if (cmd == QLatin1String("include")) {
                need(2);
                // The path is resolved against the including file's directory, and offsets add up:
                // an include moved by 10 inside one moved by 5 places its rows 15 down.
                run(QFileInfo(file).dir().filePath(w[1]), offset + (w.size() > 2 ? w[2].toInt() : 0));
                continue;
            }
            if (cmd == QLatin1String("sheet")) {
                need(2);
                book.createBlank({Rest(w, 1)});
                // Every later command except include works on this sheet, which is why the check
                // below stops a description that has not named one yet.
                ws = book.sheetAt(0);
                continue;
            }
            if (!ws)
                fail(file, ln, QStringLiteral("sheet first"));
            if (cmd == QLatin1String("page")) {
                need(2);
                ws->setPageSetup(w[1] == QLatin1String("landscape"), true);
            } else if (cmd == QLatin1String("width")) {
                need(3);
                const QStringList c = w[1].split(QLatin1Char(':'));
                // Columns are never shifted, because offset moves rows only; a single "C" gives
                // the same first and last column.
                ws->setColumnWidth(ColumnNumber(c.first()), ColumnNumber(c.last()), w[2].toDouble());
            } else if (cmd == QLatin1String("height")) {
                need(3);
                // "5" splits into one part, so first and last are the same row.
                const QStringList r = ShiftRows(w[1], offset).split(QLatin1Char(':'));
                for (int row = r.first().toInt(); row <= r.last().toInt(); ++row)
                    ws->setRowHeight(row, w[2].toDouble());
            } else if (cmd == QLatin1String("linecols")) {
                need(2);
                const QStringList c = w[1].split(QLatin1Char(':'));
                lineLeft = ColumnNumber(c.first());
                lineRight = ColumnNumber(c.last());
            } else if (cmd == QLatin1String("style")) {
                need(2);
                CellStyle s;
                for (int i = 2; i < w.size(); ++i) {
                    // A word is split at its first "="; a flag such as bold has no "=" and gets an
                    // empty value.
                    const qsizetype eq = w[i].indexOf(QLatin1Char('='));
                    const QString key = eq < 0 ? w[i] : w[i].left(eq);
                    const QString val = eq < 0 ? QString() : w[i].mid(eq + 1);
                    if (key == QLatin1String("size"))
                        s.fontSize = val.toDouble();
                    else if (key == QLatin1String("font"))
                        s.fontName = val;
                    else if (key == QLatin1String("bold"))
                        s.bold = true;
                    else if (key == QLatin1String("italic"))
                        s.italic = true;
                    else if (key == QLatin1String("underline"))
                        s.underline = true;
                    else if (key == QLatin1String("border"))
                        s.border = val;
                    else if (key == QLatin1String("top"))
                        s.borderTop = val;
                    else if (key == QLatin1String("bottom"))
                        s.borderBottom = val;
                    else if (key == QLatin1String("left"))
                        s.borderLeft = val;
                    else if (key == QLatin1String("right"))
                        s.borderRight = val;
                    else if (key == QLatin1String("fill"))
                        s.fill = val;
                    else if (key == QLatin1String("fmt"))
                        s.numberFormat = val;
                    else if (key == QLatin1String("h"))
                        s.horizontal = val;
                    else if (key == QLatin1String("v"))
                        s.vertical = val;
                    else if (key == QLatin1String("wrap"))
                        s.wrap = true;
                    else if (key == QLatin1String("shrink"))
                        s.shrink = true;
                    else
                        fail(file, ln, QStringLiteral("unknown style key ") + key);
                }
                // A repeated name points to the new index from then on; cells styled earlier keep
                // the old one.
                styles.insert(w[1], book.styles().add(s));
            } else if (cmd == QLatin1String("set")) {
                need(3);
                styleRange(range(file, ln, ShiftRows(w[1], offset)), style(file, ln, w[2]));
            } else if (cmd == QLatin1String("text") || cmd == QLatin1String("num") || cmd == QLatin1String("formula")) {
                need(3);
                // The cell is shifted before parsing, but the error message shows the text as
                // written.
                const CellPos p = ParseCell(ShiftRows(w[1], offset));
                if (!p.valid())
                    fail(file, ln, QStringLiteral("bad cell ") + w[1]);
                const int s = style(file, ln, w[2]);
                if (s >= 0)
                    ws->setStyle(p.row, p.col, s);
                const QString value = Rest(w, 3);
                if (cmd == QLatin1String("text")) {
                    // An empty or "-" text leaves the cell's content as it was, whereas num with
                    // no value writes 0 because an empty string converts to 0.
                    if (!value.isEmpty())
                        ws->setText(p.row, p.col, value);
                } else if (cmd == QLatin1String("num"))
                    ws->setNumber(p.row, p.col, value.toDouble());
                else
                    ws->setFormula(p.row, p.col, ShiftRowsInFormula(value, offset));
            } else if (cmd == QLatin1String("merge")) {
                need(3);
                const CellRange r = range(file, ln, ShiftRows(w[1], offset));
                // Each cell of the range is styled before merging, so the merged block carries the
                // border and fill on every cell.
                styleRange(r, style(file, ln, w[2]));
                ws->merge(r);
                if (!Rest(w, 3).isEmpty())
                    ws->setText(r.top, r.left, Rest(w, 3));
            } else if (cmd == QLatin1String("line")) {
                need(3);
                // The row is shifted by adding offset directly rather than through ShiftRows.
                const int row = w[1].toInt() + offset;
                const CellRange r{row, lineLeft, row, lineRight};
                styleRange(r, style(file, ln, w[2]));
                ws->merge(r);
                if (!Rest(w, 3).isEmpty())
                    ws->setText(row, lineLeft, Rest(w, 3));
            } else if (cmd == QLatin1String("every")) {
                need(7);
                // Only FIRST and LAST are shifted; STEP and OFFSET are taken as written. For
                // example "every 10 40 10 2 A:X s" styles rows 12, 22 and 32, then stops because
                // 42 is past 40.
                const int first = w[1].toInt() + offset, last = w[2].toInt() + offset;
                const int step = w[3].toInt(), off = w[4].toInt();
                const QStringList c = w[5].split(QLatin1Char(':'));
                const int s = style(file, ln, w[6]);
                if (step <= 0)
                    fail(file, ln, QStringLiteral("step must be positive"));
                for (int row = first + off; row <= last; row += step)
                    styleRange({row, ColumnNumber(c.first()), row, ColumnNumber(c.last())}, s);
            } else {
                fail(file, ln, QStringLiteral("unknown command ") + cmd);
            }
        }
    }

    // Treats the offset as that many rows inserted at row 1 across all columns of sheet "x", which
    // is also given as the formula's own sheet. Every reference without a sheet name therefore
    // moves down by offset, "$" references included, since ShiftFormulaRows ignores "$";
    // references naming another sheet keep their rows.
    static QString ShiftRowsInFormula(const QString& formula, int offset) {
        if (offset == 0)
            return formula;
        return ShiftFormulaRows(formula.startsWith(QLatin1Char('=')) ? formula.mid(1) : formula,
                                RowShift{1, offset, 1, MaxColumn}, QStringLiteral("x"), QStringLiteral("x"));
    }
};

} // namespace

// Exits with 2 on wrong arguments, and with 1 when there is no sheet, the save fails, or fail
// stops the run.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: %s description.txt output.xlsx\n", argv[0]);
        return 2;
    }
    Generator g;
    g.run(args[1], 0);
    // A description without any "sheet" command leaves ws null.
    if (!g.ws) {
        std::fprintf(stderr, "%s: no sheet\n", qPrintable(args[1]));
        return 1;
    }
    if (!g.book.save(args[2])) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(args[2]), qPrintable(g.book.error()));
        return 1;
    }
    return 0;
}
