// Tables of attendance.
#include "data/schema/TableBuilder.h"

namespace nemosa::schema {

QList<TableDef> AttendanceTables() {
    QList<TableDef> tables;

    // One row per company, month, day and employee. The first five columns are the update key of
    // the save (key 4) and the columns the month paste leaves alone, so `emp_nm` is fifth.
    {
        TableBuilder b(QStringLiteral("hx_kntae"));
        b.text(QStringLiteral("comp_cd"), kCodeWidth)
            .text(QStringLiteral("dt_mon"), kShortWidth)
            .text(QStringLiteral("dt"), kShortWidth)
            .text(QStringLiteral("emp_cd"), kCodeWidth)
            .text(QStringLiteral("emp_nm"), kNameWidth)
            .texts({QStringLiteral("dt_week"), QStringLiteral("div_knro"), QStringLiteral("kn_begin"),
                    QStringLiteral("kn_end"), QStringLiteral("kn_hyu"), QStringLiteral("sp_begin"),
                    QStringLiteral("sp_end"), QStringLiteral("div_kong")},
                   kShortWidth)
            .numbers({QStringLiteral("kongs_time"), QStringLiteral("tot_time"), QStringLiteral("sil_time")});
        for (int i = 1; i <= 7; ++i)
            b.number(QStringLiteral("ki_time%1").arg(i));
        b.integer(QStringLiteral("del_chk"), QStringLiteral("0"))
            .key({QStringLiteral("comp_cd"), QStringLiteral("dt_mon"), QStringLiteral("dt"), QStringLiteral("emp_cd")})
            // An employee with attendance rows cannot be deleted.
            .references({QStringLiteral("comp_cd"), QStringLiteral("emp_cd")}, QStringLiteral("hx_emp"),
                        {QStringLiteral("comp_cd"), QStringLiteral("emp_cd")})
            .index(QStringLiteral("ix_hx_kntae_emp"), {QStringLiteral("comp_cd"), QStringLiteral("emp_cd"), QStringLiteral("dt")});
        tables << b.editedByWrapper();
    }

    return tables;
}

} // namespace nemosa::schema
