/*
 * Reads everything one month's pay generation needs in a single pass. LoadPayMonth opens six
 * dataset slots through the global table wrapper and copies each row into a column map keyed by
 * lower-cased names. It indexes wage structures and attendance views by emp_cd and collects
 * absences as a set. PayMonthData::inputFor then assembles one employee's PayInput from those maps
 * without further reads. The employee and structure selects name only columns the schema declares,
 * and that list is computed once and cached. Every value put into SQL text goes through SqlQuote.
 */
#include "payroll/slots/PaySlots.h"

#include "common/Errors.h"
#include "data/DataSet.h"
#include "data/DataSetSlots.h"
#include "data/SqlText.h"
#include "data/TQZTable.h"
#include "data/schema/Schema.h"
#include "payroll/engine/PayRowAccess.h"
#include "data/SlotNumbers.h"
#include "data/StandardQueries.h"

namespace nemosa::pay {

// Keys are lower-cased, so lookups such as "emp_cd" work whatever case the driver reports field
// names in.
QVariantMap RowOf(const DataSet& ds, int row) {
    QVariantMap map;
    const auto& fields = ds.Fields();
    for (int f = 0; f < fields.size(); ++f)
        map.insert(fields[f].name.toLower(), ds.ValueAt(row, f));
    return map;
}

// Reads the dataset's current record by field name. It returns an empty map for an inactive or
// empty dataset, or one with no current record, instead of failing.
QVariantMap CurrentRowOf(const DataSet& ds) {
    if (!ds.Active() || ds.IsEmpty() || ds.RecNo() < 0)
        return {};
    QVariantMap map;
    for (const FieldDef& f : ds.Fields())
        map.insert(f.name.toLower(), ds.Value(f.name));
    return map;
}

namespace {

// The declared columns of a table among the wanted ones (columns a later migration adds are read
// only once the program declares them).
QString DeclaredColumns(const QString& table, const QStringList& wanted) {
    // When the table is unknown to the schema, every wanted column is kept. Otherwise columns the
    // schema lacks are dropped, and the order of `wanted` is preserved.
    const schema::TableDef* def = schema::FindTable(table);
    QStringList present;
    for (const QString& c : wanted)
        if (!def || def->column(c))
            present << c;
    return present.join(QStringLiteral(", "));
}

// What the pay calculation reads of an employee and of a wage structure: a month of thousands of
// employees does not carry their whole records through the data road.
QString EmployeeColumns() {
    // Static: built on the first call only, so schema declarations made later in the run are not
    // picked up.
    static const QString columns = DeclaredColumns(
        QStringLiteral("hx_emp"),
        {QStringLiteral("comp_cd"), QStringLiteral("emp_cd"), QStringLiteral("emp_nm"), QStringLiteral("knro_type1"),
         QStringLiteral("knro_type3"), QStringLiteral("payment"), QStringLiteral("dt_ipsa"),
         QStringLiteral("tae_taejik_dt"), QStringLiteral("isja"), QStringLiteral("isseng"), QStringLiteral("div_tae"),
         QStringLiteral("tax_auto"), QStringLiteral("tax_family"), QStringLiteral("tax_child"),
         QStringLiteral("tax_percent")});
    return columns;
}

// The list holds three base columns plus sixteen kb and sixteen kong columns named through Slot.
// Only the first call's list reaches the static below.
QString StructureColumns() {
    QStringList wanted{QStringLiteral("comp_cd"), QStringLiteral("emp_cd"), QStringLiteral("sikb1")};
    for (int i = 1; i <= 16; ++i)
        wanted << Slot(QStringLiteral("kb"), i) << Slot(QStringLiteral("kong"), i);
    static const QString columns = DeclaredColumns(QStringLiteral("hx_emppay"), wanted);
    return columns;
}

} // namespace

// Only employees whose div_tae is "재직" are selected, in emp_cd order, so generation follows code
// order.
QString EmployedEmployeesSql(const QString& comp) {
    return QStringLiteral("select ") + EmployeeColumns() + QStringLiteral(" from hx_emp where comp_cd = ") + SqlQuote(comp) +
           QStringLiteral(" and div_tae = ") + SqlQuote(QStringLiteral("재직")) + QStringLiteral(" order by emp_cd");
}

// Unlike the employee select, this one reads every column of the row matching all five conditions.
QString PayRowSql(const PayMonthKey& key, const QString& empCd) {
    return QStringLiteral("select * from hx_pay where comp_cd = ") + SqlQuote(key.comp) +
           QStringLiteral(" and ye = ") + SqlQuote(key.ye) + QStringLiteral(" and emp_cd = ") + SqlQuote(empCd) +
           QStringLiteral(" and mon = ") + SqlQuote(key.mon) + QStringLiteral(" and div = ") + SqlQuote(key.div);
}

// An employee without a structure or attendance view gets empty emppay and view maps. hasAbsence
// is true only for an emp_cd in the absence set. storedRow is passed through unchanged.
PayInput PayMonthData::inputFor(const QVariantMap& emp, const PayMonthKey& key, InsuranceMode mode,
                                const QVariantMap& storedRow) const {
    PayInput in;
    const QString empCd = emp.value(QStringLiteral("emp_cd")).toString();
    in.emp = emp;
    if (auto it = structures.constFind(empCd); it != structures.constEnd())
        in.emppay = it.value();
    if (auto it = views.constFind(empCd); it != views.constEnd())
        in.view = it.value();
    in.payitem = payitem;
    in.comp = comp;
    in.compCd = key.comp;
    in.ye = key.ye;
    in.mon = key.mon;
    in.div = key.div;
    in.mode = mode;
    in.hasAbsence = absent.contains(empCd);
    in.row = storedRow;
    return in;
}

namespace {

// The wrapper's result is not checked here. Callers test Active() on the returned dataset.
DataSet& Open(int slot, const QString& sql) {
    GlobalTable().IsOpen_Data(slot, sql);
    return *AdoSets().at(slot);
}

} // namespace

// The attendance month is key.month() quoted, e.g. ye "2024" and mon "03" match dt_mon '2024-03'.
PayMonthData LoadPayMonth(const PayMonthKey& key) {
    const QString comp = SqlQuote(key.comp);
    const QString month = SqlQuote(key.month());
    PayMonthData data;
    DataSet& emps = Open(slot::Emp, EmployedEmployeesSql(key.comp));
    DataSet& pays = Open(slot::EmpPay,
                         QStringLiteral("select ") + StructureColumns() + QStringLiteral(" from hx_emppay where comp_cd = ") + comp);
    DataSet& items = Open(slot::PayItem, PayItemRowSql(key.comp));
    DataSet& comps = Open(slot::Company, CompanyRowSql(key.comp));
    DataSet& views = Open(slot::Days, QStringLiteral("select * from vhx_kntae where comp_cd = ") + comp +
                                          QStringLiteral(" and dt_mon = ") + month);
    DataSet& absent = Open(slot::Absence, QStringLiteral("select distinct emp_cd from hx_kntae where comp_cd = ") +
                                              comp + QStringLiteral(" and dt_mon = ") + month +
                                              QStringLiteral(" and div_kong = ") + SqlQuote(QStringLiteral("결근")));
    // Only employees and structures are required. The other four slots just leave their maps empty
    // when they could not be read.
    if (!emps.Active() || !pays.Active())
        throw InputError(QStringLiteral("직원 또는 급여체계 자료를 읽지 못했습니다."));

    for (int i = 0; i < emps.RecordCount(); ++i)
        data.employees << RowOf(emps, i);
    const int payEmp = pays.FindField(QStringLiteral("emp_cd"));
    // Keyed by emp_cd. If two rows share an emp_cd, QHash::insert keeps the later one, and the
    // same holds for views below.
    for (int i = 0; i < pays.RecordCount(); ++i)
        data.structures.insert(pays.TextAt(i, payEmp), RowOf(pays, i));
    if (views.Active()) {
        const int viewEmp = views.FindField(QStringLiteral("emp_cd"));
        for (int i = 0; i < views.RecordCount(); ++i)
            data.views.insert(views.TextAt(i, viewEmp), RowOf(views, i));
    }
    // Column 0 is the only column of the distinct emp_cd select.
    if (absent.Active() && absent.FieldCount() > 0)
        for (int i = 0; i < absent.RecordCount(); ++i)
            data.absent.insert(absent.TextAt(i, 0));
    // Only the first row of pay items and of the company is used.
    if (items.Active() && items.RecordCount() > 0)
        data.payitem = RowOf(items, 0);
    if (comps.Active() && comps.RecordCount() > 0)
        data.comp = RowOf(comps, 0);
    return data;
}

} // namespace nemosa::pay
