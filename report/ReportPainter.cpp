/*
 * Turns a ReportDocument into pages and draws them on a paged device. Layout runs first: it
 * measures every text with font metrics taken from the device and produces a list of pages, each a
 * list of Op draw commands in device units. Page footers are added only once the page count is
 * known, and Draw then replays each page's ops through one QPainter. Measuring and drawing must
 * use the same font family, point sizes, flags and 0.8 mm cell padding, or text laid out to fit
 * would wrap or clip differently when drawn.
 */
#include "report/ReportPainter.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>
#include <memory>

namespace nemosa::report {

namespace {

// One thing to draw on a page.
struct Op {
    // Text draws only its text in rect; Cell also draws a border and, with fill, a grey
    // background; Line draws a dashed rule along the top edge of rect, whose height is 0. flags
    // are Qt alignment flags, and pt and bold pick the font.
    enum Kind { Text,
                Cell,
                Line } kind = Text;
    QRectF rect;
    QString text;
    int flags = 0;
    double pt = 9;
    bool bold = false;
    bool fill = false;
};

using Page = QList<Op>;

Op LineOp(double x, double y, double width) {
    Op op;
    op.kind = Op::Line;
    op.rect = QRectF(x, y, width, 0);
    return op;
}

// The layout measures with the same flags the ops are drawn with: ordinary text wraps, numbers
// never wrap, and titles are centred and wrap.
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
constexpr int kNumberFlags = Qt::AlignRight | Qt::AlignVCenter;
constexpr int kTitleFlags = Qt::AlignCenter | Qt::TextWordWrap;

// Lays the document out into pages of draw operations; the pages are counted before anything is
// drawn, so that every page can carry "n / N".
class Layout {
public:
    // m_mm is device units per millimetre, taken from the horizontal logical DPI; at the PDF
    // writer's 300 dpi it is about 11.8. The lowest 7 mm of the area are kept free for the page
    // number.
    Layout(const ReportDocument& doc, const QPaintDevice& device)
        : m_doc(doc), m_device(device), m_mm(device.logicalDpiX() / 25.4),
          m_area(0, 0, device.width(), device.height()) {
        m_basePt = doc.landscape ? 8 : 9;
        m_pad = 0.8 * m_mm;
        m_bottom = m_area.bottom() - 7 * m_mm;
    }

    // Blocks follow one another 4 mm apart when blocksPerPage is 0; otherwise each block after the
    // first starts at the top of the next free slot, and a new page is started when no slot is
    // left.
    QList<Page> run() {
        newPage();
        const int perPage = m_doc.blocksPerPage;
        int slot = 0;
        bool first = true;
        for (const ReportBlock& b : m_doc.blocks) {
            if (perPage > 0) {
                if (!first) {
                    // The slot after the one the cursor is in. With 2 per page and slot height S,
                    // a block ending at m_top + 0.6 S gives slot 1 and the next block starts at
                    // m_top + S; one ending at m_top + 1.2 S gives slot 2 and a new page. The 1
                    // subtracted keeps a cursor exactly on a boundary in the slot above it.
                    slot = int(std::floor((m_y - m_top - 1) / slotHeight())) + 1;
                    if (slot >= perPage) {
                        newPage();
                        slot = 0;
                    } else {
                        const double at = m_top + slot * slotHeight();
                        m_pages.last().append(LineOp(m_area.left(), at - 2 * m_mm, m_area.width()));
                        m_y = at;
                    }
                }
            } else if (!first) {
                m_y += 4 * m_mm;
            }
            first = false;
            block(b);
        }
        footers();
        return m_pages;
    }

private:
    // Only called when blocksPerPage is above zero.
    double slotHeight() const { return (m_bottom - m_top) / m_doc.blocksPerPage; }

    const QFontMetricsF& metrics(double pt, bool bold) {
        // One cache entry per size and weight: 9 pt bold gives 90 * 2 + 1 = 181.
        const int key = int(pt * 10) * 2 + (bold ? 1 : 0);
        auto it = m_metrics.find(key);
        if (it == m_metrics.end()) {
            QFont f(ReportFontFamily());
            f.setPointSizeF(pt);
            f.setBold(bold);
            // The metrics are held through shared_ptr so the reference handed out keeps its
            // address when later inserts make the hash grow.
            it = m_metrics.insert(key, std::make_shared<QFontMetricsF>(f, &m_device));
        }
        return *it.value();
    }

