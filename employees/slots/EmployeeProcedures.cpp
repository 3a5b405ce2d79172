/*
 * Registers the employee register's two procedures with StoredProcedures. Each handler reads its
 * parameters from the call and runs its statements as one unit through BatchTransaction::RunAll. A
 * non-empty reason means the unit failed; it is logged and also returned to the caller through
 * AnswerWithReason.
 */
#include "employees/slots/EmployeeProcedures.h"

#include "common/Logs.h"
#include "data/BatchTransaction.h"
#include "data/StoredProcedures.h"

namespace nemosa::emp {

void InstallEmployeeProcedures() {
    StoredProcedures::Register(DeleteProcedureName(), [](const ProcedureCall& call, DataSet& result) {
        const QString comp = call.param(QStringLiteral("@fcomp"));
        const QString emp = call.param(QStringLiteral("@femp"));
        // The same pair is bound to all three deletes, company code first, in the order of the
        // placeholders.
        const QVariantList keys{comp, emp};
        // The employee row last: the database refuses it while pay or attendance rows refer to it,
        // and the whole unit is then rolled back.
        const QString reason = BatchTransaction::RunAll(
            call.db, *call.dialect,
            QList<BoundStatement>{{QStringLiteral("delete from hx_emp_hyu where comp_cd = ? and emp_cd = ?"), keys},
                                  {QStringLiteral("delete from hx_emppay where comp_cd = ? and emp_cd = ?"), keys},
                                  {QStringLiteral("delete from hx_emp where comp_cd = ? and emp_cd = ?"), keys}});
        // The log line joins the reason, the procedure name and both codes, so a failed delete can
        // be traced to its employee.
        if (!reason.isEmpty())
            WriteErrorLog(reason + QStringLiteral("=") + DeleteProcedureName() + u' ' + comp + u' ' + emp);
        AnswerWithReason(result, reason);
    });
    StoredProcedures::Register(CopyBreaksProcedureName(), [](const ProcedureCall& call, DataSet& result) {
        const QString comp = call.param(QStringLiteral("@fcomp"));
        const QString from = call.param(QStringLiteral("@ffrom"));
        const QString to = call.param(QStringLiteral("@fto"));
        // The target's break rows are deleted first and then refilled from the source, so rows are
        // replaced rather than added to.
        const QString reason = BatchTransaction::RunAll(
            call.db, *call.dialect,
            QList<BoundStatement>{
                {QStringLiteral("delete from hx_emp_hyu where comp_cd = ? and emp_cd = ?"), {comp, to}},
                {QStringLiteral("insert into hx_emp_hyu (comp_cd, emp_cd, div1, div2, sno, hyu_begin, hyu_end, "
                                "hyu_sil, state_chk) select comp_cd, ?, div1, div2, sno, hyu_begin, hyu_end, "
                                "hyu_sil, 0 from hx_emp_hyu where comp_cd = ? and emp_cd = ?"),
                 {to, comp, from}}});
        if (!reason.isEmpty())
            WriteErrorLog(reason + QStringLiteral("=") + CopyBreaksProcedureName());
        AnswerWithReason(result, reason);
    });
}

} // namespace nemosa::emp
