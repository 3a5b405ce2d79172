/*
 * Declares the schema the migrations build. Tables() concatenates the area lists once into a
 * static list; Views() derives view definitions from it, and FindTable, FindView and
 * TableDef::column look entries up ignoring case. The pointers returned point into these static
 * lists and stay valid for the rest of the program. Because SameStore calls FindTable, building
 * the views first builds the tables, and each base named there must be declared.
 */
#include "data/schema/Schema.h"

#include "data/schema/TableBuilder.h"

namespace nemosa::schema {

// Matches ignoring case and returns the first match, or nullptr when the table has no such column.
const Column* TableDef::column(const QString& columnName) const {
    for (const auto& c : columns)
        if (c.name.compare(columnName, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QStringList TableDef::columnNames() const {
    QStringList names;
    for (const auto& c : columns)
        names << c.name;
    return names;
}

const QList<TableDef>& Tables() {
    static const QList<TableDef> tables = [] {
        QList<TableDef> all;
        all << ShellTables() << CompanyTables() << EmployeeTables() << AttendanceTables() << PayrollTables()
            << StatutoryTables();
        return all;
    }();
    return tables;
}

namespace {

// Yields "SELECT comp_cd, dt_mon, emp_cd, MAX(emp_nm) AS emp_nm, SUM(COALESCE(tot_time, 0)) AS
// tot_time, … FROM hx_kntae GROUP BY comp_cd, dt_mon, emp_cd"; COALESCE makes NULL day figures
// count as 0.
QString MonthlyAttendanceSql() {
    QStringList sums;
    sums << QStringLiteral("tot_time") << QStringLiteral("sil_time");
    for (int i = 1; i <= 7; ++i)
        sums << QStringLiteral("ki_time%1").arg(i);
    QStringList select = {QStringLiteral("comp_cd"), QStringLiteral("dt_mon"), QStringLiteral("emp_cd"),
                          QStringLiteral("MAX(emp_nm) AS emp_nm")};
    for (const auto& s : sums)
        select << QStringLiteral("SUM(COALESCE(%1, 0)) AS %1").arg(s);
    return QStringLiteral("SELECT %1 FROM hx_kntae GROUP BY comp_cd, dt_mon, emp_cd")
        .arg(select.join(QStringLiteral(", ")));
}

// The view selects every declared column of the base, in declared order, so adding a column
// requires recreating it.
ViewDef SameStore(const QString& name, const QString& base) {
    const TableDef* table = FindTable(base);
    return ViewDef{name, QStringLiteral("SELECT %1 FROM %2").arg(table->columnNames().join(QStringLiteral(", ")), base), base, {base}};
}

} // namespace

const QList<ViewDef>& Views() {
    static const QList<ViewDef> views = {
        SameStore(QStringLiteral("hv_member"), QStringLiteral("hx_member")),
        SameStore(QStringLiteral("hv_comp"), QStringLiteral("hx_comp")),
        SameStore(QStringLiteral("hv_emp"), QStringLiteral("hx_emp")),
        // Special-work periods live with the break periods, told apart by div1 = "특근".
        SameStore(QStringLiteral("hv_emp_hyu"), QStringLiteral("hx_emp_hyu")),
        // One row per company, month and employee with the month's sums of the day figures.
        ViewDef{QStringLiteral("vhx_kntae"), MonthlyAttendanceSql(), QString(), {QStringLiteral("hx_kntae")}},
    };
    return views;
}

const TableDef* FindTable(const QString& name) {
    for (const auto& t : Tables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

const ViewDef* FindView(const QString& name) {
    for (const auto& v : Views())
        if (v.name.compare(name, Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}

// Matches ignoring case; every other driver name, including an empty one, maps to Sqlite.
Backend BackendForDriver(const QString& driverName) {
    if (driverName.compare(QLatin1String("QPSQL"), Qt::CaseInsensitive) == 0)
        return Backend::Postgres;
    if (driverName.compare(QLatin1String("QODBC"), Qt::CaseInsensitive) == 0)
        return Backend::SqlServer;
    return Backend::Sqlite;
}

} // namespace nemosa::schema
