/*
 * Loads a workbook package through ZipPackage, follows the package and workbook relationships to
 * find the workbook, shared strings, styles and worksheet parts, and keeps every zip entry so
 * parts it never parses are written back unchanged. Shared strings are read before the worksheets
 * because each Worksheet load looks up text through sharedString. save puts the workbook, styles
 * and sheet XML back into the entry set, then copies all entries into a new package while dropping
 * the calculation chain and every reference to it. Worksheets call back into rowsMoved so that a
 * row shift on one sheet rewrites formulas on every sheet.
 */
#include "documents/workbook/Workbook.h"

#include "documents/workbook/ZipPackage.h"

#include <QFileInfo>
#include <QHash>

#include <pugixml.hpp>

#include <sstream>

namespace nemosa::xlsx {

namespace {

const char* const kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char* const kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Raw, unindented output of a whole document.
QByteArray Serialize(const pugi::xml_document& doc) {
    std::ostringstream os;
    doc.save(os, "", pugi::format_raw);
    return QByteArray::fromStdString(os.str());
}

// Wraps load_buffer so callers get a plain success flag.
bool Parse(pugi::xml_document& doc, const QByteArray& bytes) {
    return bool(doc.load_buffer(bytes.constData(), size_t(bytes.size())));
}

/// "worksheets/sheet1.xml" relative to "xl/workbook.xml" -> "xl/worksheets/sheet1.xml".
QString ResolvePart(const QString& base, const QString& target) {
    // A target starting with a slash is package-absolute and only loses that slash. Otherwise the
    // base's file name is dropped and each segment applied: base "xl/workbook.xml" with
    // "../docProps/app.xml" gives "docProps/app.xml"; ".." at the top is ignored and "." segments
    // are skipped.
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    QStringList parts = base.split(QLatin1Char('/'));
    parts.removeLast();
    for (const QString& p : target.split(QLatin1Char('/'))) {
        if (p == QLatin1String("..")) {
            if (!parts.isEmpty())
                parts.removeLast();
        } else if (p != QLatin1String("."))
            parts.append(p);
    }
    return parts.join(QLatin1Char('/'));
}

// Example: "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels"; a part without a slash gives
// "_rels/<name>.rels" at the top.
QString RelsOf(const QString& part) {
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

} // namespace

// bookPart and stylesPart are package paths without a leading slash; shared holds the shared
// string texts in file order, so a cell's index is a position in it.
struct Workbook::Impl {
    ZipPackage zip;
    QString bookPart;
    QString stylesPart;
    QStringList shared;
    pugi::xml_document book;
};

Workbook::Workbook() : d(std::make_unique<Impl>()) {}
Workbook::~Workbook() = default;

// Everything is reset first, so a failed open leaves no sheets from an earlier workbook and
// error() tells why.
bool Workbook::open(const QString& path) {
    m_sheets.clear();
    d = std::make_unique<Impl>();
    m_error.clear();
    if (!QFileInfo(path).isFile()) {
        m_error = QStringLiteral("파일이 없습니다: %1").arg(path);
        return false;
    }
    if (!d->zip.load(path)) {
        m_error = d->zip.error();
        return false;
    }
    pugi::xml_document rels;
    if (!Parse(rels, d->zip.entry(QStringLiteral("_rels/.rels")))) {
        m_error = QStringLiteral("not a workbook");
        return false;
    }
    // When more than one relationship ends with /officeDocument, the last one wins; its target is
    // resolved against an empty base, that is from the package root.
    for (pugi::xml_node r : rels.child("Relationships").children("Relationship"))
        if (QByteArray(r.attribute("Type").value()).endsWith("/officeDocument"))
            d->bookPart = ResolvePart(QString(), QString::fromUtf8(r.attribute("Target").value()));
    if (d->bookPart.isEmpty() || !Parse(d->book, d->zip.entry(d->bookPart)) || !d->book.child("workbook")) {
        m_error = QStringLiteral("not a workbook");
        return false;
    }
    pugi::xml_document bookRels;
    // A missing or unreadable workbook relationships part is not an error: with no targets, no
    // sheet resolves and the styles fall back to the blank part.
    Parse(bookRels, d->zip.entry(RelsOf(d->bookPart)));
    QHash<QString, QString> targets;
    for (pugi::xml_node r : bookRels.child("Relationships").children("Relationship")) {
        const QString target = ResolvePart(d->bookPart, QString::fromUtf8(r.attribute("Target").value()));
        const QByteArray type(r.attribute("Type").value());
        // Each Id maps to its resolved part so the sheet entries below can look up their r:id.
        targets.insert(QString::fromUtf8(r.attribute("Id").value()), target);
        if (type.endsWith("/sharedStrings")) {
            pugi::xml_document sst;
            if (Parse(sst, d->zip.entry(target)))
                for (pugi::xml_node si : sst.child("sst").children("si")) {
                    QString s;
                    for (pugi::xpath_node t : si.select_nodes(".//t"))
                        if (QByteArray(t.node().parent().name()) != "rPh")
                            s += QString::fromUtf8(t.node().text().get());
                    d->shared.append(s);
                }
        } else if (type.endsWith("/styles")) {
            d->stylesPart = target;
        }
    }
    // This branch also runs when a styles part exists but does not load; the path is then reset,
    // so save writes the blank styles under xl/styles.xml.
    if (d->stylesPart.isEmpty() || !m_styles.load(d->zip.entry(d->stylesPart))) {
        // A workbook without styles still opens; writes that need a format get a fresh part.
        d->stylesPart = QStringLiteral("xl/styles.xml");
        m_styles.load(StyleSheet::Blank(QStringLiteral("맑은 고딕"), 11));
    }
    for (pugi::xml_node s : d->book.child("workbook").child("sheets").children("sheet")) {
        const QString name = QString::fromUtf8(s.attribute("name").value());
        // The relationship id is read from the literal attribute name r:id and matched against the
        // Id keys collected above.
        const QString part = targets.value(QString::fromUtf8(s.attribute("r:id").value()));
        if (part.isEmpty() || !d->zip.contains(part))
            continue; // a chart sheet or a broken link
        auto ws = std::make_unique<Worksheet>(this, name, part);
        QString err;
        // The first worksheet that fails to load ends the whole open, with the sheet name put in
        // front of its error.
        if (!ws->load(d->zip.entry(part), &err)) {
            m_error = QStringLiteral("%1: %2").arg(name, err);
            return false;
        }
        m_sheets.push_back(std::move(ws));
    }
    return true;
}

// Builds the package in memory: sheet i gets part xl/worksheets/sheet(i+1).xml and relationship
// rId(i+1), and the styles relationship takes the next id, so two sheets give rId1 and rId2 and
// styles gets rId3.
void Workbook::createBlank(const QStringList& sheetNames) {
    m_sheets.clear();
    d = std::make_unique<Impl>();
    m_error.clear();
    d->bookPart = QStringLiteral("xl/workbook.xml");
    d->stylesPart = QStringLiteral("xl/styles.xml");
    QString types = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>");
    QString book = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                                  "<workbook xmlns=\"%1\" xmlns:r=\"%2\"><bookViews><workbookView/></bookViews><sheets>")
                       .arg(QLatin1String(kMainNs), QLatin1String(kRelNs));
    QString bookRels = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                                      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">");
    for (int i = 0; i < sheetNames.size(); ++i) {
        const QString part = QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1);
        types += QStringLiteral("<Override PartName=\"/%1\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>").arg(part);
        QString escaped = sheetNames[i];
        // The ampersand is replaced first so the entities added for quotes and angle brackets are
        // not escaped a second time.
        escaped.replace(QLatin1Char('&'), QStringLiteral("&amp;")).replace(QLatin1Char('"'), QStringLiteral("&quot;")).replace(QLatin1Char('<'), QStringLiteral("&lt;"));
        book += QStringLiteral("<sheet name=\"%1\" sheetId=\"%2\" r:id=\"rId%2\"/>").arg(escaped).arg(i + 1);
        bookRels += QStringLiteral("<Relationship Id=\"rId%1\" Type=\"%2/worksheet\" Target=\"worksheets/sheet%1.xml\"/>")
                        .arg(i + 1)
                        .arg(QLatin1String(kRelNs));
        auto ws = std::make_unique<Worksheet>(this, sheetNames[i], part);
        // Only the first sheet's view is marked tabSelected; load gets no error pointer, and the
        // sheet part itself reaches the zip only at save.
        ws->load(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                                "<worksheet xmlns=\"%1\" xmlns:r=\"%2\"><dimension ref=\"A1\"/>"
                                "<sheetViews><sheetView workbookViewId=\"0\"%3/></sheetViews>"
                                "<sheetFormatPr defaultRowHeight=\"16.5\"/><sheetData/>"
                                "<pageMargins left=\"0.5\" right=\"0.5\" top=\"0.6\" bottom=\"0.6\" header=\"0.3\" footer=\"0.3\"/>"
                                "</worksheet>")
                     .arg(QLatin1String(kMainNs), QLatin1String(kRelNs),
                          i == 0 ? QStringLiteral(" tabSelected=\"1\"") : QString())
                     .toUtf8(),
                 nullptr);
        m_sheets.push_back(std::move(ws));
    }
    types += QStringLiteral("</Types>");
    // The workbook and relationship strings are closed only after the loop has added every sheet.
    book += QStringLiteral("</sheets><calcPr calcId=\"191029\" fullCalcOnLoad=\"1\"/></workbook>");
    bookRels += QStringLiteral("<Relationship Id=\"rId%1\" Type=\"%2/styles\" Target=\"styles.xml\"/></Relationships>")
                    .arg(sheetNames.size() + 1)
                    .arg(QLatin1String(kRelNs));
    d->zip.setEntry(QStringLiteral("[Content_Types].xml"), types.toUtf8());
    d->zip.setEntry(QStringLiteral("_rels/.rels"),
                    QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                                   "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                   "<Relationship Id=\"rId1\" Type=\"%1/officeDocument\" Target=\"xl/workbook.xml\"/>"
                                   "</Relationships>")
                        .arg(QLatin1String(kRelNs))
                        .toUtf8());
    d->zip.setEntry(QStringLiteral("xl/_rels/workbook.xml.rels"), bookRels.toUtf8());
    // The workbook XML is parsed into d->book rather than stored as an entry, because save
    // serializes d->book into bookPart; the styles likewise reach the zip only at save.
    Parse(d->book, book.toUtf8());
    m_styles.load(StyleSheet::Blank(QStringLiteral("맑은 고딕"), 11));
}

