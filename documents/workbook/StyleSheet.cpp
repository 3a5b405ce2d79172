/*
 * Keeps a styles part as a pugixml tree and answers questions about cell formats by their index in
 * cellXfs, while the with* and add methods build new entries. A cell format index is resolved to
 * its xf element, then through numFmtId to a code taken first from the loaded custom numFmt
 * entries, then from the built-in table. New fonts, fills, borders and xfs are assembled in a
 * scratch document and passed to intern, which returns the index of an equal existing element or
 * appends a copy, so asking twice for the same look yields the same index. load must succeed
 * before the other methods, since they all work from the styleSheet root.
 */
#include "documents/workbook/StyleSheet.h"

#include <QHash>

#include <pugixml.hpp>

#include <sstream>

namespace nemosa::xlsx {

namespace {

const char* const kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// Maps a built-in numFmtId to its code; any id not listed here, including other built-in ids,
// falls back to "General".
QString BuiltinFormat(int id) {
    switch (id) {
    case 0: return QStringLiteral("General");
    case 1: return QStringLiteral("0");
    case 2: return QStringLiteral("0.00");
    case 3: return QStringLiteral("#,##0");
    case 4: return QStringLiteral("#,##0.00");
    case 9: return QStringLiteral("0%");
    case 10: return QStringLiteral("0.00%");
    case 14: return QStringLiteral("yyyy-mm-dd");
    case 15: return QStringLiteral("d-mmm-yy");
    case 16: return QStringLiteral("d-mmm");
    case 17: return QStringLiteral("mmm-yy");
    case 18: return QStringLiteral("h:mm AM/PM");
    case 19: return QStringLiteral("h:mm:ss AM/PM");
    case 20: return QStringLiteral("h:mm");
    case 21: return QStringLiteral("h:mm:ss");
    case 22: return QStringLiteral("yyyy-mm-dd h:mm");
    case 49: return QStringLiteral("@");
    default: return QStringLiteral("General");
    }
}

bool CodeIsDate(const QString& code) {
    // Drop quoted text, escaped characters and colour/condition brackets, then look for date letters.
    QString bare;
    // quoted flips on each double quote, so text between a pair is skipped and the quote
    // characters themselves are never kept.
    bool quoted = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        // A backslash skips itself and the character after it, so an escaped d or y does not
        // count.
        if (c == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        // A bracketed section is skipped up to its closing bracket; an unclosed one ends the scan,
        // and what was kept so far decides.
        if (c == QLatin1Char('[')) {
            const qsizetype close = code.indexOf(QLatin1Char(']'), i);
            if (close < 0)
                break;
            i = close;
            continue;
        }
        bare += c.toLower();
    }
    // Example: "h:mm" keeps h, :, m, m with no d or y, so it returns false; "yyyy-mm-dd h:mm" has
    // y and returns true. A code using only m, such as "mm", also returns false because m alone is
    // not looked at.
    if (bare.contains(QLatin1Char('h')) && !bare.contains(QLatin1Char('d')) && !bare.contains(QLatin1Char('y')))
        return false; // a time of day only: shown as text hh:mm by the reader's callers anyway
    return bare.contains(QLatin1Char('y')) || bare.contains(QLatin1Char('d'));
}

// Returns the existing first child named `name`; otherwise creates it before the `before` sibling
// when that exists, else at the end, so a new section lands ahead of the section that must follow
// it.
pugi::xml_node Child(pugi::xml_node parent, const char* name, const char* before = nullptr) {
    pugi::xml_node n = parent.child(name);
    if (n)
        return n;
    if (before) {
        pugi::xml_node b = parent.child(before);
        if (b)
            return parent.insert_child_before(name, b);
    }
    return parent.append_child(name);
}

// Sets count to the number of element children, adding the attribute if absent; text or comment
// nodes are not counted.
void Recount(pugi::xml_node n) {
    size_t count = 0;
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element)
            ++count;
    if (n.attribute("count"))
        n.attribute("count").set_value(count);
    else
        n.append_attribute("count") = count;
}

// Walks only element children, so the index matches an xf or font index in the file; a negative or
// too-large index returns a null node, which callers treat as missing.
pugi::xml_node NthElement(pugi::xml_node n, int index) {
    int i = 0;
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && i++ == index)
            return c;
    return {};
}

