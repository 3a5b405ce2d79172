/*
 * Holds one worksheet part as a pugixml tree whose sheetData and mergeCells are taken out at load
 * and kept as m_rows, a map from row number to SheetRow, and m_merges, a list of ranges. Cells,
 * their kinds and formulas are edited in those structures, and save copies the tree and writes
 * rows, merges and dimension back into the copy in the places the worksheet schema expects. Styles
 * are looked up through the owning Workbook, falling from the cell to its row to its column. Row
 * moves update rows and merges here, then call Workbook::rowsMoved, which makes every sheet, this
 * one included, rewrite its formulas.
 */
#include "documents/workbook/Worksheet.h"

#include "common/PlainText.h"

#include "documents/workbook/StyleSheet.h"
#include "documents/workbook/Workbook.h"

#include <QDate>
#include <QHash>
#include <QLocale>

#include <pugixml.hpp>

#include <cmath>
#include <sstream>

namespace nemosa::xlsx {

// Wraps the parsed document so the header need not include pugixml.
struct Worksheet::Xml {
    pugi::xml_document doc;
};

namespace {

QByteArray Attr(pugi::xml_node n, const char* name) {
    return QByteArray(n.attribute(name).value());
}

// Shortest text that reads back as the same double, so 0.1 is written as 0.1 without trailing
// digits.
QString NumberText(double v) {
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

/// Elements that follow sheetData in a worksheet, in schema order, up to mergeCells.
const char* const kBeforeMerge[] = {"sheetCalcPr", "sheetProtection", "protectedRanges", "scenarios",
                                    "autoFilter", "sortState", "dataConsolidate", "customSheetViews"};

} // namespace

// Linear search in stored order; a missing name gives an empty QByteArray.
QByteArray SheetRow::attribute(const char* name) const {
    for (const auto& a : attributes)
        if (a.first == name)
            return a.second;
    return QByteArray();
}

// An existing attribute is changed in place, so the written order stays as loaded; a new one goes
// at the end.
void SheetRow::setAttribute(const char* name, const QByteArray& value) {
    for (auto& a : attributes)
        if (a.first == name) {
            a.second = value;
            return;
        }
    attributes.append({QByteArray(name), value});
}

Worksheet::Worksheet(Workbook* book, const QString& name, const QString& part)
    : m_book(book), m_name(name), m_part(part), m_xml(std::make_unique<Xml>()) {}

Worksheet::~Worksheet() = default;

// Clears the cached rows and merges before parsing; on failure the parser's description is
// returned through error when a pointer is given.
bool Worksheet::load(const QByteArray& xml, QString* error) {
    m_rows.clear();
    m_merges.clear();
    const pugi::xml_parse_result res = m_xml->doc.load_buffer(xml.constData(), size_t(xml.size()));
    pugi::xml_node ws = m_xml->doc.child("worksheet");
    if (!res || !ws) {
        if (error)
            *error = QString::fromUtf8(res.description());
        return false;
    }
    struct Master {
        int row, col;
        QString text;
    };
    QHash<QByteArray, Master> masters;
    pugi::xml_node data = ws.child("sheetData");
    // A row without r takes the number after the previous row, and below a cell without a usable r
    // takes the column after the previous cell.
    int nextRow = 1;
    for (pugi::xml_node r : data.children("row")) {
        const int rowNo = r.attribute("r") ? r.attribute("r").as_int() : nextRow;
        nextRow = rowNo + 1;
        SheetRow& row = m_rows[rowNo];
        // Every row attribute other than r and spans is kept as a pair and written back unchanged
        // by save; spans is not kept.
        for (pugi::xml_attribute a : r.attributes()) {
            const QByteArray n(a.name());
            if (n != "r" && n != "spans")
                row.attributes.append({n, QByteArray(a.value())});
        }
        int nextCol = 1;
        for (pugi::xml_node c : r.children("c")) {
            int col = nextCol;
            if (c.attribute("r")) {
                const CellPos p = ParseCell(QString::fromUtf8(c.attribute("r").value()));
                if (p.valid())
                    col = p.col;
            }
            nextCol = col + 1;
            Cell cell;
            if (c.attribute("s"))
                cell.style = c.attribute("s").as_int();
            const QByteArray t = Attr(c, "t");
            pugi::xml_node v = c.child("v");
            // A shared string cell keeps its index so save can write the same index back, and
            // caches the text from Workbook.
            if (t == "s") {
                if (v) {
                    cell.sharedIndex = v.text().as_int();
                    cell.text = m_book->sharedString(cell.sharedIndex);
                    cell.kind = Cell::Kind::Text;
                }
            } else if (t == "inlineStr") {
                QString s;
                // Inline text joins all t descendants under is, leaving out those directly inside
                // rPh, as the shared string reader does.
                for (pugi::xpath_node tn : c.child("is").select_nodes(".//t"))
                    if (QByteArray(tn.node().parent().name()) != "rPh")
                        s += QString::fromUtf8(tn.node().text().get());
                cell.text = s;
                cell.kind = Cell::Kind::Text;
            } else if (t == "str") {
                cell.text = QString::fromUtf8(v.text().get());
                cell.kind = v ? Cell::Kind::Text : Cell::Kind::Blank;
            } else if (t == "b") {
                cell.kind = v ? Cell::Kind::Bool : Cell::Kind::Blank;
                cell.number = v.text().as_int();
            } else if (t == "e") {
                cell.kind = v ? Cell::Kind::Error : Cell::Kind::Blank;
                cell.text = QString::fromUtf8(v.text().get());
            } else if (v) {
                cell.kind = Cell::Kind::Number;
                cell.number = v.text().as_double();
            }
            if (pugi::xml_node f = c.child("f")) {
                const QByteArray ft = Attr(f, "t");
                const QString ftext = QString::fromUtf8(f.text().get());
                // The first cell of a shared group carries the text and becomes its master; later
                // cells of the group get the master's text translated by their row and column
                // offset. Example: master at row 2, column 3 and a dependent at row 5, column 3
                // give offsets 3 and 0. A dependent seen before its master gets no formula. Every
                // cell then holds its own formula, and save writes them as plain ones.
                if (ft == "shared") {
                    const QByteArray si = Attr(f, "si");
                    if (!ftext.isEmpty()) {
                        masters.insert(si, {rowNo, col, ftext});
                        cell.formula = ftext;
                    } else if (masters.contains(si)) {
                        const Master& m = masters[si];
                        cell.formula = TranslateFormula(m.text, rowNo - m.row, col - m.col);
                    }
                } else {
                    cell.formula = ftext;
                    // Only array formulas keep their type and ref; other types are saved as plain
                    // formulas.
                    if (ft == "array") {
                        cell.formulaType = ft;
                        cell.formulaRange = QString::fromUtf8(f.attribute("ref").value());
                    }
                }
            }
            // A second cell with the same column in one row replaces the first.
            row.cells[col] = cell;
        }
    }
    // sheetData is emptied and mergeCells removed, so from here on m_rows and m_merges are the
    // only source of cells and merges and save rebuilds both.
    data.remove_children();
    if (pugi::xml_node mc = ws.child("mergeCells")) {
        for (pugi::xml_node m : mc.children("mergeCell")) {
            const CellRange range = ParseRange(QString::fromUtf8(m.attribute("ref").value()));
            if (range.valid())
                m_merges.append(range);
        }
        ws.remove_child(mc);
    }
    return true;
}

// Works on a copy of the tree so save can be const and can be called repeatedly.
QByteArray Worksheet::save() const {
    pugi::xml_document doc;
    doc.reset(m_xml->doc);
    pugi::xml_node ws = doc.child("worksheet");
    pugi::xml_node data = ws.child("sheetData");
    if (!data) {
        // When sheetData is missing it is put after cols, else after sheetFormatPr, else at the
        // end.
        pugi::xml_node after = ws.child("cols") ? ws.child("cols") : ws.child("sheetFormatPr");
        data = after ? ws.insert_child_after("sheetData", after) : ws.append_child("sheetData");
    }
    for (const auto& [rowNo, row] : m_rows) {
        // Rows with neither cells nor attributes are not written, so rows left empty by edits
        // vanish from the file.
        if (row.cells.empty() && row.attributes.isEmpty())
            continue;
        pugi::xml_node r = data.append_child("row");
        // Rows and cells come out in ascending order because both are ordered maps.
        r.append_attribute("r") = rowNo;
        for (const auto& a : row.attributes)
            r.append_attribute(a.first.constData()) = a.second.constData();
        for (const auto& [colNo, c] : row.cells) {
            pugi::xml_node x = r.append_child("c");
            x.append_attribute("r") = CellAddress(rowNo, colNo).toUtf8().constData();
            // A style of -1 means no s attribute is written.
            if (c.style >= 0)
                x.append_attribute("s") = c.style;
            if (!c.formula.isEmpty()) {
                // The cached value is dropped: the workbook computes its formulas when it opens.
                pugi::xml_node f = x.append_child("f");
                if (!c.formulaType.isEmpty()) {
                    f.append_attribute("t") = c.formulaType.constData();
                    f.append_attribute("ref") = c.formulaRange.toUtf8().constData();
                }
                f.text() = c.formula.toUtf8().constData();
                // continue skips the value switch, so a formula cell never gets a t attribute or a
                // v.
                continue;
            }
            switch (c.kind) {
            case Cell::Kind::Blank:
                break;
            case Cell::Kind::Number:
                x.append_child("v").text() = NumberText(c.number).toUtf8().constData();
                break;
            case Cell::Kind::Bool:
                x.append_attribute("t") = "b";
                x.append_child("v").text() = c.number != 0 ? "1" : "0";
                break;
            case Cell::Kind::Error:
                x.append_attribute("t") = "e";
                x.append_child("v").text() = c.text.toUtf8().constData();
                break;
            case Cell::Kind::Text:
                // Text still tied to a shared string is written by index; text set through setText
                // has sharedIndex -1 and is written inline with spaces preserved.
                if (c.sharedIndex >= 0) {
                    x.append_attribute("t") = "s";
                    x.append_child("v").text() = c.sharedIndex;
                } else {
                    x.append_attribute("t") = "inlineStr";
                    pugi::xml_node t = x.append_child("is").append_child("t");
                    t.append_attribute("xml:space") = "preserve";
                    t.text() = c.text.toUtf8().constData();
                }
                break;
            }
        }
    }
    if (!m_merges.isEmpty()) {
        // mergeCells goes after the last element listed in kBeforeMerge that exists, or right
        // after sheetData when none does.
        pugi::xml_node after = data;
        for (const char* name : kBeforeMerge)
            if (pugi::xml_node n = ws.child(name))
                after = n;
        pugi::xml_node mc = ws.insert_child_after("mergeCells", after);
        mc.append_attribute("count") = m_merges.size();
        for (const CellRange& m : m_merges)
            mc.append_child("mergeCell").append_attribute("ref") = RangeAddress(m).toUtf8().constData();
    }
    // The dimension covers only cells with a value or formula; a sheet without them gets A1.
    const CellRange used = usedRange();
    pugi::xml_node dim = ws.child("dimension");
    if (!dim)
        dim = ws.prepend_child("dimension");
    // When sheetPr exists, dimension must directly follow it, so a dimension anywhere else,
    // including one just prepended, is removed and recreated after sheetPr.
    if (ws.child("sheetPr") && dim.previous_sibling() != ws.child("sheetPr")) {
        ws.remove_child(dim);
        dim = ws.insert_child_after("dimension", ws.child("sheetPr"));
    }
    // Removing and appending sets ref whether or not it existed.
    dim.remove_attribute("ref");
    dim.append_attribute("ref") = (used.valid() ? RangeAddress(used) : QStringLiteral("A1")).toUtf8().constData();
    std::ostringstream os;
    doc.save(os, "", pugi::format_raw);
    return QByteArray::fromStdString(os.str());
}

// Read-only lookup that never creates rows or cells; nullptr when either is missing.
const Cell* Worksheet::cell(int row, int col) const {
    const auto r = m_rows.find(row);
    if (r == m_rows.end())
        return nullptr;
    const auto c = r->second.cells.find(col);
    return c == r->second.cells.end() ? nullptr : &c->second;
}

QString Worksheet::text(int row, int col) const {
    const Cell* c = cell(row, col);
    if (!c)
        return QString();
    switch (c->kind) {
    case Cell::Kind::Blank: return QString();
    case Cell::Kind::Text:
    case Cell::Kind::Error: return c->text;
    case Cell::Kind::Bool: return c->number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case Cell::Kind::Number:
        // A number shown with a date format and inside the accepted range becomes a day count from
        // the fixed base date plus a time of day in minutes. Example: 1.5 gives the day after the
        // base and 720 minutes, so the text ends with " 12:00"; a fraction that rounds to 0 or to
        // a full 1440 minutes adds no time.
        if (m_book->styles().isDate(effectiveStyle(row, col)) && c->number >= 1 && c->number < 2958466) {
            const double whole = std::floor(c->number);
            const QDate date = QDate(1899, 12, 30).addDays(qint64(whole));
            const int minutes = int(std::lround((c->number - whole) * 24 * 60));
            QString s = date.toString(QStringLiteral("yyyy-MM-dd"));
            if (minutes > 0 && minutes < 24 * 60)
                s += QStringLiteral(" %1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
            return s;
        }
        return NumberText(c->number);
    }
    return QString();
}

// Creates an empty row on first access.
SheetRow& Worksheet::rowRef(int row) {
    return m_rows[row];
}

// A new cell takes its inherited style only when that is above 0, so inheriting the default leaves
// style -1 and no s attribute is written.
Cell& Worksheet::cellRef(int row, int col) {
    SheetRow& r = rowRef(row);
    auto it = r.cells.find(col);
    if (it == r.cells.end()) {
        Cell c;
        const int inherited = effectiveStyle(row, col);
        c.style = inherited > 0 ? inherited : -1;
        it = r.cells.emplace(col, c).first;
    }
    return it->second;
}

void Worksheet::setText(int row, int col, const QString& text) {
    Cell& c = cellRef(row, col);
    c.formula.clear();
    c.formulaType.clear();
    // Without this, save would still write the old shared string index instead of the new text.
    c.sharedIndex = -1;
    // A control character would make the sheet's XML invalid and the whole file unreadable.
    const QString clean = DropControlCharacters(text);
    // Text that is empty after cleaning makes the cell Blank, so it no longer counts toward
    // usedRange.
    c.kind = clean.isEmpty() ? Cell::Kind::Blank : Cell::Kind::Text;
    c.text = clean;
}

void Worksheet::setNumber(int row, int col, double value) {
    Cell& c = cellRef(row, col);
    c.formula.clear();
    c.formulaType.clear();
    c.sharedIndex = -1;
    c.kind = Cell::Kind::Number;
    c.number = value;
    c.text.clear();
}

void Worksheet::setFormula(int row, int col, const QString& formula) {
    Cell& c = cellRef(row, col);
    // One leading = is removed, as the stored formula text has none; the cell becomes Blank
    // because no value is cached.
    c.formula = formula.startsWith(QLatin1Char('=')) ? formula.mid(1) : formula;
    c.formulaType.clear();
    c.kind = Cell::Kind::Blank;
    c.sharedIndex = -1;
    c.text.clear();
}

// Resets value and formula but keeps the style; a missing cell is not created.
void Worksheet::clearValue(int row, int col) {
    auto r = m_rows.find(row);
    if (r == m_rows.end())
        return;
    auto it = r->second.cells.find(col);
    if (it == r->second.cells.end())
        return;
    Cell& c = it->second;
    const int style = c.style;
    c = Cell();
    c.style = style;
}

// Style lookup order: the cell's own style when set, then the row's s when its customFormat is
// "1", then the style of the first col element whose min to max covers the column, then 0. A
// covering col without a style attribute yields 0.
int Worksheet::effectiveStyle(int row, int col) const {
    if (const Cell* c = cell(row, col); c && c->style >= 0)
        return c->style;
    const auto r = m_rows.find(row);
    if (r != m_rows.end() && r->second.attribute("customFormat") == "1")
        return r->second.attribute("s").toInt();
    for (pugi::xml_node cn : m_xml->doc.child("worksheet").child("cols").children("col")) {
        if (col >= cn.attribute("min").as_int() && col <= cn.attribute("max").as_int())
            return cn.attribute("style").as_int();
    }
    return 0;
}

void Worksheet::setStyle(int row, int col, int style) {
    cellRef(row, col).style = style;
}

// 0 when the row is unknown or has no ht.
double Worksheet::rowHeight(int row) const {
    const auto r = m_rows.find(row);
    return r == m_rows.end() ? 0 : r->second.attribute("ht").toDouble();
}

// customHeight is set along with ht so the height is kept as given.
void Worksheet::setRowHeight(int row, double height) {
    SheetRow& r = rowRef(row);
    r.setAttribute("ht", NumberText(height).toUtf8());
    r.setAttribute("customHeight", "1");
}

// cols is created before sheetData when missing; each call appends a new col element, even over
// columns already covered, and effectiveStyle reads only the first covering one.
void Worksheet::setColumnWidth(int firstCol, int lastCol, double width) {
    pugi::xml_node ws = m_xml->doc.child("worksheet");
    pugi::xml_node cols = ws.child("cols");
    if (!cols) {
        pugi::xml_node data = ws.child("sheetData");
        cols = data ? ws.insert_child_before("cols", data) : ws.append_child("cols");
    }
    pugi::xml_node c = cols.append_child("col");
    c.append_attribute("min") = firstCol;
    c.append_attribute("max") = lastCol;
    c.append_attribute("width") = NumberText(width).toUtf8().constData();
    c.append_attribute("customWidth") = 1;
}

// With fitWidth, sheetPr is created as the first child when missing and pageSetUpPr gets fitToPage
// 1; without it, an existing fitToPage is left as it is.
void Worksheet::setPageSetup(bool landscape, bool fitWidth) {
    pugi::xml_node ws = m_xml->doc.child("worksheet");
    if (fitWidth) {
        pugi::xml_node pr = ws.child("sheetPr");
        if (!pr)
            pr = ws.prepend_child("sheetPr");
        pugi::xml_node fit = pr.child("pageSetUpPr");
        if (!fit)
            fit = pr.append_child("pageSetUpPr");
        fit.remove_attribute("fitToPage");
        fit.append_attribute("fitToPage") = 1;
    }
    // Any old pageSetup is removed and a new one put right after pageMargins, or at the end
    // without them.
    ws.remove_child("pageSetup");
    pugi::xml_node margins = ws.child("pageMargins");
    pugi::xml_node ps = margins ? ws.insert_child_after("pageSetup", margins) : ws.append_child("pageSetup");
    ps.append_attribute("paperSize") = 9;
    ps.append_attribute("orientation") = landscape ? "landscape" : "portrait";
    if (fitWidth) {
        ps.append_attribute("fitToWidth") = 1;
        ps.append_attribute("fitToHeight") = 0;
    }
}

// Every existing merge that intersects the range is removed first, and all cells except the
// top-left lose their values while keeping styles; a single-cell range only clears overlapping
// merges and is not recorded.
void Worksheet::merge(const CellRange& range) {
    for (qsizetype i = m_merges.size() - 1; i >= 0; --i)
        if (m_merges[i].intersects(range))
            m_merges.removeAt(i);
    for (int r = range.top; r <= range.bottom; ++r)
        for (int c = range.left; c <= range.right; ++c)
            if (r != range.top || c != range.left)
                clearValue(r, c);
    if (range.rows() > 1 || range.cols() > 1)
        m_merges.append(range);
}

// Cells that are Blank without a formula, or Text with empty text, are skipped, so cells holding
// only a style do not widen the range; an empty sheet returns a default CellRange.
CellRange Worksheet::usedRange() const {
    CellRange u;
    bool any = false;
    for (const auto& [rowNo, row] : m_rows)
        for (const auto& [colNo, c] : row.cells) {
            if (c.kind == Cell::Kind::Blank && c.formula.isEmpty())
                continue;
            if (c.kind == Cell::Kind::Text && c.text.isEmpty())
                continue;
            if (!any) {
                u = {rowNo, colNo, rowNo, colNo};
                any = true;
                continue;
            }
            u.top = qMin(u.top, rowNo);
            u.bottom = qMax(u.bottom, rowNo);
            u.left = qMin(u.left, colNo);
            u.right = qMax(u.right, colNo);
        }
    return any ? u : CellRange{};
}

// True when no cell and no merge at or below fromRow reaches outside the column band, which lets
// insertCells and deleteCells move whole rows instead of only the band's cells.
bool Worksheet::onlyInside(int fromRow, int firstCol, int lastCol) const {
    for (auto it = m_rows.lower_bound(fromRow); it != m_rows.end(); ++it)
        for (const auto& [colNo, c] : it->second.cells)
            if (colNo < firstCol || colNo > lastCol)
                return false;
    for (const CellRange& m : m_merges)
        if (m.bottom >= fromRow && (m.left < firstCol || m.right > lastCol))
            return false;
    return true;
}

void Worksheet::applyShift(const RowShift& s, bool wholeRows) {
    std::map<int, SheetRow> moved;
    const int n = s.count;
    // For a deletion, rows atRow to delEnd go away: atRow 5 and count -3 give delEnd 7, so rows 5
    // to 7 are dropped and row 8 becomes row 5.
    const int delEnd = n < 0 ? s.atRow - n - 1 : 0;
    for (auto& [rowNo, row] : m_rows) {
        auto targetRow = [&](int r) -> int {
            if (n > 0)
                return r >= s.atRow ? r + n : r;
            if (r < s.atRow)
                return r;
            if (r <= delEnd)
                return 0; // deleted
            return r + n;
        };
        const int to = targetRow(rowNo);
        if (wholeRows) {
            // Rows pushed past MaxRow or mapped to 0 are dropped; a moved row carries its
            // attributes with it.
            if (to > 0 && to <= MaxRow)
                moved[to] = std::move(row);
            continue;
        }
        // Only the cells of the given columns move; the row itself (height, format) stays.
        for (auto& [colNo, c] : row.cells) {
            // Cells outside the band keep their row; a deleted band cell has dest 0 and is
            // dropped.
            const bool inCols = colNo >= s.firstCol && colNo <= s.lastCol;
            const int dest = inCols ? to : rowNo;
            if (dest > 0 && dest <= MaxRow)
                moved[dest].cells[colNo] = std::move(c);
        }
        // Row attributes stay on the original row number, whichever cells moved away from it.
        if (!row.attributes.isEmpty())
            moved[rowNo].attributes = row.attributes;
    }
    m_rows = std::move(moved);

    QList<CellRange> merges;
    for (CellRange m : m_merges) {
        // Merges reaching outside the column band or ending above atRow are kept unchanged.
        if (m.left < s.firstCol || m.right > s.lastCol || m.bottom < s.atRow) {
            merges.append(m);
            continue;
        }
        if (n > 0) {
            // On insertion a merge that straddles atRow keeps its top and grows by n, since its
            // bottom always moves.
            if (m.top >= s.atRow)
                m.top += n;
            m.bottom += n;
        } else {
            // On deletion each edge inside the deleted rows is clamped to the remaining rows: a
            // merge over rows 4 to 8 with rows 5 to 7 deleted becomes rows 4 to 5. Merges left
            // empty or as a single cell are dropped.
            const int cnt = -n;
            if (m.top > delEnd)
                m.top -= cnt;
            else if (m.top >= s.atRow)
                m.top = s.atRow;
            if (m.bottom > delEnd)
                m.bottom -= cnt;
            else
                m.bottom = s.atRow - 1;
            if (m.bottom < m.top || (m.bottom == m.top && m.left == m.right))
                continue;
        }
        if (m.bottom <= MaxRow)
            merges.append(m);
    }
    m_merges = merges;
    // Called after rows and merges are updated so formulas everywhere, including this sheet,
    // follow the same shift.
    m_book->rowsMoved(m_name, s);
}

// Every formula is rewritten with ShiftFormulaRows and any cached value is cleared, so the cell
// holds only the formula.
void Worksheet::adjustFormulas(const RowShift& shift, const QString& movedSheet) {
    for (auto& [rowNo, row] : m_rows)
        for (auto& [colNo, c] : row.cells)
            if (!c.formula.isEmpty()) {
                c.formula = ShiftFormulaRows(c.formula, shift, movedSheet, m_name);
                if (c.kind != Cell::Kind::Blank) {
                    c.kind = Cell::Kind::Blank;
                    c.text.clear();
                    c.sharedIndex = -1;
                }
            }
}

void Worksheet::insertCells(int atRow, int count, int firstCol, int lastCol) {
    if (count <= 0)
        return;
    // When nothing in the affected rows lies outside the columns, the shift covers all columns and
    // whole rows move with their height and format.
    const bool whole = onlyInside(atRow, firstCol, lastCol);
    const RowShift s{atRow, count, whole ? 1 : firstCol, whole ? MaxColumn : lastCol};
    applyShift(s, whole);
}

void Worksheet::deleteCells(const CellRange& range) {
    const bool whole = onlyInside(range.top, range.left, range.right);
    // The count is negative for a deletion and equal to the range's height.
    const RowShift s{range.top, -range.rows(), whole ? 1 : range.left, whole ? MaxColumn : range.right};
    applyShift(s, whole);
}

void Worksheet::copyInsertRows(int fromRow, int toRow, int atRow) {
    const int n = toRow - fromRow + 1;
    if (n <= 0)
        return;
    std::map<int, SheetRow> copies;
    // The source rows and the merges wholly inside them are copied before the shift, so the copies
    // hold their content as it was even when atRow lies above them.
    for (auto it = m_rows.lower_bound(fromRow); it != m_rows.end() && it->first <= toRow; ++it)
        copies[it->first] = it->second;
    QList<CellRange> copiedMerges;
    for (const CellRange& m : m_merges)
        if (m.top >= fromRow && m.bottom <= toRow)
            copiedMerges.append(m);

    // The whole-row insertion leaves rows atRow to atRow+n-1 empty, and the copies are put there.
    applyShift(RowShift{atRow, n, 1, MaxColumn}, true);

    // Example: copying rows 3 to 4 to atRow 10 gives n 2 and offset 7, so the copies land on rows
    // 10 and 11 and their formulas are translated down by 7 rows.
    const int offset = atRow - fromRow;
    for (auto& [rowNo, row] : copies) {
        for (auto& [colNo, c] : row.cells) {
            if (!c.formula.isEmpty()) {
                c.formula = TranslateFormula(c.formula, offset, 0);
                c.kind = Cell::Kind::Blank;
                c.text.clear();
                c.sharedIndex = -1;
            }
        }
        m_rows[rowNo + offset] = std::move(row);
    }
    for (CellRange m : copiedMerges) {
        m.top += offset;
        m.bottom += offset;
        m_merges.append(m);
    }
}

// All source cells are taken out before any is written, so overlapping source and target areas
// work; only target cells matched by a source cell are replaced, cells landing outside the sheet
// are dropped, and merges and formula text are not adjusted.
void Worksheet::moveBlock(const CellRange& from, const CellPos& to) {
    if (!from.valid() || !to.valid())
        return;
    const int dr = to.row - from.top, dc = to.col - from.left;
    if (dr == 0 && dc == 0)
        return;
    std::map<std::pair<int, int>, Cell> taken;
    for (int r = from.top; r <= from.bottom; ++r) {
        auto row = m_rows.find(r);
        if (row == m_rows.end())
            continue;
        for (int c = from.left; c <= from.right; ++c) {
            auto it = row->second.cells.find(c);
            if (it == row->second.cells.end())
                continue;
            taken[{r, c}] = it->second;
            row->second.cells.erase(it);
        }
    }
    for (auto& [pos, c] : taken) {
        const int r = pos.first + dr, col = pos.second + dc;
        if (r < 1 || r > MaxRow || col < 1 || col > MaxColumn)
            continue;
        m_rows[r].cells[col] = c;
    }
}

} // namespace nemosa::xlsx
