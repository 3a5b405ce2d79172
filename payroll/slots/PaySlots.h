#pragma once

#include "payroll/engine/PayEngine.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantMap>

namespace nemosa {
class DataSet;
}

namespace nemosa::pay {

/// Which pay rows: company, year "yyyy", month "mm" and kind ("급여", "상여", "기타").
struct PayMonthKey {
    QString comp, ye, mon, div;
    QString month() const { return ye + u'-' + mon; }
};

/// A row of a dataset as a column map (lower-case names as stored).
QVariantMap RowOf(const DataSet& ds, int row);
/// The current row of a dataset as a column map (empty when there is none).
QVariantMap CurrentRowOf(const DataSet& ds);

/// The select of the employed employees of a company, in code order.
QString EmployedEmployeesSql(const QString& comp);

/// What one month's generation reads, each once: employees, wage structures, pay items, the company,
/// the month's attendance sums and absences.
struct PayMonthData {
    QList<QVariantMap> employees;
    QHash<QString, QVariantMap> structures; ///< by emp_cd
    QHash<QString, QVariantMap> views;      ///< by emp_cd
    QSet<QString> absent;                   ///< emp_cd with a "결근" day
    QVariantMap payitem;
    QVariantMap comp;

    /// The generation input of one employee (the stored row given by the caller).
    PayInput inputFor(const QVariantMap& emp, const PayMonthKey& key, InsuranceMode mode,
                      const QVariantMap& storedRow) const;
};

/// Opens slots 12, 34, 42, 30, 40 and 46 for the company and month through the table wrapper and
/// reads them. Throws InputError when the employees or structures cannot be read.
PayMonthData LoadPayMonth(const PayMonthKey& key);

/// The select of the stored pay rows of one employee (the window's slot 78).
QString PayRowSql(const PayMonthKey& key, const QString& empCd);

} // namespace nemosa::pay
