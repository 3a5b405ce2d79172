/*
 * Writes the annual-leave ledger into a template whose sample row is 6. The year must be a number;
 * then row 6 is copied once per result row from row 8 on. Each result row's emp_cd is matched to a
 * row of employees to take its hiring date. Matched rows receive the name, dates, years,
 * entitlement, monthly figures and tong. Afterwards rows 6 and 7 are deleted, the title, company
 * and prior year are written, and the count of written rows is returned.
 */
#include "documents/payreports/LeaveLedgerForm.h"

#include "common/Errors.h"
#include "data/DataSet.h"
#include "documents/TQZWriteExcel.h"
#include "documents/payreports/PayReportRules.h"

#include <QHash>

namespace nemosa {

namespace {

constexpr int TemplateRow = 6;
constexpr int FirstCopyRow = 8;

} // namespace

int LeaveLedgerForm::Write(TQZWriteExcel& w, const DataSet& result, const DataSet& employees, const QString& year,
                           const QString& companyName) {
    bool ok = false;
    // " 2024 " is accepted after trimming; "abc" throws InputError before anything is written.
    const int y = year.trimmed().toInt(&ok);
    if (!ok)
        throw InputError(QStringLiteral("'%1'은(는) 올바른 년도가 아닙니다.").arg(year));

    const int count = result.RecordCount();
    // Every result row gets a copy, including rows whose employee is not found later, which stay
    // blank.
    for (int i = 0; i < count; ++i)
        w.Write_CopyInsert(TemplateRow, TemplateRow, FirstCopyRow + i, FirstCopyRow + i);

    QHash<QString, int> found;
    const int empCode = employees.FindField(QStringLiteral("emp_cd"));
    const int empIpsa = employees.FindField(QStringLiteral("dt_ipsa"));
    // Walking backwards means that for a code listed twice the first row's index is the one left.
    for (int r = employees.RecordCount() - 1; empCode >= 0 && r >= 0; --r)
        found.insert(employees.TextAt(r, empCode), r);

    // A missing field reads as empty text here and as 0 in number.
    auto text = [&result](int row, const QString& field) {
        const int f = result.FindField(field);
        return f < 0 ? QString() : result.TextAt(row, f);
    };
    auto number = [&result](int row, const QString& field) {
        const int f = result.FindField(field);
        return f < 0 ? 0.0 : result.ValueAt(row, f).toDouble();
    };
    int written = 0;
    for (int i = 0; i < count; ++i) {
        const int r = FirstCopyRow + i;
        const auto e = found.constFind(text(i, QStringLiteral("emp_cd")));
        if (e == found.constEnd())
            continue;
        const double years = number(i, QStringLiteral("ye"));
        // The entitlement is computed from the "ye" years, even when they are negative.
        const LeaveEntitlement leave = AnnualLeaveEntitlement(years);
        w.Write_Single(r, 1, QString::number(i + 1));
        w.Write_Single(r, 2, text(i, QStringLiteral("emp_nm")));
        w.Write_Single(r, 3, empIpsa >= 0 ? employees.TextAt(e.value(), empIpsa) : QString());
        w.Write_Single(r, 4, text(i, QStringLiteral("gisan")).left(10));
        // Negative years are written as 0.
        w.Write_Single(r, 5, WholeOrEmpty(years > 0 ? years : 0));
        w.Write_Single(r, 6, WholeOrEmpty(leave.base));
        w.Write_Single(r, 7, WholeOrEmpty(leave.added));
        w.Write_Single(r, 8, WholeOrEmpty(leave.total));
        // Months go to columns 9..20 from fields A01..A12; for example m = 3 reads "A03" into
        // column 11.
        for (int m = 1; m <= 12; ++m)
            w.Write_Single(r, 8 + m, WholeOrEmpty(number(i, QStringLiteral("A%1").arg(m, 2, 10, QLatin1Char('0')))));
        w.Write_Single(r, 23, WholeOrEmpty(number(i, QStringLiteral("tong"))));
        ++written;
    }
    // Deleted only after all copies are written, since every copy was taken from row 6.
    w.Row_Delete(TemplateRow, TemplateRow + 1, QStringLiteral("A"), QStringLiteral("Z"));
    w.Write_Single(2, 1, companyName);
    w.Write_Single(1, 1, year + QStringLiteral("년도 유급휴가 사용대장"));
    // The year before the ledger year, for example "2024" writes "2023".
    w.Write_Single(3, 6, QString::number(y - 1));
    // Counts only result rows whose employee was found.
    return written;
}

} // namespace nemosa
