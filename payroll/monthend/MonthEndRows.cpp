/*
 * Runs the month-end reads against the session's pooled connection and turns result rows into maps
 * keyed by lowercase column name. The public functions build on the local Rows helper: they fetch
 * the company row, the month's 급여 pay rows with each employee's print mark, the minimum-wage
 * findings for employed staff and the monthly pay totals across a thirteen-month window. Str and
 * Num read those maps by name. A failed query throws InputError, so a caller sees either complete
 * rows or an exception.
 */
#include "payroll/monthend/MonthEndRows.h"

#include "common/Errors.h"
#include "common/Session.h"
#include "data/ConnectionPool.h"
#include "data/TMidServerService.h"
#include "documents/payreports/PayReportRules.h"
#include "employees/register/EmpRules.h"
#include "payroll/statutory/store/StatutoryStore.h"
#include "payroll/statutory/Statutory.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace nemosa::monthend {

namespace {

// Binds the values in list order, one per "?" placeholder, so the list must match the placeholders
// in count and order.
QList<QVariantMap> Rows(const QString& sql, const QVariantList& values) {
    const ConnectionPool::Handle h =
        ConnectionPool::Acquire(TMidServerService::ResolveConnectionText(Session().StoredConnText));
    QSqlQuery q(h.db);
    // Forward-only suits the single pass below, which reads each row once.
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    QList<QVariantMap> rows;
    // Prefers the database's own message and uses Qt's generic text only when the database gave
    // none.
    if (!q.exec())
        throw InputError(q.lastError().databaseText().isEmpty() ? q.lastError().text() : q.lastError().databaseText());
    while (q.next()) {
        const QSqlRecord r = q.record();
        QVariantMap row;
        for (int i = 0; i < r.count(); ++i)
            row.insert(r.fieldName(i).toLower(), r.value(i));
        rows << row;
    }
    return rows;
}

// A missing column yields an empty string here and 0 in Num, not an error.
QString Str(const QVariantMap& row, const char* name) { return row.value(QString::fromLatin1(name)).toString().trimmed(); }
double Num(const QVariantMap& row, const char* name) { return row.value(QString::fromLatin1(name)).toDouble(); }

} // namespace

QVariantMap CompanyRow(const QString& company) {
    const QList<QVariantMap> rows = Rows(QStringLiteral("select * from hx_comp where comp_cd = ?"), {company});
    // Only the first matching row is used.
    return rows.isEmpty() ? QVariantMap() : rows.first();
}

QList<QVariantMap> MonthPayRows(const QString& company, const QString& ye, const QString& mon) {
    // The left join keeps pay rows that have no matching employee; their isprint is then null.
    return Rows(QStringLiteral("select hx_pay.*, hx_emp.isprint from hx_pay left join hx_emp on "
                               "hx_emp.comp_cd = hx_pay.comp_cd and hx_emp.emp_cd = hx_pay.emp_cd where "
                               "hx_pay.comp_cd = ? and hx_pay.ye = ? and hx_pay.mon = ? and hx_pay.div = ? "
                               "order by hx_pay.emp_cd"),
                {company, ye, mon, QStringLiteral("급여")});
}

QList<MinimumWageFinding> MinimumWageFindings(const QString& company, const QString& month) {
    const double minimum = statutory::FigureInForce(statutory::figure::MinimumWage, month).toDouble();
    QList<MinimumWageFinding> found;
    // A figure that reads as zero or below means no employee is checked and the list stays empty.
    if (minimum <= 0)
        return found;
    // The inner join skips employed employees who have no hx_emppay row.
    const QList<QVariantMap> rows =
        Rows(QStringLiteral("select hx_emp.emp_cd, hx_emp.emp_nm, hx_emp.knro_type1, hx_emp.knro_type3, "
                            "hx_emp.payment, hx_emppay.sikb1, hx_emppay.kb01, hx_emppay.tot_time from hx_emp join "
                            "hx_emppay on hx_emppay.comp_cd = hx_emp.comp_cd and hx_emppay.emp_cd = hx_emp.emp_cd "
                            "where hx_emp.comp_cd = ? and hx_emp.div_tae = ? order by hx_emp.emp_cd"),
             {company, QStringLiteral("재직")});
    for (const QVariantMap& r : rows) {
        const double hourly = emp::ComputedHourlyWage(Str(r, "knro_type1"), Str(r, "knro_type3"), Num(r, "payment"),
                                                      Num(r, "sikb1"), Num(r, "tot_time"));
        if (emp::MinimumWageWarning(Str(r, "emp_nm"), hourly, Num(r, "kb01"), minimum))
            found << MinimumWageFinding{Str(r, "emp_cd"), Str(r, "emp_nm"), hourly, minimum};
    }
    return found;
}

QString PrintExclusions(const QList<QVariantMap>& payRows) {
    // The two lists run in parallel: the code and the print mark at the same position belong to
    // the same pay row.
    QStringList codes, marks;
    for (const QVariantMap& r : payRows) {
        codes << Str(r, "emp_cd");
        marks << r.value(QStringLiteral("isprint")).toString();
    }
    return ExclusionList(codes, marks);
}

QList<MonthFigures> StoredPayMonths(const QString& company, const QString& month) {
    const QDate last = QDate::fromString(month + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
    if (!last.isValid())
        return {};
    // Thirteen months inclusive. For "2024-04", from is "202304" and to is "202404".
    const QString from = last.addMonths(-12).toString(QStringLiteral("yyyyMM"));
    const QString to = last.toString(QStringLiteral("yyyyMM"));
    // ye || mon is not portable; the twelve months are filtered here.
    const QList<QVariantMap> rows =
        Rows(QStringLiteral("select ye, mon, sum(kbhap) as kbhap, sum(konghap) as konghap, sum(silpay) as silpay, "
                            "count(*) as headcount from hx_pay where comp_cd = ? and div = ? and ye >= ? and ye <= ? "
                            "group by ye, mon"),
             {company, QStringLiteral("급여"), from.left(4), to.left(4)});
    QList<MonthFigures> months;
    for (const QVariantMap& r : rows) {
        const QString key = Str(r, "ye") + Str(r, "mon");
        // Six-digit yyyyMM keys compare as strings in date order.
        if (key < from || key > to)
            continue;
        months << MonthFigures{Str(r, "ye") + u'-' + Str(r, "mon"), Num(r, "kbhap"), Num(r, "konghap"),
                               Num(r, "silpay"), int(Num(r, "headcount"))};
    }
    return months;
}

} // namespace nemosa::monthend
