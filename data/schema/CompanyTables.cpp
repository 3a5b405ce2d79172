// Tables of the company set-up: company record, pay items, calendar.
#include "data/schema/TableBuilder.h"

namespace nemosa::schema {

QList<TableDef> CompanyTables() {
    QList<TableDef> tables;

    // One row per company. The working-time settings are numbers or words kept as text.
    tables << TableBuilder(QStringLiteral("hx_comp"))
                  .text(QStringLiteral("comp_cd"), kCodeWidth)
                  .text(QStringLiteral("labor_cd"), kCodeWidth)
                  .text(QStringLiteral("comp_nm"), kLineWidth)
                  .text(QStringLiteral("dae"), kNameWidth)
                  .text(QStringLiteral("uptae"), kLineWidth)
                  .text(QStringLiteral("jong"), kLineWidth)
                  .text(QStringLiteral("addr"), kLineWidth)
                  .text(QStringLiteral("tel"), 50)
                  .text(QStringLiteral("dt_pay"), 50)
                  .text(QStringLiteral("knro_type3"), kShortWidth)
                  .text(QStringLiteral("desc1"))
                  .texts({QStringLiteral("is40"), QStringLiteral("is41"), QStringLiteral("is44"),
                          QStringLiteral("is411"), QStringLiteral("is43")},
                         kShortWidth)
                  .key({QStringLiteral("comp_cd")})
                  .editedByWrapper();

    // One row per company: names of the 16 allowance and 16 deduction slots and their flags.
    {
        TableBuilder b(QStringLiteral("hx_payitem"));
        b.text(QStringLiteral("comp_cd"), kCodeWidth)
            .texts(Numbered(QStringLiteral("kb"), 1, 16), kLineWidth)
            .texts(Numbered(QStringLiteral("kong"), 1, 16), kLineWidth)
            .texts(Numbered(QStringLiteral("iskb"), 9, 16), kShortWidth)
            .texts(Numbered(QStringLiteral("isbo"), 9, 16), kShortWidth)
            .texts(Numbered(QStringLiteral("isch"), 9, 14), kShortWidth)
            .texts(Numbered(QStringLiteral("kbt"), 1, 16), kLineWidth);
        // Non-taxable items among kb09..kb16 and the monthly amount exempt (added by migration 3).
        for (const auto& name : Numbered(QStringLiteral("taxfree"), 9, 16))
            b.text(name, kShortWidth).withDefault(QStringLiteral("'NO'"));
        for (const auto& name : Numbered(QStringLiteral("taxlim"), 9, 16))
            b.number(name).withDefault(QStringLiteral("200000"));
        tables << b.key({QStringLiteral("comp_cd")}).editedByWrapper();
    }

    // One row per company and date.
    tables << TableBuilder(QStringLiteral("hx_cal"))
                  .text(QStringLiteral("comp_cd"), kCodeWidth)
                  .text(QStringLiteral("cal_cd"), kShortWidth)
                  .text(QStringLiteral("cal_week"), kShortWidth)
                  .text(QStringLiteral("cal_div"), kShortWidth)
                  .text(QStringLiteral("cal_mon"), kShortWidth)
                  .key({QStringLiteral("comp_cd"), QStringLiteral("cal_cd")})
                  .index(QStringLiteral("ix_hx_cal_mon"), {QStringLiteral("comp_cd"), QStringLiteral("cal_mon")})
                  .editedByWrapper();

    return tables;
}

} // namespace nemosa::schema
