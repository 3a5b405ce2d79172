#include "employees/slots/EmpPostSlots.h"

#include "common/Errors.h"
#include "data/DataSetSlots.h"
#include "employees/EmpPost.h"
#include "employees/slots/SlotRows.h"
#include "employees/slots/StructureWithholding.h"

namespace nemosa {

namespace {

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
        ApplyStructureWithholdingInForce(in.emp, in.payitem, result.row);
        EmpPost_Amounts(result.row);
        result.generated = true;
    } catch (const InputError& e) {
        result.ok = false;
        result.error = e.text();
        result.row.clear();
    }
    return result;
}

} // namespace

wage::WageRowsIn EmpPost_Init() {
    wage::WageRowsIn in;
    in.emp = RequiredRow(EmpSlot, QStringLiteral("직원"));
    in.comp = RequiredRow(CompSlot, QStringLiteral("회사"));
    in.emppay = RequiredRow(EmpPaySlot, QStringLiteral("급여체계"));
    if (AdoSets().filled(PayItemSlot))
        in.payitem = CurrentRowMap(*AdoSets().at(PayItemSlot));
    return in;
}

void EmpPost_Amounts(const QVariantMap& emppay) {
    DataSet& ds = *AdoSets().at(EmpPaySlot);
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
