/*
 * Runs the wage-structure generators over the current rows of the dataset slots instead of rows
 * passed in. EmpPost_Init reads the employee, company and pay-structure rows, and the pay-item row
 * if there is one, with their column names folded. A generator then builds a new pay-structure
 * row, the withholding is applied to it, and EmpPost_Amounts writes it into the current row of
 * slot EmpPay. Any InputError along the way comes back as a result with ok false and the error
 * text.
 */
#include "employees/slots/EmpPostSlots.h"

#include "common/Errors.h"
#include "data/DataSetSlots.h"
#include "employees/EmpPost.h"
#include "employees/WageRows.h"
#include "data/SlotRows.h"
#include "employees/slots/StructureWithholding.h"
#include "data/SlotNumbers.h"

namespace nemosa {

namespace {

// Throws InputError naming `what` when the slot has no current row, so one missing slot stops the
// whole generation.
QVariantMap RequiredRow(int slot, const QString& what) {
    const std::optional<QVariantMap> row = CurrentRowMap(*AdoSets().at(slot));
    if (!row)
        throw InputError(what + QStringLiteral(" 자료가 없습니다."));
    return *row;
}

using Generator = QVariantMap (*)(const wage::WageRowsIn&);

WageStructureResult RunGenerator(Generator generator) {
    WageStructureResult result;
    try {
        const wage::WageRowsIn in = EmpPost_Init();
        result.row = generator(in);
        // The withholding runs before the row is written, so kong01 and kong02 are stored with the
        // generated amounts.
        ApplyStructureWithholdingInForce(in.emp, in.payitem, result.row);
        EmpPost_Amounts(result.row);
        result.generated = true;
    } catch (const InputError& e) {
        result.ok = false;
        result.error = e.text();
        // Clearing the row means a failed result never carries a half-built row.
        result.row.clear();
    }
    return result;
}

} // namespace

wage::WageRowsIn EmpPost_Init() {
    wage::WageRowsIn in;
    in.emp = wage::FoldColumnNames(RequiredRow(slot::Emp, QStringLiteral("직원")));
    in.comp = wage::FoldColumnNames(RequiredRow(slot::Company, QStringLiteral("회사")));
    in.emppay = wage::FoldColumnNames(RequiredRow(slot::EmpPay, QStringLiteral("급여체계")));
    // Pay items are optional: payitem stays empty when the slot is not filled or has no current
    // row, and later steps read every flag as empty.
    if (AdoSets().filled(slot::PayItem)) {
        in.payitem = CurrentRowMap(*AdoSets().at(slot::PayItem));
        if (in.payitem)
            in.payitem = wage::FoldColumnNames(*in.payitem);
    }
    return in;
}

void EmpPost_Amounts(const QVariantMap& emppay) {
    DataSet& ds = *AdoSets().at(slot::EmpPay);
    if (ds.IsEmpty())
        throw InputError(QStringLiteral("급여체계 자료가 없습니다."));
    WriteCurrentRow(ds, emppay);
}

WageStructureResult EmpPost_DayWork() { return RunGenerator(&wage::EmpPost_DayWork); }
WageStructureResult EmpPost_TwoShift() { return RunGenerator(&wage::EmpPost_TwoShift); }
WageStructureResult EmpPost_ThreeShift() { return RunGenerator(&wage::EmpPost_ThreeShift); }

WageStructureResult EmpPost_ByWorkType() {
    try {
        const wage::WageRowsIn in = EmpPost_Init();
        WageStructureResult result = GenerateWageStructure(in.emp, in.comp, in.payitem, in.emppay);
        // A failed or skipped generation writes nothing, so the slot's current row keeps its old
        // values.
        if (result.ok && result.generated) {
            ApplyStructureWithholdingInForce(in.emp, in.payitem, result.row);
            EmpPost_Amounts(result.row);
        }
        return result;
    } catch (const InputError& e) {
        WageStructureResult failed;
        failed.ok = false;
        failed.error = e.text();
        return failed;
    }
}

} // namespace nemosa