    double lineWidth(const QString& text, double pt, bool bold) { return metrics(pt, bold).horizontalAdvance(text); }

    // An empty text still counts one line high, so empty cells keep a row height; the 1e7 height
    // leaves the wrap unbounded and the width is kept at 1 or more.
    double textHeight(const QString& text, double width, double pt, bool bold) {
        const QFontMetricsF& fm = metrics(pt, bold);
        if (text.isEmpty())
            return fm.height();
        return fm.boundingRect(QRectF(0, 0, std::max(1.0, width), 1e7), kTextFlags, text).height();
    }

    void add(const Op& op) { m_pages.last().append(op); }

    // Each page starts with the 15 pt title, the company name on the left half and the period on
    // the right half, and a rule; m_top and the cursor are set just under it, and slots are
    // measured from there.
    void newPage() {
        m_pages.append(Page());
        double y = m_area.top();
        const double titlePt = 15;
        const double th = metrics(titlePt, true).height();
        add({Op::Text, QRectF(m_area.left(), y, m_area.width(), th), m_doc.title, kTitleFlags, titlePt, true});
        y += th + 1.5 * m_mm;
        const double lh = metrics(m_basePt, false).height();
        add({Op::Text, QRectF(m_area.left(), y, m_area.width() / 2, lh), QStringLiteral("상호: ") + m_doc.companyName,
             Qt::AlignLeft | Qt::AlignVCenter, m_basePt});
        add({Op::Text, QRectF(m_area.center().x(), y, m_area.width() / 2, lh), m_doc.period,
             Qt::AlignRight | Qt::AlignVCenter, m_basePt});
        y += lh + 1 * m_mm;
        add(LineOp(m_area.left(), y, m_area.width()));
        m_top = y + 2.5 * m_mm;
        m_y = m_top;
    }

    // No page break when the cursor is already at the top of a page, so a piece taller than a page
    // is drawn past the bottom instead of opening empty pages without end.
    void ensure(double h) {
        if (m_y + h > m_bottom && m_y > m_top + 0.5)
            newPage();
    }

    void block(const ReportBlock& b) {
        const double W = m_area.width();
        const double x0 = m_area.left();
        if (!b.caption.isEmpty()) {
            const double h = textHeight(b.caption, W, m_basePt + 2, true);
            // Room for the caption and 10 mm more is asked for, so a caption is not left alone at
            // the foot of a page.
            ensure(h + 10 * m_mm);
            add({Op::Text, QRectF(x0, m_y, W, h), b.caption, kTextFlags, m_basePt + 2, true});
            m_y += h + 1.5 * m_mm;
        }
        facts(b);
        table(b);
        if (!b.note.isEmpty()) {
            const double h = textHeight(b.note, W, m_basePt - 1, false);
            ensure(h);
            add({Op::Text, QRectF(x0, m_y + 0.5 * m_mm, W, h), b.note, kTextFlags, m_basePt - 1});
            m_y += h + 1 * m_mm;
        }
    }

    void facts(const ReportBlock& b) {
        if (b.facts.isEmpty())
            return;
        // The facts are laid out in lines of `per` pairs, each pair a shaded centred label cell
        // taking 38% of the pair width and a value cell; a line is as tall as its tallest wrapped
        // text plus padding.
        const int per = std::max(1, b.factsPerLine);
        const double pairW = m_area.width() / per;
        const double labelW = pairW * 0.38;
        for (int i = 0; i < b.facts.size(); i += per) {
            double h = 0;
            for (int k = i; k < std::min<int>(i + per, b.facts.size()); ++k)
                h = std::max({h, textHeight(b.facts[k].first, labelW - 2 * m_pad, m_basePt, false),
                              textHeight(b.facts[k].second, pairW - labelW - 2 * m_pad, m_basePt, false)});
            h += 2 * m_pad;
            ensure(h);
            // The loop runs to a full line even when the facts run out, drawing empty pairs so
            // that the grid of the last line is closed.
            for (int k = i; k < i + per; ++k) {
                const double x = m_area.left() + (k - i) * pairW;
                const bool have = k < b.facts.size();
                add({Op::Cell, QRectF(x, m_y, labelW, h), have ? b.facts[k].first : QString(), kTitleFlags, m_basePt,
                     false, true});
                add({Op::Cell, QRectF(x + labelW, m_y, pairW - labelW, h), have ? b.facts[k].second : QString(),
                     kTextFlags, m_basePt});
            }
            m_y += h;
        }
        m_y += 1.5 * m_mm;
    }

