/*
 * Builds the SQL texts the pay reports load and works on the loaded rows. CheckLedgerRows feeds
 * each row's slots and stored totals to PayRowMismatch. NotMarkedForPrint pairs codes with print
 * marks for ExclusionList, and MarkAllForPrint rewrites the print mark. Each value goes through
 * SqlQuote before it is put into a query. Fields are found by name, and a field the rows lack
 * reads as 0 or empty.
 */
#include "documents/payreports/PayLedgerRows.h"

#include "data/DataSet.h"
#include "data/SqlText.h"
#include "documents/payreports/PayReportRules.h"

namespace nemosa {

namespace {

const QString kPrintMark = QStringLiteral("IsPrint");

// E.g. ("kb", 3) gives "kb03".
QString Slot(const char* prefix, int n) { return QLatin1String(prefix) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// A missing field reads 0, so a row set without some slot still gets checked against its totals.
double NumberAt(const DataSet& ds, int row, const QString& field) {
    const int f = ds.FindField(field);
    return f < 0 ? 0.0 : ds.ValueAt(row, f).toDouble();
}

QString TextAt(const DataSet& ds, int row, const QString& field) {
    const int f = ds.FindField(field);
    return f < 0 ? QString() : ds.TextAt(row, f);
}

} // namespace

QString LedgerRowsSql(const QString& comp, const QString& year, const QString& month, const QString& kind,
                      const QString& payType) {
    QString sql = QStringLiteral(
                      " select hx_pay.*  , hx_emp.IsPrint , hx_emp.jikkb , hx_emp.jumin,  hx_emp.issex ,  hx_emp.dt_ipsa ,"
                      "  hx_emp.knro_type1 ,hx_emp.tae_taejik_dt from    hx_pay , hx_emp where (hx_pay.comp_cd = "
                      "hx_emp.comp_cd) and  (hx_pay.emp_cd = hx_emp.emp_cd)  and  hx_pay.comp_cd = ") +
                  SqlQuote(comp) + QStringLiteral(" and hx_pay.ye = ") + SqlQuote(year) +
                  QStringLiteral(" and hx_pay.mon = ") + SqlQuote(month);
    // Only these two pay types add the filter; any other text, empty included, takes every
    // employee.
    if (payType == QStringLiteral("월급제") || payType == QStringLiteral("시급제"))
        sql += QStringLiteral(" and hx_emp.knro_type1 = ") + SqlQuote(payType);
    // A stable order: the pay rows' key.
    return sql + QStringLiteral(" and hx_pay.div = ") + SqlQuote(kind) + QStringLiteral(" order by hx_pay.emp_cd");
}

QString PayRowsSql(const QString& comp, const QString& year, const QString& month, const QString& kind) {
    return QStringLiteral("select * from hx_pay   where comp_cd = ") + SqlQuote(comp) + QStringLiteral(" and ye = ") +
           SqlQuote(year) + QStringLiteral(" and mon = ") + SqlQuote(month) + QStringLiteral(" and div = ") +
           SqlQuote(kind) + QStringLiteral(" order by emp_cd");
}

// The table name goes in unquoted; only comp is quoted.
QString CompanyRowsSql(const QString& table, const QString& comp) {
    return QStringLiteral("select * from ") + table + QStringLiteral("   where comp_cd = ") + SqlQuote(comp);
}

QStringList CheckLedgerRows(const DataSet& rows) {
    QStringList messages;
    for (int r = 0; r < rows.RecordCount(); ++r) {
        PayRowFigures f;
        f.name = TextAt(rows, r, QStringLiteral("emp_nm"));
        // Slot n goes to index n - 1 of the 0-based arrays.
        for (int n = 1; n <= 16; ++n) {
            f.kb[n - 1] = NumberAt(rows, r, Slot("kb", n));
            f.kong[n - 1] = NumberAt(rows, r, Slot("kong", n));
        }
        f.kbhap = NumberAt(rows, r, QStringLiteral("kbhap"));
        f.konghap = NumberAt(rows, r, QStringLiteral("konghap"));
        // At most one message per row, in row order.
        const QString m = PayRowMismatch(f);
        if (!m.isEmpty())
            messages << m;
    }
    return messages;
}

QString NotMarkedForPrint(const DataSet& rows) {
    QStringList codes, marks;
    // Both lists are filled in the same loop, so index i of each belongs to the same row.
    for (int r = 0; r < rows.RecordCount(); ++r) {
        codes << TextAt(rows, r, QStringLiteral("emp_cd"));
        marks << TextAt(rows, r, kPrintMark);
    }
    return ExclusionList(codes, marks);
}

void MarkAllForPrint(DataSet& rows, bool marked) {
    // Without a print-mark field nothing changes, and the cursor stays where it was.
    if (rows.FindField(kPrintMark) < 0)
        return;
    const QString mark = marked ? QStringLiteral("Yes") : QStringLiteral("no");
    for (int r = 0; r < rows.RecordCount(); ++r) {
        // Each row goes through the DataSet's own move, edit and post cycle rather than a direct
        // cell write.
        rows.MoveTo(r);
        rows.Edit();
        rows.SetValue(kPrintMark, mark);
        rows.Post();
    }
    // Leaves the cursor on the first row.
    rows.First();
}

} // namespace nemosa
