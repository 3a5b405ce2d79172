/*
 * Builds the cell-map rows delivered with the templates once, on first use, and hands them out in
 * four forms: as entries, as QVariantMaps keyed by the cm_excel column names, as an in-memory row
 * source, or filtered to one document code. For each contract in kContracts, Build lays down six
 * fields at fixed cells, the pay amount and pay day at that contract's own cells, and six
 * signature fields placed relative to its date line. It then adds the roster and the pay-structure
 * sheet. Every row is marked in use ("Y"), and only the contract pay amount has data type "F".
 */
#include "documents/CellMapSeed.h"

namespace nemosa {

namespace {

/// Where the fields of one contract template sit. The parties, period, place and duties lines are
/// the same on every contract; the pay line and the signature block move with the articles.
struct ContractLayout {
    const char* code;
    int paymentRow, paymentCol;
    int payDayRow, payDayCol;
    int signRow; // the date line; the signature fields follow it
};

// Worked example for the first entry: the pay amount goes to row 29 column 11 and the pay day to
// row 31 column 8. With signRow 39, the signature block fills rows 41, 42, 43, 45, 46 and 47 of
// column 8, leaving row 44 unused.
constexpr ContractLayout kContracts[] = {
    {"근로계약서_상용", 29, 11, 31, 8, 39},
    {"근로계약서_연봉", 29, 11, 31, 8, 39},
    {"근로계약서_수습", 16, 18, 17, 7, 28},
    {"근로계약서_시용", 16, 18, 17, 7, 28},
    {"근로계약서_촉탁", 23, 17, 24, 8, 33},
    {"근로계약서_연소자", 19, 12, 20, 8, 31},
    {"근로계약서_단시간", 28, 15, 30, 8, 38},
    {"근로계약서_경비", 20, 8, 21, 8, 31},
    {"근로계약서_교대", 31, 11, 32, 8, 40},
};

QList<CellMapEntry> Build() {
    QList<CellMapEntry> out;
    // Each call appends one entry with isuse fixed to "Y", so Build has no way to add a row that
    // is switched off.
    auto add = [&](const QString& code, const char* type, const char* eng, int row, int col) {
        out.append({code, QStringLiteral("Y"), QString::fromLatin1(type), QString::fromLatin1(eng), row, col});
    };
    for (const ContractLayout& c : kContracts) {
        // The code is non-ASCII text, so it is read as UTF-8; the type and field names passed to
        // add are plain ASCII, so Latin-1 is enough for them.
        const QString code = QString::fromUtf8(c.code);
        add(code, "S", "comp_nm", 3, 1);
        add(code, "S", "emp_nm", 3, 13);
        add(code, "S", "fdt_kye", 6, 6);
        add(code, "S", "sdt_kye", 6, 12);
        add(code, "S", "knmu_jangso", 7, 6);
        add(code, "S", "upmu_desc", 8, 6);
        add(code, "F", "payment", c.paymentRow, c.paymentCol);
        add(code, "S", "dt_pay", c.payDayRow, c.payDayCol);
        // comp_nm and emp_nm are each written twice per contract: once in the header lines and
        // again in the signature block.
        add(code, "S", "comp_nm", c.signRow + 2, 8);
        add(code, "S", "compaddr", c.signRow + 3, 8);
        add(code, "S", "dae", c.signRow + 4, 8);
        add(code, "S", "addr", c.signRow + 6, 8);
        add(code, "S", "tel", c.signRow + 7, 8);
        add(code, "S", "emp_nm", c.signRow + 8, 8);
    }
    // The roster's 23 fields and the pay sheet's 2 fields sit at fixed cells that do not depend on
    // any layout table.
    const QString roster = QStringLiteral("근로자명부");
    add(roster, "S", "emp_nm", 3, 3);
    add(roster, "S", "jumin", 3, 8);
    add(roster, "S", "addr", 4, 3);
    add(roster, "S", "buyang", 5, 3);
    add(roster, "S", "upmu_desc", 5, 8);
    add(roster, "S", "tel", 6, 3);
    add(roster, "S", "knmu_jangso", 6, 8);
    add(roster, "S", "jikkb", 7, 3);
    add(roster, "S", "emp_cd", 7, 8);
    add(roster, "S", "his_ja", 9, 3);
    add(roster, "S", "his_hak", 10, 3);
    add(roster, "S", "his_kyung", 11, 3);
    add(roster, "S", "his_mil", 12, 3);
    add(roster, "S", "dt_ipsa", 14, 3);
    add(roster, "S", "knro_type", 14, 8);
    add(roster, "S", "knro_type1", 15, 3);
    add(roster, "S", "knro_type2", 15, 8);
    add(roster, "S", "dt_knkye", 17, 5);
    add(roster, "S", "tae_hae_dt", 19, 3);
    add(roster, "S", "tae_taejik_dt", 19, 8);
    add(roster, "S", "tae_sayu", 20, 3);
    add(roster, "S", "tae_kum", 21, 3);
    add(roster, "S", "spec_etc", 22, 3);
    const QString pay = QStringLiteral("개인급여체계1");
    add(pay, "S", "comp_nm", 49, 5);
    add(pay, "S", "dae", 49, 16);
    return out;
}

} // namespace

const QList<CellMapEntry>& CellMapSeed() {
    // A function-local static is initialised once, on the first call, and C++ makes that
    // initialisation thread-safe. Every later call returns the same list.
    static const QList<CellMapEntry> rows = Build();
    return rows;
}

// Row and col go in as int QVariants; the other four values go in as text.
QList<QVariantMap> CellMapSeedRows() {
    QList<QVariantMap> out;
    for (const CellMapEntry& e : CellMapSeed())
        out.append({{QStringLiteral("excel_cd"), e.excel_cd},
                    {QStringLiteral("isuse"), e.isuse},
                    {QStringLiteral("datatype"), e.datatype},
                    {QStringLiteral("eng"), e.eng},
                    {QStringLiteral("row"), e.row},
                    {QStringLiteral("col"), e.col}});
    return out;
}

MemoryRowSource CellMapSource(const QList<CellMapEntry>& entries) {
    // Column order must match the value order passed to appendRow below, because rows are plain
    // positional lists.
    MemoryRowSource src({{QStringLiteral("excel_cd"), FieldKind::Text},
                         {QStringLiteral("isuse"), FieldKind::Text},
                         {QStringLiteral("datatype"), FieldKind::Text},
                         {QStringLiteral("eng"), FieldKind::Text},
                         {QStringLiteral("row"), FieldKind::Integer},
                         {QStringLiteral("col"), FieldKind::Integer}});
    for (const CellMapEntry& e : entries)
        src.appendRow({e.excel_cd, e.isuse, e.datatype, e.eng, e.row, e.col});
    return src;
}

// A linear, exact and case-sensitive match on excel_cd; an unknown code gives an empty list.
QList<CellMapEntry> CellMapSeedFor(const QString& code) {
    QList<CellMapEntry> out;
    for (const CellMapEntry& e : CellMapSeed())
        if (e.excel_cd == code)
            out.append(e);
    return out;
}

} // namespace nemosa
