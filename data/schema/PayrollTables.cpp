// Tables of payroll.
#include "data/schema/TableBuilder.h"

namespace nemosa::schema {

QList<TableDef> PayrollTables() {
    QList<TableDef> tables;

    // One row per company, employee, year, month and pay kind. The first six columns are the update
    // key of the save (key 5); `emp_nm` is sixth because editing a pay row never changes it.
    {
        TableBuilder b(QStringLiteral("hx_pay"));
        b.text(QStringLiteral("comp_cd"), kCodeWidth)
            .text(QStringLiteral("emp_cd"), kCodeWidth)
            .text(QStringLiteral("ye"), kShortWidth)
            .text(QStringLiteral("mon"), kShortWidth)
            .text(QStringLiteral("div"), kShortWidth)
            .text(QStringLiteral("emp_nm"), kNameWidth)
            .text(QStringLiteral("kb_div"), kShortWidth)
            .numbers({QStringLiteral("wolkb"), QStringLiteral("sikb"), QStringLiteral("knmu_ilsu")})
            .numbers(Numbered(QStringLiteral("kb"), 1, 16))
            .numbers(Numbered(QStringLiteral("kba"), 1, 16))
            .numbers(Numbered(QStringLiteral("kong"), 1, 16))
            .numbers({QStringLiteral("kbhap"), QStringLiteral("konghap"), QStringLiteral("silpay")});
        for (int i = 1; i <= 7; ++i)
            b.number(QStringLiteral("ki_time%1").arg(i));
        // The calculation text of each generated slot (JSON object slot -> text), for slips and windows.
        b.text(QStringLiteral("calc_note"));
        b.key({QStringLiteral("comp_cd"), QStringLiteral("emp_cd"), QStringLiteral("ye"), QStringLiteral("mon"),
               QStringLiteral("div")})
            // An employee with pay rows cannot be deleted.
            .references({QStringLiteral("comp_cd"), QStringLiteral("emp_cd")}, QStringLiteral("hx_emp"),
                        {QStringLiteral("comp_cd"), QStringLiteral("emp_cd")})
            .index(QStringLiteral("ix_hx_pay_month"), {QStringLiteral("comp_cd"), QStringLiteral("ye"),
                                                       QStringLiteral("mon"), QStringLiteral("div")});
        tables << b.editedByWrapper();
    }

    return tables;
}

} // namespace nemosa::schema