// Order matters: the updated workbook, styles and every sheet are written into d->zip first, so
// the copy loop below picks up the current XML along with all untouched entries.
bool Workbook::save(const QString& path) {
    m_error.clear();
    pugi::xml_node wb = d->book.child("workbook");
    // Formulas are computed again when the workbook opens; a stale calculation chain would only
    // confuse the spreadsheet program once rows have moved.
    pugi::xml_node calc = wb.child("calcPr");
    // A new calcPr goes after definedNames, else after sheets, else at the end.
    if (!calc) {
        pugi::xml_node after = wb.child("definedNames") ? wb.child("definedNames") : wb.child("sheets");
        calc = after ? wb.insert_child_after("calcPr", after) : wb.append_child("calcPr");
    }
    // Removing before appending sets fullCalcOnLoad to 1 whether or not it was already there.
    calc.remove_attribute("fullCalcOnLoad");
    calc.append_attribute("fullCalcOnLoad") = 1;
    d->zip.setEntry(d->bookPart, Serialize(d->book));
    d->zip.setEntry(d->stylesPart, m_styles.save());
    for (const auto& ws : m_sheets)
        d->zip.setEntry(ws->partName(), ws->save());
    ZipPackage out;
    // Entries whose names end with calcChain.xml are not copied, and relationship and content type
    // parts are scanned for children pointing at that name.
    for (const QString& name : d->zip.names()) {
        if (name.endsWith(QLatin1String("calcChain.xml")))
            continue;
        QByteArray data = d->zip.entry(name);
        if (name.endsWith(QLatin1String(".rels")) || name == QLatin1String("[Content_Types].xml")) {
            pugi::xml_document doc;
            if (Parse(doc, data)) {
                bool changed = false;
                for (pugi::xml_node root = doc.first_child(); root; root = root.next_sibling())
                    for (pugi::xml_node n = root.first_child(); n;) {
                        // The next sibling is taken before any removal, since a removed node can
                        // no longer lead to it.
                        pugi::xml_node next = n.next_sibling();
                        if (QByteArray(n.attribute("Target").value()).endsWith("calcChain.xml") || QByteArray(n.attribute("PartName").value()).endsWith("calcChain.xml")) {
                            root.remove_child(n);
                            changed = true;
                        }
                        n = next;
                    }
                // Parts with no such child keep their original bytes instead of being
                // reserialized.
                if (changed)
                    data = Serialize(doc);
            }
        }
        out.setEntry(name, data);
    }
    if (!out.save(path)) {
        m_error = out.error();
        return false;
    }
    return true;
}

QStringList Workbook::sheetNames() const {
    QStringList out;
    for (const auto& ws : m_sheets)
        out.append(ws->name());
    return out;
}

// Returns the first sheet whose name matches without regard to case.
Worksheet* Workbook::sheet(const QString& name) {
    for (const auto& ws : m_sheets)
        if (ws->name().compare(name, Qt::CaseInsensitive) == 0)
            return ws.get();
    return nullptr;
}

Worksheet* Workbook::sheetAt(int index) {
    return index >= 0 && size_t(index) < m_sheets.size() ? m_sheets[size_t(index)].get() : nullptr;
}

// QStringList::value gives an empty string for an index outside the list, so an unknown shared
// index reads as empty text.
QString Workbook::sharedString(int index) const {
    return d->shared.value(index);
}

// Each worksheet, including the one whose rows moved, rewrites its formulas with the name of the
// moved sheet.
void Workbook::rowsMoved(const QString& sheetName, const RowShift& shift) {
    for (const auto& ws : m_sheets)
        ws->adjustFormulas(shift, sheetName);
}

} // namespace nemosa::xlsx