// Raw serialization without indentation, used by intern as the equality key, so two elements match
// only when names, attribute order, values and children are all identical.
QString NodeText(pugi::xml_node n) {
    std::ostringstream os;
    n.print(os, "", pugi::format_raw);
    return QString::fromStdString(os.str());
}

} // namespace

struct StyleSheet::Impl {
    pugi::xml_document doc;
    // customFormats maps numFmtId to code and formatIds the reverse; both come from numFmts and
    // are kept in step by formatId.
    QHash<int, QString> customFormats;
    QHash<QString, int> formatIds;
    pugi::xml_node root() { return doc.child("styleSheet"); }

    // Rebuilds both maps from the numFmts section; when two entries share a code, formatIds keeps
    // the id seen last.
    void readFormats() {
        customFormats.clear();
        formatIds.clear();
        for (pugi::xml_node f : root().child("numFmts").children("numFmt")) {
            const int id = f.attribute("numFmtId").as_int();
            const QString code = QString::fromUtf8(f.attribute("formatCode").value());
            customFormats.insert(id, code);
            formatIds.insert(code, id);
        }
    }

    // Resolves a code to an id: empty or "General" is 0, a match among the listed built-in ids
    // comes next, then a known custom code, and only then is a new numFmt written.
    int formatId(const QString& code) {
        if (code.isEmpty() || code == QLatin1String("General"))
            return 0;
        // Only this subset of the built-in table is matched; other built-in codes such as
        // "h:mm:ss" get a custom id.
        for (int id : {1, 2, 3, 4, 9, 10, 14, 20, 49})
            if (BuiltinFormat(id) == code)
                return id;
        if (formatIds.contains(code))
            return formatIds.value(code);
        // New ids start at 164 and otherwise go one past the largest custom id: with customs 164
        // and 170 loaded, the next is 171.
        int next = 164;
        for (auto it = customFormats.cbegin(); it != customFormats.cend(); ++it)
            next = qMax(next, it.key() + 1);
        // numFmts is created ahead of fonts when missing, and its count is refreshed after the
        // append.
        pugi::xml_node fmts = Child(root(), "numFmts", "fonts");
        pugi::xml_node f = fmts.append_child("numFmt");
        f.append_attribute("numFmtId") = next;
        f.append_attribute("formatCode") = code.toUtf8().constData();
        Recount(fmts);
        customFormats.insert(next, code);
        formatIds.insert(code, next);
        return next;
    }

    /// Index of an element equal to `node` in `list`, appending it when none is.
    int intern(pugi::xml_node list, pugi::xml_node node) {
        // Only element children advance i, so the returned value is the element index; when
        // nothing matches, i equals the element count, which is exactly the index of the copy
        // appended below.
        const QString text = NodeText(node);
        int i = 0;
        for (pugi::xml_node c = list.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element)
                continue;
            if (NodeText(c) == text)
                return i;
            ++i;
        }
        list.append_copy(node);
        Recount(list);
        return i;
    }
};

StyleSheet::StyleSheet() : d(std::make_unique<Impl>()) {}
StyleSheet::~StyleSheet() = default;

// Fails when the bytes don't parse or have no styleSheet root; on success the format maps are
// rebuilt from the new tree.
bool StyleSheet::load(const QByteArray& xml) {
    if (!d->doc.load_buffer(xml.constData(), size_t(xml.size())) || !d->root())
        return false;
    d->readFormats();
    return true;
}

QByteArray StyleSheet::save() const {
    std::ostringstream os;
    d->doc.save(os, "", pugi::format_raw);
    return QByteArray::fromStdString(os.str());
}

