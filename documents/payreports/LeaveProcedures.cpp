/*
 * Implements the two annual-leave procedures. It reads the company's ordinary wages, its employee
 * register and its leave days in the requested months from the database, hands them to
 * BuildLeaveLedger, and loads the ledger rows it returns into the result DataSet. The two
 * registered procedures differ only in the perEmployee flag they pass to RunLeaveProcedure. Every
 * query goes through Run, so any database failure surfaces as InputError and no failed query is
 * ever read.
 */
#include "documents/payreports/LeaveProcedures.h"

#include "common/Errors.h"
#include "data/DataSet.h"
#include "data/StoredProcedures.h"
#include "documents/payreports/AnnualLeaveLedger.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace nemosa {

namespace {

// Binds the values in order to the positional "?" placeholders. The query is forward-only because
// each result is read once with next(). A failed prepare or exec throws InputError carrying the
// driver's text.
QSqlQuery Run(const QSqlDatabase& db, const QString& sql, const QVariantList& values) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw InputError(q.lastError().text());
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw InputError(q.lastError().text());
    return q;
}

// Two digits with a leading zero, e.g. 9 gives "09" and 12 gives "12".
QString Slot(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Monthly ordinary wage of each employee from the wage structure: base pay, weekly-holiday pay and
// the allowances of slots 9..16 the company counts into the ordinary wage.
QHash<QString, double> OrdinaryWages(const QSqlDatabase& db, const QString& comp) {
    // The column list iskb09..iskb16, one flag per optional allowance slot.
    QStringList flags;
    for (int n = 9; n <= 16; ++n)
        flags << QStringLiteral("iskb") + Slot(n);
    QSqlQuery items = Run(db, QStringLiteral("select %1 from hx_payitem where comp_cd = ?").arg(flags.join(u',')), {comp});
    // Slots 1 and 8 always count. Slots 9..16 are added only when the first hx_payitem row's flag
    // reads "YES" after trimming and upper-casing, so " yes" counts too; with no such row only
    // kb01 and kb08 count. E.g. flags YES for 10 and 12 give kb01, kb08, kb10, kb12.
    QList<int> counted{1, 8};
    if (items.next())
        for (int n = 9; n <= 16; ++n)
            if (items.value(n - 9).toString().trimmed().toUpper() == QLatin1String("YES"))
                counted << n;
    QStringList columns;
    for (int n : counted)
        columns << QStringLiteral("kb") + Slot(n);
    QHash<QString, double> wages;
    QSqlQuery pay = Run(db, QStringLiteral("select emp_cd, %1 from hx_emppay where comp_cd = ?").arg(columns.join(u',')), {comp});
    while (pay.next()) {
        double tong = 0;
        for (int i = 0; i < counted.size(); ++i)
            tong += pay.value(i + 1).toDouble();
        // If emp_cd appears twice, the later row replaces the earlier one.
        wages.insert(pay.value(0).toString(), tong);
    }
    return wages;
}

} // namespace

void RunLeaveProcedure(const ProcedureCall& call, bool perEmployee, DataSet& result) {
    const QString comp = call.param(QStringLiteral("@fcomp"));
    const QString from = call.param(QStringLiteral("@fdt")).trimmed();
    const QString to = call.param(QStringLiteral("@sdt")).trimmed();

    // wages.value(code) below yields 0 for an employee with no hx_emppay row.
    const QHash<QString, double> wages = OrdinaryWages(call.db, comp);
    QList<LeaveEmployee> employees;
    QSqlQuery emp = Run(call.db,
                        QStringLiteral("select emp_cd, emp_nm, dt_ipsa, tae_taejik_dt from hx_emp where comp_cd = ? "
                                       "order by emp_cd"),
                        {comp});
    while (emp.next()) {
        const QString code = emp.value(0).toString();
        employees.append({code, emp.value(1).toString(), emp.value(2).toString(), emp.value(3).toString(),
                          wages.value(code)});
    }
    QList<LeaveDay> days;
    // The range spans whole months: the first seven characters ("yyyy-mm") of each bound get "-01"
    // or "-31" appended. E.g. "yyyy-03" to "yyyy-05" becomes "yyyy-03-01" through "yyyy-05-31",
    // compared with dt as given.
    QSqlQuery leave = Run(call.db,
                          QStringLiteral("select emp_cd, dt from hx_kntae where comp_cd = ? and div_knro = ? "
                                         "and dt >= ? and dt <= ?"),
                          {comp, QStringLiteral("년차휴가"), from.left(7) + QStringLiteral("-01"),
                           to.left(7) + QStringLiteral("-31")});
    while (leave.next())
        days.append({leave.value(0).toString(), leave.value(1).toString()});

    // Field order must match the value order built below: six fixed fields, then A01..A12.
    QList<FieldDef> fields{{QStringLiteral("emp_cd"), FieldType::Text, 20},
                           {QStringLiteral("emp_nm"), FieldType::Text, 50},
                           {QStringLiteral("dt_ipsa"), FieldType::Text, 20},
                           {QStringLiteral("gisan"), FieldType::Text, 20},
                           {QStringLiteral("ye"), FieldType::Number},
                           {QStringLiteral("tong"), FieldType::Number}};
    for (int m = 1; m <= 12; ++m)
        fields.append({QStringLiteral("A") + Slot(m), FieldType::Number});
    result.SetFields(fields);
    result.Open();
    for (const LeaveLedgerRow& row : BuildLeaveLedger(from, to, perEmployee, employees, days)) {
        // The years value goes in as a double to suit the Number field "ye".
        QVariantList values{row.code, row.name, row.dtIpsa, row.gisan, double(row.years), row.tong};
        // The taken values follow the six fixed values, so they fill A01, A02, … in order.
        for (double t : row.taken)
            values.append(t);
        result.AppendRecord(values);
    }
    // Leaves the cursor on the first record for the caller.
    result.First();
}

// Each lambda only fixes the mode: the common reference date (false) or each employee's own
// (true).
void InstallLeaveProcedures() {
    StoredProcedures::Register(LeaveProcedureCommon, [](const ProcedureCall& call, DataSet& result) {
        RunLeaveProcedure(call, false, result);
    });
    StoredProcedures::Register(LeaveProcedurePerEmployee, [](const ProcedureCall& call, DataSet& result) {
        RunLeaveProcedure(call, true, result);
    });
}

} // namespace nemosa
