#pragma once

#include "employees/WageWork.h"

#include <QString>
#include <QVariant>

// The columns one wage-structure run reads, looked up once per run instead of by name at every use.
namespace nemosa::wage {

/// Every column the generators read, of hx_emp, hx_comp, hx_payitem and hx_emppay.
enum class WageColumn : int {
    // hx_emp
    KnroType,
    KnroType1,
    KnroType3,
    Payment,
    Is42,
    MonHyuIlsu,
    KnroYa,
    Ishyu,
    KnroSpec,
    HalRate1,
    ScheduleBegin = HalRate1 + 5, ///< begin, end, break of each Schedule row in turn
    // hx_comp
    Is40 = ScheduleBegin + 3 * 8,
    Is41,
    Is44,
    Is411,
    // hx_payitem
    IsKb09,
    // hx_emppay
    MonTime2 = IsKb09 + 8,
    TotTime,
    Kb05,
    Kb09,
    Monkb = Kb09 + 8,
    Count
};

inline WageColumn operator+(WageColumn c, int n) {
    return WageColumn(int(c) + n);
}

/// The values of the columns of one run. A column is found by its lower-case name; a row whose names
/// are not all lower case is read as FoldColumnNames would fold it (the lower-case name wins, else
/// the first in the row's order). The rows of `in` must outlive this object.
class WageInputs {
public:
    explicit WageInputs(const WageRowsIn& in);

    /// The column's value; an invalid QVariant for a missing column.
    const QVariant& value(WageColumn c) const { return *m_values[int(c)]; }
    /// The column as ColumnText reads it.
    QString text(WageColumn c) const;
    /// The column as ColumnNumber reads it (throws InputError naming `caption`).
    double number(WageColumn c, const QString& caption) const;

    /// hx_emppay has a column name with an upper-case letter (its result row is folded first).
    bool emppayHasUpperNames() const { return m_emppayUpper; }

private:
    const QVariant* m_values[int(WageColumn::Count)];
    bool m_emppayUpper = false;
};

} // namespace nemosa::wage
