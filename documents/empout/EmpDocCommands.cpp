/*
 * Runs the employee document commands. Each one checks that the employee slot has a current row
 * and takes its emp_cd before any work starts. Inside RunDocumentCommand or RunTemplateDocument it
 * opens the template's cell map and fills a source slot through GlobalTable().IsOpen_Data with SQL
 * built here. It then passes the slot numbers to a writer. The cell map and source slot must be
 * open before the writer runs. The commands that set Session().ExcelFileName set it to the
 * template path before writing. Company and employee codes enter the SQL only through SqlQuote.
 */
#include "documents/empout/EmpDocCommands.h"

#include "common/Errors.h"
#include "common/MessageService.h"
#include "common/Session.h"
#include "data/DataSetSlots.h"
#include "data/SqlText.h"
#include "data/TQZTable.h"
#include "documents/DocumentSteps.h"
#include "documents/data/DataSetDocuments.h"
#include "documents/empout/UnitEmpOut.h"
#include "data/SlotNumbers.h"

#include <QFileInfo>

namespace nemosa {

namespace {

QString CompanyCondition() {
    return SqlQuote(Session().CurrentCompCode);
}

QString ListEmpCode() {
    // Read from the employee slot's current row. A missing column gives an empty code.
    return SlotRow(slot::Emp).value(QStringLiteral("emp_cd")).toString();
}

bool HasListEmployee() {
    return !AdoSets().at(slot::Emp)->IsEmpty();
}

/// Working hours typed by hand (the register's "강제입력"), or a day worker without a schedule: the
/// statement's hours would not be the employee's. A shift worker has no day-work start time.
bool HoursEnteredByHand(const QVariantMap& emp) {
    if (RowText(emp, QStringLiteral("isauto")) == u"NO")
        return true;
    // A td1_begin shorter than two characters (empty or a single character) counts as no day
    // schedule.
    return RowText(emp, QStringLiteral("knro_type")) == u"상근제" && RowText(emp, QStringLiteral("td1_begin")).size() < 2;
}

/// The statement of `in` after the cell map and slot 48 are open.
void PayStructureDocument(const PayStructInput& in) {
    const std::optional<PayStructKind> kind = PayStructKindOf(RowText(in.emp, QStringLiteral("knro_type1")));
    // A pay kind other than 시급제/연봉제/월급제 ends the command silently, with no message and no
    // document.
    if (!kind)
        return;
    // Only the monthly statement is refused for hand-entered or missing hours. Hourly and annual
    // statements are still printed.
    if (*kind == PayStructKind::Monthly && HoursEnteredByHand(in.emp)) {
        Messages().show(QStringLiteral("근로시간을 강제입력한경우에는 출력되지 않습니다."));
        return;
    }
    const QString name = PayStructTemplateName(*kind);
    // The session's file name must point at the template before the writer is called.
    Session().ExcelFileName = TemplatePath(name);
    WritePayStructure(*kind, Session().ExcelFileName, name, in, slot::CellMap, slot::CompEmp);
}

} // namespace

QString ContractSourceSql(const QString& empCode) {
    // comp.addr is aliased compaddr so it does not collide with emp.addr from emp.*. Only this
    // contract query also selects comp.dt_pay.
    return QStringLiteral("select comp.comp_nm, comp.dae , comp.addr compaddr , comp.jong ,comp.dt_pay, emp.* from hx_comp "
                          "comp , hx_emp emp where comp.comp_cd = emp.comp_cd and comp.comp_cd = ") +
           CompanyCondition() + QStringLiteral("  and emp_cd = ") + SqlQuote(empCode);
}

QString PayStructSourceSql(const QString& empCode) {
    return QStringLiteral("select comp.comp_nm, comp.dae , comp.addr compaddr , comp.jong , emp.* from hx_comp comp , "
                          "hx_emp emp where  comp.comp_cd = emp.comp_cd  and comp.comp_cd = ") +
           CompanyCondition() + QStringLiteral(" and emp_cd = ") + SqlQuote(empCode);
}

QString RosterSourceSql(const QString& empCode) {
    return QStringLiteral("select * from hx_emp   where comp_cd = ") + CompanyCondition() +
           QStringLiteral(" and emp_cd = ") + SqlQuote(empCode);
}

QString RosterListSourceSql() {
    // Rows are ordered by emp_cd, which fixes the order of the roster list.
    return QStringLiteral("select * from hx_emp   where comp_cd = ") + CompanyCondition() +
           QStringLiteral(" order by emp_cd");
}

std::optional<PayStructKind> PayStructKindOf(const QString& knroType1) {
    // Exact, case-sensitive text match, so a kind with extra spaces gets no statement.
    if (knroType1 == u"시급제")
        return PayStructKind::Hourly;
    if (knroType1 == u"연봉제")
        return PayStructKind::Annual;
    if (knroType1 == u"월급제")
        return PayStructKind::Monthly;
    return std::nullopt;
}

QString PayStructTemplateName(PayStructKind kind) {
    switch (kind) {
    case PayStructKind::Hourly: return QStringLiteral("시급제급여체계");
    case PayStructKind::Annual: return QStringLiteral("연봉제급여체계");
    // Monthly falls out of the switch to the final return, which is also what any unlisted kind
    // value would get.
    case PayStructKind::Monthly: break;
    }
    return QStringLiteral("월급제급여체계");
}

bool ContractCommand() {
    if (!HasListEmployee())
        return false;
    // The code is fixed before the lambda runs, and the lambda captures it by reference.
    const QString code = ListEmpCode();
    return RunDocumentCommand([&] {
        GlobalTable().IsOpen_Data(slot::CompEmp, ContractSourceSql(code));
        const QVariantMap emp = SlotRow(slot::CompEmp);
        const bool dayWork = RowText(emp, QStringLiteral("knro_type")) == u"상근제";
        // Day workers get a template named after their contract type, e.g. "근로계약서_상용". All others
        // share the shift template.
        const QString document = dayWork ? QStringLiteral("근로계약서_") + RowText(emp, QStringLiteral("knro_type2"))
                                         : QStringLiteral("근로계약서_교대");
        const QString path = TemplatePath(document);
        if (!QFileInfo::exists(path))
            throw InputError(QStringLiteral("근로계약의 형태 \"%1\"에 맞는 근로계약서 양식이 없습니다.")
                                 .arg(RowText(emp, QStringLiteral("knro_type2"))));
        OpenCellMap(document);
        Session().ExcelFileName = path;
        if (dayWork)
            WriteDayContract(path, document, slot::CellMap, slot::CompEmp);
        else
            WriteShiftContract(path, document, slot::CellMap, slot::CompEmp);
    });
}

bool PayStructureCommand(const QString& payKindText) {
    if (!HasListEmployee())
        return false;
    const QString code = ListEmpCode();
    return RunDocumentCommand([&] {
        // The statement offers the output folder once more (the button did already).
        PrepareOutputFolder();
        // The statement uses the cell map "개인급여체계1" for every pay kind.
        OpenCellMap(QStringLiteral("개인급여체계1"));
        GlobalTable().IsOpen_Data(slot::CompEmp, PayStructSourceSql(code));
        PayStructureDocument(PayStructInputOfSlots(payKindText));
    });
}

bool PrintPayStructure(const DataSet& rows, const QString& payKind) {
    if (rows.IsEmpty())
        return false;
    PayStructInput in;
    in.payKindText = payKind;
    in.emp = DataSetRow(rows);
    // The joined row already holds the pay-structure fields, so the same map serves as both
    // employee and pay row.
    in.emppay = in.emp;
    in.payitem = SlotRow(slot::PayItem);
    const QString code = RowText(in.emp, QStringLiteral("emp_cd"));
    return RunDocumentCommand([&] {
        // Special hours are fetched only when yeon_time74 is positive. Otherwise in.specialHours
        // keeps its default.
        if (RowNumber(in.emppay, QStringLiteral("yeon_time74")) > 0)
            in.specialHours = SpecialWorkHours(code);
        OpenCellMap(QStringLiteral("개인급여체계1"));
        GlobalTable().IsOpen_Data(slot::CompEmp, PayStructSourceSql(code));
        PayStructureDocument(in);
    });
}

bool RosterCardCommand() {
    if (!HasListEmployee())
        return false;
    const QString code = ListEmpCode();
    // The template and its cell map share the name "근로자명부".
    return RunTemplateDocument(QStringLiteral("근로자명부"), [&](const QString& path, const QString& base) {
        OpenCellMap(QStringLiteral("근로자명부"));
        GlobalTable().IsOpen_Data(slot::Roster, RosterSourceSql(code));
        WriteRosterCard(path, base, slot::CellMap, slot::Roster);
    });
}

bool RosterListCommand() {
    // No current-row check is needed, since the list reads all of the company's employees.
    return RunTemplateDocument(QStringLiteral("사원명부"), [](const QString& path, const QString& base) {
        GlobalTable().IsOpen_Data(slot::Roster, RosterListSourceSql());
        WriteRosterList(path, base, slot::Roster);
    });
}

} // namespace nemosa