// The placeholders are filled in order: %1 the main namespace, %2 the font name and %3 the size.
// The result has one font, two fills, one border and one cell format, so index 0 of each list is
// the default that add copies from.
QByteArray StyleSheet::Blank(const QString& fontName, double fontSize) {
    const QString xml = QStringLiteral(
                            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                            "<styleSheet xmlns=\"%1\">"
                            "<fonts count=\"1\"><font><sz val=\"%3\"/><name val=\"%2\"/><family val=\"3\"/><charset val=\"129\"/></font></fonts>"
                            "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill></fills>"
                            "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
                            "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
                            "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs>"
                            "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
                            "</styleSheet>")
                            .arg(QLatin1String(kMainNs), fontName, QString::number(fontSize));
    return xml.toUtf8();
}

// An xf index outside cellXfs yields "General"; a custom numFmt with the same id wins over the
// built-in table.
QString StyleSheet::numberFormat(int xf) const {
    pugi::xml_node x = NthElement(d->root().child("cellXfs"), xf);
    if (!x)
        return BuiltinFormat(0);
    const int id = x.attribute("numFmtId").as_int();
    return d->customFormats.contains(id) ? d->customFormats.value(id) : BuiltinFormat(id);
}

// A missing xf, alignment element or horizontal attribute each gives an empty string through
// pugixml's null nodes.
QString StyleSheet::horizontal(int xf) const {
    return QString::fromUtf8(NthElement(d->root().child("cellXfs"), xf).child("alignment").attribute("horizontal").value());
}

// Built-in ids in the listed ranges count as dates without reading any code; any other id is a
// date only when it is a custom format whose code CodeIsDate accepts.
bool StyleSheet::isDate(int xf) const {
    pugi::xml_node x = NthElement(d->root().child("cellXfs"), xf);
    if (!x)
        return false;
    const int id = x.attribute("numFmtId").as_int();
    if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58))
        return true;
    return d->customFormats.contains(id) && CodeIsDate(d->customFormats.value(id));
}

// Works on a copy of the base xf in a scratch document, so the entry other cells already use is
// never changed; a negative xf is read as 0 and a missing one starts from an empty xf.
int StyleSheet::withHorizontal(int xf, const QString& horizontal) {
    pugi::xml_node xfs = Child(d->root(), "cellXfs");
    pugi::xml_node base = NthElement(xfs, qMax(0, xf));
    pugi::xml_document tmp;
    pugi::xml_node copy = base ? tmp.append_copy(base) : tmp.append_child("xf");
    pugi::xml_node al = copy.child("alignment");
    // alignment is prepended so it sits first among the xf's children.
    if (!al)
        al = copy.prepend_child("alignment");
    if (al.attribute("horizontal"))
        al.attribute("horizontal").set_value(horizontal.toUtf8().constData());
    else
        al.append_attribute("horizontal") = horizontal.toUtf8().constData();
    if (copy.attribute("applyAlignment"))
        copy.attribute("applyAlignment").set_value("1");
    else
        copy.append_attribute("applyAlignment") = "1";
    // Returns an existing equal xf when there is one, so repeated calls with the same arguments
    // don't grow cellXfs.
    return d->intern(xfs, copy);
}

int StyleSheet::withNumberFormat(int xf, const QString& code) {
    pugi::xml_node xfs = Child(d->root(), "cellXfs");
    pugi::xml_node base = NthElement(xfs, qMax(0, xf));
    pugi::xml_document tmp;
    pugi::xml_node copy = base ? tmp.append_copy(base) : tmp.append_child("xf");
    // formatId may append a numFmt to the tree before the xf is interned.
    const int id = d->formatId(code);
    if (copy.attribute("numFmtId"))
        copy.attribute("numFmtId").set_value(id);
    else
        copy.prepend_attribute("numFmtId") = id;
    if (copy.attribute("applyNumberFormat"))
        copy.attribute("applyNumberFormat").set_value("1");
    else
        copy.append_attribute("applyNumberFormat") = "1";
    return d->intern(xfs, copy);
}