    // Column widths from what the cells need; the font shrinks (to 5.5 pt at least) when the
    // columns do not fit the page width, and the widths are then stretched to fill it.
    QList<double> widths(const ReportBlock& b, double& pt) {
        const double W = m_area.width();
        const int n = int(b.columns.size());
        QList<double> natural(n, 0.0);
        pt = m_basePt;
        for (int pass = 0; pass < 2; ++pass) {
            double sum = 0;
            for (int c = 0; c < n; ++c) {
                const ReportColumn& col = b.columns[c];
                double w = 0;
                // Titles wrap at spaces, so a title needs only the width of its widest word.
                for (const QString& word : col.title.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    w = std::max(w, lineWidth(word, pt, true));
                auto cellWidth = [&](const QString& t, bool bold) {
                    const double tw = lineWidth(t, pt, bold);
                    // Numbers must fit on one line; other cells wrap, so they claim at most 45% of
                    // the table width.
                    w = std::max(w, col.number ? tw : std::min(tw, W * 0.45));
                };
                for (const QStringList& row : b.rows)
                    cellWidth(row.value(c), false);
                if (!b.totals.isEmpty())
                    cellWidth(b.totals.value(c), true);
                // Each column is at least its share times 6 mm wide.
                natural[c] = std::max(w + 2 * m_pad + 0.5 * m_mm, col.width * 6 * m_mm);
                sum += natural[c];
            }
            // Only the first pass may shrink the font, in proportion to the overflow but not below
            // 5.5 pt: a 240 mm sum on a 180 mm width at 9 pt gives 6.75 pt, and the widths are
            // measured again at that size.
            if (sum > W && pass == 0 && pt > 5.5) {
                pt = std::max(5.5, pt * W / sum);
                continue;
            }
            // Room to spare goes by the columns' shares, so that blocks of one kind look alike.
            if (sum < W) {
                double shares = 0;
                for (const ReportColumn& col : b.columns)
                    shares += col.width;
                sum = 0;
                for (int c = 0; c < n; ++c) {
                    // Spare width is spread by the columns' shares: a column whose share of the
                    // width is larger than its needed width grows to that share.
                    natural[c] = std::max(natural[c], W * b.columns[c].width / shares);
                    sum += natural[c];
                }
            }
            // The widths are scaled to fill the width exactly; when the second pass still
            // overflows, this narrows every column alike.
            for (double& w : natural)
                w *= W / sum;
            break;
        }
        return natural;
    }

    // With title set the column titles are measured and cells is not read; a missing cell counts
    // as empty text.
    double rowHeight(const QStringList& cells, const ReportBlock& b, const QList<double>& w, double pt, bool bold,
                     bool title) {
        double h = 0;
        for (int c = 0; c < w.size(); ++c) {
            const QString t = title ? b.columns[c].title : cells.value(c);
            h = std::max(h, textHeight(t, w[c] - 2 * m_pad, pt, bold));
        }
        return h + 2 * m_pad;
    }

    void row(const QStringList& cells, const ReportBlock& b, const QList<double>& w, double h, double pt, bool bold,
             bool title) {
        double x = m_area.left();
        for (int c = 0; c < w.size(); ++c) {
            const QString t = title ? b.columns[c].title : cells.value(c);
            const int flags = title ? kTitleFlags : (b.columns[c].number ? kNumberFlags : kTextFlags);
            // Title rows and the bold totals row are drawn on a grey background.
            add({Op::Cell, QRectF(x, m_y, w[c], h), t, flags, pt, bold, title || bold});
            x += w[c];
        }
        m_y += h;
    }

    // The title row is drawn just before the first body row and again before any row that no
    // longer fits on the page, after the page break.
    void table(const ReportBlock& b) {
        if (b.columns.isEmpty())
            return;
        double pt = m_basePt;
        const QList<double> w = widths(b, pt);
        const double headH = rowHeight({}, b, w, pt, true, true);
        bool headerDrawn = false;
        auto body = [&](const QStringList& cells, bool bold) {
            const double h = rowHeight(cells, b, w, pt, bold, false);
            if (!headerDrawn || m_y + h > m_bottom) {
                // The first title row needs no page check when it and the first row fit; a later
                // overflow or a title row that does not fit with its row asks for a page break.
                if (headerDrawn || m_y + headH + h > m_bottom)
                    ensure(headH + h);
                row({}, b, w, headH, pt, true, true);
                headerDrawn = true;
            }
            row(cells, b, w, h, pt, bold, false);
        };
        for (const QStringList& r : b.rows)
            body(r, false);
        if (!b.totals.isEmpty())
            body(b.totals, true);
        // A table without rows or totals still shows its title row.
        if (!headerDrawn)
            row({}, b, w, headH, pt, true, true);
    }

    // Each page gets its centred "n / N" line at the very bottom of the area, in the room kept
    // free under m_bottom.
    void footers() {
        const int total = int(m_pages.size());
        const double h = metrics(m_basePt - 1, false).height();
        for (int i = 0; i < total; ++i)
            m_pages[i].append({Op::Text, QRectF(m_area.left(), m_area.bottom() - h, m_area.width(), h),
                               QStringLiteral("- %1 / %2 -").arg(i + 1).arg(total), Qt::AlignCenter, m_basePt - 1});
    }

    const ReportDocument& m_doc;
    const QPaintDevice& m_device;
    double m_mm;
    QRectF m_area;
    double m_basePt = 9;
    double m_pad = 0;
    double m_top = 0;
    double m_bottom = 0;
    double m_y = 0;
    QList<Page> m_pages;
    QHash<int, std::shared_ptr<QFontMetricsF>> m_metrics;
};

// Cell text is inset by 0.8 mm, the same padding the layout measured with.
void Draw(QPainter& p, const Op& op, double mm) {
    if (op.kind == Op::Line) {
        QPen pen(Qt::gray, 0.2 * mm, Qt::DashLine);
        p.setPen(pen);
        p.drawLine(op.rect.topLeft(), op.rect.topRight());
        return;
    }
    if (op.kind == Op::Cell) {
        if (op.fill)
            p.fillRect(op.rect, QColor(0xEE, 0xEE, 0xEE));
        p.setPen(QPen(Qt::black, 0.15 * mm));
        p.setBrush(Qt::NoBrush);
        p.drawRect(op.rect);
    }
    if (op.text.isEmpty())
        return;
    QFont f(ReportFontFamily());
    f.setPointSizeF(op.pt);
    f.setBold(op.bold);
    p.setFont(f);
    p.setPen(Qt::black);
    const double pad = op.kind == Op::Cell ? 0.8 * mm : 0;
    p.drawText(op.rect.adjusted(pad, pad, -pad, -pad), op.flags, op.text);
}

} // namespace

QString ReportFontFamily() { return QStringLiteral("NanumGothic"); }

// The layout is finished before painting starts, and a new device page is opened before each page
// after the first; when the painter cannot start on the device nothing is drawn and 0 is returned.
int PaintReport(const ReportDocument& doc, QPagedPaintDevice& device) {
    const QList<Page> pages = Layout(doc, device).run();
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    const double mm = device.logicalDpiX() / 25.4;
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0)
            device.newPage();
        for (const Op& op : pages[i])
            Draw(painter, op, mm);
    }
    painter.end();
    return int(pages.size());
}

bool WriteReportPdf(const ReportDocument& doc, const QString& path, QString* error) {
    {
        // Opening the path for writing first gives a clear message when the file cannot be
        // written; it also leaves an empty file at the path.
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly)) {
            if (error)
                *error = QStringLiteral("파일을 쓸 수 없습니다: ") + path;
            return false;
        }
    }
    int pages = 0;
    {
        QPdfWriter writer(path);
        writer.setResolution(300);
        writer.setCreator(QStringLiteral("nemosa3-report"));
        writer.setTitle(doc.title);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                         doc.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
        pages = PaintReport(doc, writer);
    }
    // An empty or page-less result is deleted, so no half-written PDF is left behind.
    if (pages == 0 || QFileInfo(path).size() == 0) {
        QFile::remove(path);
        if (error)
            *error = QStringLiteral("PDF 파일을 만들지 못했습니다: ") + path;
        return false;
    }
    return true;
}

} // namespace nemosa::report
