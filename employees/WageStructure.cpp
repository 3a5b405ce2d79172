#include "employees/WageStructure.h"

#include "common/Errors.h"
#include "common/NumberFormat.h"
#include "common/NumberText.h"
#include "employees/EmpPost.h"
#include "employees/WageRows.h"

namespace nemosa {

WageStructureResult GenerateWageStructure(const QVariantMap& emp, const QVariantMap& comp,
                                          const std::optional<QVariantMap>& payitem,
                                          const QVariantMap& emppay) {
    WageStructureResult result;
    result.row = emppay;
    // Column names are folded once here; every lookup below is an exact one.
    const wage::WageRowsIn in{wage::FoldColumnNames(emp), wage::FoldColumnNames(comp),
                              payitem ? std::optional<QVariantMap>(wage::FoldColumnNames(*payitem)) : std::nullopt,
                              wage::FoldColumnNames(emppay)};
    if (wage::ColumnText(in.comp, QStringLiteral("is40")) != QStringLiteral("40시간"))
        return result;
    const QString workType = wage::ColumnText(in.emp, QStringLiteral("knro_type"));
    try {
        if (workType == QStringLiteral("상근제"))
            result.row = wage::EmpPost_DayWork(in);
        else if (workType == QStringLiteral("2교대제"))
            result.row = wage::EmpPost_TwoShift(in);
        else if (workType == QStringLiteral("3교대제"))
            result.row = wage::EmpPost_ThreeShift(in);
        else
            return result;
        // Figures that stay in range one by one can still overflow together: such a row is no
        // structure and is not handed back (the database would keep NULL amounts).
        for (auto it = result.row.cbegin(); it != result.row.cend(); ++it) {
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
