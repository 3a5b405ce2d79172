/*
 * Writes the three wage-ledger forms into an opened Excel template. Each form calls WriteBlocks,
 * which sizes the template's data area, walks the ledger rows and calls the form's lambda for each
 * employee found in the register. The form then writes its totals block at the row WriteBlocks
 * returns, and last the title and company name. RowReader reads a ledger row by field name.
 * ShortFormColumns holds the column writing and running totals shared by forms 2 and 3, so its
 * write must run for every block before writeTotals.
 */
#include "documents/payreports/WageLedgerForms.h"

#include "common/NumberFormat.h"
#include "data/DataSet.h"
#include "documents/TQZWriteExcel.h"
#include "documents/payreports/PayReportRules.h"

#include <QHash>

#include <array>
#include <utility>
#include <functional>

namespace nemosa {

namespace {

// Slot numbers of rows r..r+3 of form 1 (columns I..L for allowances, N..Q for deductions).
constexpr std::array<std::array<int, 4>, 4> KbLayout{{{1, 8, 2, 3}, {4, 5, 6, 7}, {9, 10, 11, 12}, {13, 14, 15, 16}}};
// Deductions use plain slot order; the allowance layout above puts slot 8 second on the first
// line, as ShownKb does.
constexpr std::array<std::array<int, 4>, 4> KongLayout{{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}}};
// The seven allowances forms 2 and 3 show, in their column order.
constexpr std::array<int, 7> ShownKb{1, 8, 2, 3, 4, 5, 6};

// Shortest decimal text with no grouping; Grouped below adds thousands separators.
QString Plain(double x) { return ShortestDecimalText(x); }
QString Grouped(double x) { return FormatFloat(QStringLiteral("#,##0"), x); }
QString Slot(const char* prefix, int n) { return QLatin1String(prefix) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// One ledger row read by field name; a field the rows lack reads empty or 0.
class RowReader {
public:
    // Holds a reference, so the DataSet must outlive the reader.
    RowReader(const DataSet& ds, int row) : m_ds(ds), m_row(row) {}
    QString text(const QString& field) const {
        const int f = m_ds.FindField(field);
        return f < 0 ? QString() : m_ds.TextAt(m_row, f);
    }
    double number(const QString& field) const {
        const int f = m_ds.FindField(field);
        return f < 0 ? 0.0 : m_ds.ValueAt(m_row, f).toDouble();
    }
    double kb(int n) const { return number(Slot("kb", n)); }
    double kong(int n) const { return number(Slot("kong", n)); }
    // Index i holds kong(i + 1).
    std::array<double, 16> kongs() const {
        std::array<double, 16> k{};
        for (int i = 0; i < 16; ++i)
            k[i] = kong(i + 1);
        return k;
    }
    // Only the seven shown allowances, so S2 leaves out kb07 and kb09..kb16.
    double shownPay() const {
        double s = 0;
        for (int n : ShownKb)
            s += kb(n);
        return s;
    }

private:
    const DataSet& m_ds;
    int m_row;
};

// Employee register rows by code (the first row of a code wins).
QHash<QString, int> EmployeeRows(const DataSet& employees) {
    QHash<QString, int> first;
    const int f = employees.FindField(QStringLiteral("emp_cd"));
    if (f < 0)
        return first;
    // Walking backwards lets an earlier row overwrite a later one of the same code. E.g. a code at
    // rows 5 and 2 maps to 2.
    for (int r = employees.RecordCount() - 1; r >= 0; --r)
        first.insert(employees.TextAt(r, f), r);
    return first;
}

QString PayBase(const RowReader& row) {
    const double wolkb = row.number(QStringLiteral("wolkb"));
    // Monthly pay when it is positive, else the hourly figure.
    return FormatFloat(QStringLiteral("#,###"), wolkb > 0 ? wolkb : row.number(QStringLiteral("sikb")));
}

QString HeaderTitle(const DataSet& rows) {
    if (rows.RecordCount() == 0)
        return QStringLiteral("년월 분 임금대장");
    const RowReader first(rows, 0);
    return first.text(QStringLiteral("ye")) + QStringLiteral("년") + first.text(QStringLiteral("mon")) +
           QStringLiteral("월 분 임금대장");
}

// Walks the ledger rows: grows the data area when it is too small, writes each found employee's
// block through `block` (row, sequence number, reader, employee row), then removes the unused part
// of the data area so the totals block follows the last block. Returns the totals row.
int WriteBlocks(TQZWriteExcel& w, const DataSet& rows, const DataSet& employees,
                const WageLedgerForms::Layout& layout,
                const std::function<void(int, int, const RowReader&, int)>& block) {
    // Whole blocks that fit; a partial block is dropped. E.g. rows 10..29 with 4-row blocks hold
    // 5.
    const int capacity = (layout.lastRow - layout.firstRow + 1) / layout.blockRows;
    int lastRow = layout.lastRow;
    // A copy of the last block in front of the totals for every employee beyond the template's room.
    for (int extra = rows.RecordCount() - capacity; extra > 0; --extra) {
        // Copies the current last block and inserts it right after itself, moving lastRow one
        // block on each time. E.g. 7 rows with room for 5 make two copies, and lastRow goes from
        // 29 to 37.
        w.Write_CopyInsert(lastRow - layout.blockRows + 1, lastRow, lastRow + 1, lastRow + layout.blockRows);
        lastRow += layout.blockRows;
    }
    const QHash<QString, int> found = EmployeeRows(employees);
    int r = layout.firstRow;
    int seq = 0;
    for (int i = 0; i < rows.RecordCount(); ++i) {
        // seq and r advance for every ledger row, found or not. A row missing from the register
        // leaves its block as copied, and the numbering shows a gap.
        ++seq;
        const RowReader row(rows, i);
        const auto e = found.constFind(row.text(QStringLiteral("emp_cd")));
        if (e != found.constEnd()) {
            w.Write_Single(r, 1, QString::number(seq));
            block(r, seq, row, e.value());
        }
        r += layout.blockRows;
    }
    // Deletes the unused blocks across columns 1..26. E.g. 3 rows with room for 5 leave r at 22
    // and delete rows 22..29. When the rows fill the area, r is lastRow + 1 and nothing is
    // deleted.
    if (r <= lastRow)
        w.Row_Delete(r, lastRow, TQZWriteExcel::Calc_IntToStr(1), TQZWriteExcel::Calc_IntToStr(26));
    return r;
}

// Forms 2 and 3: the seven shown pay items from `firstKbCol`, S2 in column 13, kong01..kong07 on two lines
// (01..04 beside S2, 05..07 below), and their totals; where D2 and the net go differs per form.
struct ShortFormColumns {
    // Indexed by slot number 1..16; index 0 stays unused.
    std::array<double, 17> kbTotal{}, kongTotal{};
    double s2Total = 0, d2Total = 0;

    /// Writes one employee's items; returns {S2, D2}.
    std::pair<double, double> write(TQZWriteExcel& w, int r, int firstKbCol, const RowReader& row) {
        for (int c = 0; c < 7; ++c) {
            w.Write_Single(r, firstKbCol + c, Plain(row.kb(ShownKb[c])));
            kbTotal[ShownKb[c]] += row.kb(ShownKb[c]);
        }
        const double s2 = row.shownPay();
        const double d2 = ShownDeductions(row.kongs());
        w.Write_Single(r, 13, Plain(s2));
        for (int k = 1; k <= 7; ++k) {
            // kong01..04 go to columns 14..17 of row r; kong05..07 go to columns 14..16 of row r +
            // 1.
            w.Write_Single(k <= 4 ? r : r + 1, 13 + (k <= 4 ? k : k - 4), Plain(row.kong(k)));
            kongTotal[k] += row.kong(k);
        }
        s2Total += s2;
        d2Total += d2;
        return {s2, d2};
    }

    // Mirrors write's cells at the totals row t. Slot totals are grouped, and the S2 total is
    // plain.
    void writeTotals(TQZWriteExcel& w, int t, int firstKbCol) const {
        for (int c = 0; c < 7; ++c)
            w.Write_Single(t, firstKbCol + c, Grouped(kbTotal[ShownKb[c]]));
        w.Write_Single(t, 13, Plain(s2Total));
        for (int k = 1; k <= 7; ++k)
            w.Write_Single(k <= 4 ? t : t + 1, 13 + (k <= 4 ? k : k - 4), Grouped(kongTotal[k]));
    }
};

} // namespace

int WageLedgerForms::WriteForm1(TQZWriteExcel& w, const DataSet& rows, const DataSet& employees,
                                const DataSet& items, const LedgerFormHeader& header) {
    // The item names from row 0 of items fill rows 6..9, allowances in columns 9..12 and
    // deductions in 14..17. A cell stays empty when items has no rows or lacks the field.
    for (int line = 0; line < 4; ++line)
        for (int k = 0; k < 4; ++k) {
            const int kbField = items.FindField(Slot("kb", KbLayout[line][k]));
            const int kongField = items.FindField(Slot("kong", KongLayout[line][k]));
            const bool any = items.RecordCount() > 0;
            w.Write_Single(6 + line, 9 + k, any && kbField >= 0 ? items.TextAt(0, kbField) : QString());
            w.Write_Single(6 + line, 14 + k, any && kongField >= 0 ? items.TextAt(0, kongField) : QString());
        }
    w.Write_Single(3, 13, LedgerPayDayCell(header.year, header.month, header.dtPay));

    std::array<double, 17> kbTotal{}, kongTotal{};
    double sTotal = 0, dTotal = 0;
    const int t = WriteBlocks(w, rows, employees, Form1, [&](int r, int, const RowReader& row, int) {
        w.Write_Single(r, 2, row.text(QStringLiteral("emp_nm")));
        // Only the first four characters of the pay type are kept.
        w.Write_Single(r, 3, row.text(QStringLiteral("knro_type1")).left(4));
        w.Write_Single(r, 5, row.text(QStringLiteral("dt_ipsa")));
        w.Write_Single(r + 1, 5, row.text(QStringLiteral("tae_taejik_dt")));
        w.Write_Single(r + 2, 5, FormatFloat(QStringLiteral("#,###.##"), row.number(QStringLiteral("knmu_ilsu"))));
        w.Write_Single(r + 3, 5, row.text(QStringLiteral("jumin")));
        for (int line = 0; line < 3; ++line) {
            const QString odd = QStringLiteral("ki_time%1").arg(2 * line + 1);
            const QString even = QStringLiteral("ki_time%1").arg(2 * line + 2);
            w.Write_Single(r + line, 6, FormatFloat(QStringLiteral("#,###.00"), row.number(odd)));
            w.Write_Single(r + line, 7, FormatFloat(QStringLiteral("#,###.00"), row.number(even)));
        }
        w.Write_Single(r, 8, Plain(row.number(QStringLiteral("wolkb"))));
        w.Write_Single(r + 3, 8, Plain(row.number(QStringLiteral("sikb"))));
        // Form 1 sums all 16 slots, unlike forms 2 and 3, which use only the shown items.
        double s = 0, d = 0;
        for (int line = 0; line < 4; ++line)
            for (int k = 0; k < 4; ++k) {
                const int kb = KbLayout[line][k], kong = KongLayout[line][k];
                w.Write_Single(r + line, 9 + k, Plain(row.kb(kb)));
                w.Write_Single(r + line, 14 + k, Plain(row.kong(kong)));
                s += row.kb(kb);
                d += row.kong(kong);
                kbTotal[kb] += row.kb(kb);
                kongTotal[kong] += row.kong(kong);
            }
        // Pay total in column 13, between allowances and deductions; deductions in 18 and net in
        // 19.
        w.Write_Single(r, 13, Plain(s));
        w.Write_Single(r, 18, Plain(d));
        w.Write_Single(r, 19, Plain(s - d));
        sTotal += s;
        dTotal += d;
    });
    for (int line = 0; line < 4; ++line)
        for (int k = 0; k < 4; ++k) {
            w.Write_Single(t + line, 9 + k, Grouped(kbTotal[KbLayout[line][k]]));
            w.Write_Single(t + line, 14 + k, Grouped(kongTotal[KongLayout[line][k]]));
        }
    w.Write_Single(t, 13, Plain(sTotal));
    w.Write_Single(t, 18, Grouped(dTotal));
    w.Write_Single(t, 19, Grouped(sTotal - dTotal));
    // The title comes from the first row's ye and mon, or fixed text when there are no rows.
    w.Write_Single(1, 1, HeaderTitle(rows));
    w.Write_Single(3, 1, header.companyName);
    return t;
}

int WageLedgerForms::WriteForm2(TQZWriteExcel& w, const DataSet& rows, const DataSet& employees,
                                const LedgerFormHeader& header) {
    ShortFormColumns cols;
    const int t = WriteBlocks(w, rows, employees, Form2, [&](int r, int, const RowReader& row, int) {
        w.Write_Single(r, 2, row.text(QStringLiteral("emp_nm")));
        w.Write_Single(r + 1, 2, row.text(QStringLiteral("knro_type1")).left(4));
        w.Write_Single(r + 2, 2, PayBase(row));
        w.Write_Single(r, 3, row.text(QStringLiteral("dt_ipsa")));
        w.Write_Single(r + 1, 3, row.text(QStringLiteral("tae_taejik_dt")));
        w.Write_Single(r + 2, 3, FormatFloat(QStringLiteral("#,###.##"), row.number(QStringLiteral("knmu_ilsu"))));
        for (int line = 0; line < 3; ++line) {
            // Written as stored text, unformatted: ki_time1..3 in column 4 and ki_time4..6 in
            // column 5.
            w.Write_Single(r + line, 4, row.text(QStringLiteral("ki_time%1").arg(line + 1)));
            w.Write_Single(r + line, 5, row.text(QStringLiteral("ki_time%1").arg(line + 4)));
        }
        // The allowances take columns 6..12, just before S2 in column 13.
        const auto [s2, d2] = cols.write(w, r, 6, row);
        // Form 2 puts D2 and the net in column 17, on the block's second and third lines.
        w.Write_Single(r + 1, 17, Plain(d2));
        w.Write_Single(r + 2, 17, Plain(s2 - d2));
    });
    cols.writeTotals(w, t, 6);
    w.Write_Single(t + 1, 17, Grouped(cols.d2Total));
    w.Write_Single(t + 2, 17, Grouped(cols.s2Total - cols.d2Total));
    w.Write_Single(1, 1, HeaderTitle(rows));
    w.Write_Single(2, 1, header.companyName);
    return t;
}

int WageLedgerForms::WriteForm3(TQZWriteExcel& w, const DataSet& rows, const DataSet& employees,
                                const LedgerFormHeader& header) {
    ShortFormColumns cols;
    // jikcheck is read from the register, not from the ledger rows, at the register row index
    // WriteBlocks passes in.
    const int jikcheck = employees.FindField(QStringLiteral("jikcheck"));
    const int t = WriteBlocks(w, rows, employees, Form3, [&](int r, int, const RowReader& row, int emp) {
        w.Write_Single(r, 2, row.text(QStringLiteral("emp_nm")));
        w.Write_Single(r + 1, 2, row.text(QStringLiteral("dt_ipsa")));
        w.Write_Single(r, 3, jikcheck >= 0 ? employees.TextAt(emp, jikcheck) : QString());
        w.Write_Single(r + 1, 3, row.text(QStringLiteral("knro_type1")).left(4));
        w.Write_Single(r, 4, PayBase(row));
        // The allowances take columns 5..11 here.
        const auto [s2, d2] = cols.write(w, r, 5, row);
        w.Write_Single(r, 18, Plain(d2));
        w.Write_Single(r + 1, 18, Plain(s2 - d2));
    });
    cols.writeTotals(w, t, 5);
    // Form 3 puts the totals of D2 and the net in column 18 on rows t and t + 1, to match its
    // blocks.
    w.Write_Single(t, 18, Grouped(cols.d2Total));
    w.Write_Single(t + 1, 18, Grouped(cols.s2Total - cols.d2Total));
    w.Write_Single(1, 1, HeaderTitle(rows));
    w.Write_Single(2, 1, header.companyName);
    return t;
}

} // namespace nemosa
