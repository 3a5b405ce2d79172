/*
 * Builds the SQL text for the register's reads, fills new employee and pay-structure rows with
 * defaults, and wraps the stored procedures used to delete an employee and copy break rows. Every
 * value enters a statement through SqlQuote. The import appends employees to the import slot and
 * saves them, re-reads which codes the database holds, then appends pay-structure rows only for
 * those codes and saves again.
 */
#include "employees/register/EmpRegisterData.h"

#include "employees/slots/EmpPostSlots.h"
#include "employees/slots/EmployeeProcedures.h"

#include "common/Logs.h"
#include "data/DataSetSlots.h"
#include "data/Requests.h"
#include "data/SqlText.h"
#include "data/BatchTransaction.h"
#include "data/StoredProcedures.h"
#include "data/TQZTable.h"
#include "data/SlotNumbers.h"

#include <QSet>

namespace nemosa::emp {

namespace {

QString Quoted(const QString& v) { return SqlQuote(v); }

// Every procedure in this file runs against slot::Work.
bool CallProcedure(const QString& name, const QStringList& names, const QStringList& values, QString* reason) {
    return CallWritingProcedure(name, slot::Work, names, values, reason);
}

// Columns the dataset lacks are skipped, so a sheet value with no matching column is dropped
// without an error.
void SetIfPresent(DataSet& ds, const QString& field, const QVariant& value) {
    if (ds.FindField(field) >= 0)
        ds.SetValue(field, value);
}

} // namespace

QString EmpListSql(const QString& comp) {
    return QStringLiteral("select * from hx_emp   where comp_cd = ") + Quoted(comp) + QStringLiteral(" order by emp_cd");
}

QString EmpPaySql(const QString& comp, const QString& emp) {
    return QStringLiteral("select * from hx_emppay   where comp_cd = ") + Quoted(comp) +
           QStringLiteral(" and emp_cd = ") + Quoted(emp) + QStringLiteral(" ");
}

QString EmpRowSql(const QString& comp, const QString& emp) {
    return QStringLiteral("select * from hx_emp    where comp_cd = ") + Quoted(comp) + QStringLiteral(" and emp_cd = ") +
           Quoted(emp);
}


QString PayStructurePrintSql(const QString& comp, const QString& emp) {
    return QStringLiteral("select c.comp_nm, e.*, p.* from hx_comp c, hx_emp e, hx_emppay p "
                          "where c.comp_cd = e.comp_cd and p.comp_cd = e.comp_cd and p.emp_cd = e.emp_cd "
                          "and e.comp_cd = ") +
           Quoted(comp) + QStringLiteral(" and e.emp_cd = ") + Quoted(emp);
}

QVariantMap CurrentRow(const DataSet& ds) {
    QVariantMap row;
    // An empty dataset gives an empty map.
    if (ds.IsEmpty())
        return row;
    for (const FieldDef& f : ds.Fields())
        row.insert(f.name, ds.Value(f.name));
    return row;
}

QString NextEmployeeCode(const QString& comp) {
    return GlobalTable().GetSerial_ADORem(QStringLiteral("hx_emp"), QStringLiteral("emp_cd"),
                                          QStringLiteral(" comp_cd = ") + Quoted(comp), QString(), 4, true, false);
}

void SetEmployeeDefaults(DataSet& emp, const QString& comp, const QString& code, bool withModes) {
    emp.SetValue(QStringLiteral("comp_cd"), comp);
    emp.SetValue(QStringLiteral("emp_cd"), code);
    // Sets the eight break columns td1_hyu through td3c_hyu.
    for (const char* day : {"td1", "ts1", "tu1", "td2a", "td2b", "td3a", "td3b", "td3c"})
        emp.SetValue(QLatin1String(day) + QStringLiteral("_hyu"), QStringLiteral("00:00"));
    emp.SetValue(QStringLiteral("hal_rate1"), QStringLiteral("1.5"));
    emp.SetValue(QStringLiteral("hal_rate2"), QStringLiteral("1.5"));
    emp.SetValue(QStringLiteral("hal_rate3"), QStringLiteral("1.5"));
    emp.SetValue(QStringLiteral("hal_rate4"), QStringLiteral("0.5"));
    emp.SetValue(QStringLiteral("hal_rate5"), QStringLiteral("1"));
    emp.SetValue(QStringLiteral("Is42"), QStringLiteral("매주"));
    // The import passes false, which leaves isyahyu and isauto at whatever the new row already
    // holds.
    if (withModes) {
        emp.SetValue(QStringLiteral("isyahyu"), QStringLiteral("무급"));
        emp.SetValue(QStringLiteral("isauto"), QStringLiteral("NO"));
    }
    emp.SetValue(QStringLiteral("div_tae"), QStringLiteral("재직"));
    // New employees take their income tax from the withholding table.
    emp.SetValue(QStringLiteral("tax_auto"), QStringLiteral("YES"));
    emp.SetValue(QStringLiteral("tax_family"), 1);
    emp.SetValue(QStringLiteral("tax_child"), 0);
    emp.SetValue(QStringLiteral("tax_percent"), 100);
    emp.SetValue(QStringLiteral("state_chk"), 1);
}

void SetPayRowDefaults(DataSet& pay, const QString& comp, const QString& code) {
    // Every field except the keys and state_chk is reset by type, numbers to 0 and text to empty;
    // fields of any other type are left alone, and the keys are set after the loop.
    for (const FieldDef& f : pay.Fields()) {
        const QString n = f.name.toLower();
        if (n == QStringLiteral("comp_cd") || n == QStringLiteral("emp_cd") || n == QStringLiteral("state_chk"))
            continue;
        if (f.type == FieldType::Number || f.type == FieldType::Integer)
            pay.SetValue(f.name, 0);
        else if (f.type == FieldType::Text)
            pay.SetValue(f.name, QString());
    }
    pay.SetValue(QStringLiteral("comp_cd"), comp);
    pay.SetValue(QStringLiteral("emp_cd"), code);
    pay.SetValue(QStringLiteral("div"), QStringLiteral("1"));
    pay.SetValue(QStringLiteral("state_chk"), 1);
}

WageStructureResult RunWageGenerator() {
    // The generator of the work type over slots 12, 30, 42 and 34; the result is posted into slot 34.
    return EmpPost_ByWorkType();
}

bool DeleteEmployeeUnit(const QString& comp, const QString& emp, QString* reason) {
    return CallProcedure(DeleteProcedureName(), {QStringLiteral("@fcomp"), QStringLiteral("@femp")}, {comp, emp},
                         reason);
}

bool CopyBreakRows(const QString& comp, const QString& from, const QString& to, QString* reason) {
    return CallProcedure(CopyBreaksProcedureName(),
                         {QStringLiteral("@fcomp"), QStringLiteral("@ffrom"), QStringLiteral("@fto")},
                         {comp, from, to}, reason);
}

QStringList WorkingHourColumns(const QString& workType) {
    QStringList cols;
    // Each day prefix yields three columns (_begin, _end, _hyu), so "상근제" gives 9 time columns
    // plus 3 others, 12 in all.
    auto times = [&cols](std::initializer_list<const char*> days) {
        for (const char* d : days)
            for (const char* part : {"_begin", "_end", "_hyu"})
                cols << QLatin1String(d) + QLatin1String(part);
    };
    if (workType == QStringLiteral("상근제")) {
        times({"td1", "ts1", "tu1"});
        cols << QStringLiteral("mon_hyu_ilsu") << QStringLiteral("knro_spec") << QStringLiteral("knro_ya");
    } else if (workType == QStringLiteral("2교대제")) {
        times({"td2a", "td2b"});
        cols << QStringLiteral("mon_hyu_ilsu") << QStringLiteral("ishyu") << QStringLiteral("knro_ya");
    } else if (workType == QStringLiteral("3교대제")) {
        times({"td3a", "td3b", "td3c"});
        cols << QStringLiteral("mon_hyu_ilsu") << QStringLiteral("ishyu") << QStringLiteral("knro_ya");
    }
    // Any other work type gives an empty list.
    return cols;
}

ImportOutcome StoreImportedEmployees(const QString& comp, const QList<ImportedEmployee>& rows) {
    ImportOutcome out;
    TQZTable& t = GlobalTable();
    // Slots of their own: no list or box of the window follows them while thousands of rows go in.
    t.IsOpen_Data(slot::Import, EmpListSql(comp));
    DataSet& emp = *AdoSets().at(slot::Import);
    QList<QPair<QString, int>> sheetRowOf;
    for (const ImportedEmployee& e : rows) {
        // The code comes from the import dataset, which by this point also holds the rows appended
        // earlier in this loop.
        const QString code = NextSerialInSet(emp, QStringLiteral("comp_cd"), comp, 4, QStringLiteral("emp_cd"));
        emp.Append();
        // Defaults go in first, so sheet values overwrite any column of the same name.
        SetEmployeeDefaults(emp, comp, code, false);
        for (auto it = e.values.cbegin(); it != e.values.cend(); ++it)
            SetIfPresent(emp, it.key(), it.value());
        emp.Post();
        // Each code is paired with its sheet row so that a refused employee can be reported by its
        // worksheet row.
        sheetRowOf.append({code, e.sheetRow});
    }
    // All appended employees are saved in one request before any pay row is made.
    t.FuncSave(slot::Import, QString(), QStringLiteral("comp_cd;emp_cd"), QStringLiteral("hx_emp"), EmpKey);

    // Pay-structure rows only for the employees the database took, so no half employee remains.
    t.IsOpen_Data(slot::Work, QStringLiteral("select emp_cd from hx_emp where comp_cd = ") + Quoted(comp));
    // This set holds every code of the company after the save, not only the new ones; a new code
    // counts as stored when it is found there.
    QSet<QString> stored;
    DataSet& w = *AdoSets().at(slot::Work);
    for (w.First(); !w.Eof(); w.Next())
        stored.insert(w.Text(QStringLiteral("emp_cd")));
    t.IsOpen_Data(slot::Import, EmpPaySql(comp, QString()));
    DataSet& pay = *AdoSets().at(slot::Import);
    // A code that was not found is reported as "<row>행: 저장되지 않았습니다." and gets no pay-structure
    // row.
    for (const auto& [code, sheetRow] : sheetRowOf) {
        if (!stored.contains(code)) {
            out.failed << QStringLiteral("%1행: 저장되지 않았습니다.").arg(sheetRow);
            continue;
        }
        pay.Append();
        SetPayRowDefaults(pay, comp, code);
        pay.Post();
        // stored counts only the employees that were given a pay-structure row.
        ++out.stored;
    }
    t.FuncSave2(slot::Import, QString(), QStringLiteral("comp_cd;emp_cd"), QStringLiteral("hx_emppay"), EmpKey);
    AdoSets().replace(slot::Import);
    return out;
}

} // namespace nemosa::emp