// Builds each component from the style, interns it in its list, then interns an xf pointing at the
// four indexes, so identical looks share one xf index.
int StyleSheet::add(const CellStyle& s) {
    pugi::xml_node root = d->root();
    pugi::xml_document tmp;

    // font: start from the default font so name and size carry over
    pugi::xml_node fonts = Child(root, "fonts", "fills");
    // The copy keeps the attributes of font 0, but its children are removed and rebuilt in a fixed
    // order, so equal looks serialize alike and intern to the same font.
    pugi::xml_node font = tmp.append_copy(NthElement(fonts, 0));
    font.remove_children();
    if (s.bold)
        font.append_child("b");
    if (s.italic)
        font.append_child("i");
    if (s.underline)
        font.append_child("u");
    pugi::xml_node def = NthElement(fonts, 0);
    // A size of 0 or less takes the default font's sz, or 11 when that has none.
    font.append_child("sz").append_attribute("val") =
        s.fontSize > 0 ? s.fontSize : def.child("sz").attribute("val").as_double(11);
    font.append_child("name").append_attribute("val") =
        s.fontName.isEmpty() ? def.child("name").attribute("val").value() : s.fontName.toUtf8().constData();
    font.append_child("family").append_attribute("val") = 3;
    font.append_child("charset").append_attribute("val") = 129;
    const int fontId = d->intern(fonts, font);

    int fillId = 0;
    // With no fill the xf points at fill 0; otherwise the six-digit RRGGBB gets an FF prefix to
    // form the eight-digit rgb value.
    if (!s.fill.isEmpty()) {
        pugi::xml_node fill = tmp.append_child("fill");
        pugi::xml_node pf = fill.append_child("patternFill");
        pf.append_attribute("patternType") = "solid";
        pf.append_child("fgColor").append_attribute("rgb") = (QStringLiteral("FF") + s.fill).toUtf8().constData();
        pf.append_child("bgColor").append_attribute("indexed") = 64;
        fillId = d->intern(Child(root, "fills", "borders"), fill);
    }

    pugi::xml_node border = tmp.append_child("border");
    auto side = [&](const char* name, const QString& specific) {
        // A side with no own value takes s.border, and "none" clears it; example: border "thin"
        // with borderTop "none" gives thin left, right and bottom and an empty top element.
        const QString st = specific.isEmpty() ? s.border : (specific == QLatin1String("none") ? QString() : specific);
        pugi::xml_node e = border.append_child(name);
        if (!st.isEmpty()) {
            e.append_attribute("style") = st.toUtf8().constData();
            e.append_child("color").append_attribute("indexed") = 64;
        }
    };
    side("left", s.borderLeft);
    side("right", s.borderRight);
    side("top", s.borderTop);
    side("bottom", s.borderBottom);
    border.append_child("diagonal");
    // The border is always interned, even with no sides set, so a plain style gets the index of an
    // equal empty border.
    const int borderId = d->intern(Child(root, "borders", "cellStyleXfs"), border);

    const int fmtId = d->formatId(s.numberFormat);
    pugi::xml_node xf = tmp.append_child("xf");
    xf.append_attribute("numFmtId") = fmtId;
    xf.append_attribute("fontId") = fontId;
    xf.append_attribute("fillId") = fillId;
    xf.append_attribute("borderId") = borderId;
    xf.append_attribute("xfId") = 0;
    // Each apply flag is written only for a nonzero id, so a style that equals the defaults
    // produces an xf carrying ids only.
    if (fmtId)
        xf.append_attribute("applyNumberFormat") = 1;
    if (fontId)
        xf.append_attribute("applyFont") = 1;
    if (fillId)
        xf.append_attribute("applyFill") = 1;
    if (borderId)
        xf.append_attribute("applyBorder") = 1;
    // The alignment child and its flag appear only when at least one alignment value is set.
    if (!s.horizontal.isEmpty() || !s.vertical.isEmpty() || s.wrap || s.shrink) {
        xf.append_attribute("applyAlignment") = 1;
        pugi::xml_node al = xf.append_child("alignment");
        if (!s.horizontal.isEmpty())
            al.append_attribute("horizontal") = s.horizontal.toUtf8().constData();
        if (!s.vertical.isEmpty())
            al.append_attribute("vertical") = s.vertical.toUtf8().constData();
        if (s.wrap)
            al.append_attribute("wrapText") = 1;
        if (s.shrink)
            al.append_attribute("shrinkToFit") = 1;
    }
    // cellXfs is created ahead of cellStyles when missing.
    return d->intern(Child(root, "cellXfs", "cellStyles"), xf);
}

} // namespace nemosa::xlsx
