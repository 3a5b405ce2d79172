// The dated statutory figures: one row per figure and the month from which its value applies.
#include "data/schema/TableBuilder.h"

namespace nemosa::schema {

QList<TableDef> StatutoryTables() {
    QList<TableDef> tables;
    tables << TableBuilder(QStringLiteral("hx_statutory"))
                  .text(QStringLiteral("fig_nm"), 40)
                  .text(QStringLiteral("eff_month"), kShortWidth) // "YYYY-MM"
                  .text(QStringLiteral("fig_value"), 40)          // exact text: "4.75", "0.9448/7.19"
                  .text(QStringLiteral("source"), kLineWidth)
                  .text(QStringLiteral("verified"), kShortWidth) // "YES" / "NO"
                  .key({QStringLiteral("fig_nm"), QStringLiteral("eff_month")})
                  .editedByWrapper();
    return tables;
}

} // namespace nemosa::schema
