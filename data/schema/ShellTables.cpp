// Tables of the application shell: labour offices, members, login records, cell maps, read records.
#include "data/schema/TableBuilder.h"

namespace nemosa::schema {

QList<TableDef> ShellTables() {
    QList<TableDef> tables;

    // Labour-consultant offices; a member signs up under one of them.
    tables << TableBuilder(QStringLiteral("hx_labor"))
                  .text(QStringLiteral("labor_cd"), kCodeWidth)
                  .text(QStringLiteral("labor_nm"), kNameWidth)
                  .key({QStringLiteral("labor_cd")})
                  .build();

    // Members. `pwd` is wide enough for a salted slow hash text.
    tables << TableBuilder(QStringLiteral("hx_member"))
                  .text(QStringLiteral("id"), 50)
                  .text(QStringLiteral("name"), kNameWidth)
                  .text(QStringLiteral("pwd"), 255)
                  .text(QStringLiteral("comp_cd"), kCodeWidth)
                  .integer(QStringLiteral("grt"), QStringLiteral("0"))
                  .key({QStringLiteral("id")})
                  .index(QStringLiteral("ix_hx_member_comp"), {QStringLiteral("comp_cd")})
                  .build();

    // One row per login of a member above grade 1; several logins may share an id and a time text.
    tables << TableBuilder(QStringLiteral("cm_login"))
                  .text(QStringLiteral("id"), 50)
                  .text(QStringLiteral("name"), kNameWidth)
                  .text(QStringLiteral("tm"), 50)
                  .text(QStringLiteral("comp_nm"), kLineWidth)
                  .index(QStringLiteral("ix_cm_login_tm"), {QStringLiteral("tm")})
                  .build();

    // Cell maps of the document templates; maintained outside the program, duplicates allowed.
    tables << TableBuilder(QStringLiteral("cm_excel"))
                  .text(QStringLiteral("excel_cd"), kNameWidth)
                  .text(QStringLiteral("isuse"), kShortWidth)
                  .text(QStringLiteral("datatype"), kShortWidth)
                  .text(QStringLiteral("eng"), kNameWidth)
                  .integer(QStringLiteral("row"))
                  .integer(QStringLiteral("col"))
                  .index(QStringLiteral("ix_cm_excel_cd"), {QStringLiteral("excel_cd")})
                  .build();

    // Read records of the employee import; opened per company, no field is used by the program.
    tables << TableBuilder(QStringLiteral("hx_read"))
                  .text(QStringLiteral("comp_cd"), kCodeWidth)
                  .text(QStringLiteral("emp_cd"), kCodeWidth)
                  .text(QStringLiteral("read_dt"), 30)
                  .text(QStringLiteral("read_desc"))
                  .key({QStringLiteral("comp_cd"), QStringLiteral("emp_cd"), QStringLiteral("read_dt")})
                  .editedByWrapper();

    return tables;
}

} // namespace nemosa::schema
