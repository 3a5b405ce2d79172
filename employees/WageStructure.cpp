#include "employees/WageStructure.h"

#include "common/Errors.h"
#include "common/NumberFormat.h"
#include "common/NumberText.h"
#include "employees/EmpPost.h"
#include "employees/WageInputs.h"
#include "employees/WageRows.h"

namespace nemosa {

WageStructureResult GenerateWageStructure(const QVariantMap& emp, const QVariantMap& comp,
                                          const std::optional<QVariantMap>& payitem,
                                          const QVariantMap& emppay) {
    WageStructureResult result;
    result.row = emppay;
    // Every column the run reads is looked up once here, in whatever case the rows name it.
    const wage::WageRowsIn rows{emp, comp, payitem, emppay};
    const wage::WageInputs in(rows);
    if (in.text(wage::WageColumn::Is40) != QStringLiteral("40시간"))
        return result;
    const QString workType = in.text(wage::WageColumn::KnroType);
    try {
        wage::WageFigures figures;
        if (workType == QStringLiteral("상근제"))
            figures = wage::EmpPost_DayWork(in);
        else if (workType == QStringLiteral("2교대제"))
            figures = wage::EmpPost_TwoShift(in);
        else if (workType == QStringLiteral("3교대제"))
            figures = wage::EmpPost_ThreeShift(in);
        else
            return result;
        // The result row carries the row's columns under lower-case names.
        const QVariantMap base = in.emppayHasUpperNames() ? wage::FoldColumnNames(emppay) : emppay;
        bool allFigures = true;
        result.row = figures.row(base, &allFigures);
        // Figures that stay in range one by one can still overflow together: such a row is no
        // structure and is not handed back (the database would keep NULL amounts). The first such
        // column in the row's order is named.
        for (auto it = result.row.cbegin(); !allFigures && it != result.row.cend(); ++it) {
            if (it.value().typeId() == QMetaType::Double && !IsFigure(it.value().toDouble()))
                throw InputError(QStringLiteral("%1 '%2'은(는) 올바른 숫자가 아닙니다.")
                                     .arg(it.key(), ShortestDecimalText(it.value().toDouble())));
        }
        result.generated = true;
    } catch (const InputError& e) {
        result.ok = false;
        result.error = e.text();
        result.row = emppay;
    }
    return result;
}

} // namespace nemosa
