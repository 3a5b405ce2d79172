// Tables of the employees: register, wage structure, break and special-work periods.
#include "data/schema/TableBuilder.h"

namespace nemosa::schema {

namespace {

// Builds the 24 schedule column names, day-major: td1_begin, td1_end, td1_hyu, then ts1_begin and
// so on up to td3c_hyu. The order becomes the stored column order, and AppendMissingColumns
// accepts a stored table only when its columns are the first declared ones, so reordering the days
// or parts breaks existing databases.
QStringList ScheduleColumns() {
    QStringList names;
    for (const char* day : {"td1", "ts1", "tu1", "td2a", "td2b", "td3a", "td3b", "td3c"})
        for (const char* part : {"_begin", "_end", "_hyu"})
            names << QLatin1String(day) + QLatin1String(part);
    return names;
}

// Key shared by hx_emp and hx_emppay; hx_pay references hx_emp through the same pair of columns.
const QStringList kEmpKey = {QStringLiteral("comp_cd"), QStringLiteral("emp_cd")};

} // namespace

// Returns hx_emp, hx_emppay and hx_emp_hyu in that order, and Tables() appends them after the
// shell and company tables. A column added to a stored table later must be declared after all
// older columns, since AppendMissingColumns only appends at the end (state_chk aside). The tax_*
// columns of hx_emp are last accordingly, and rows that existed before the migration get their
// defaults: 'YES', 1, 0 and 100.
QList<TableDef> EmployeeTables() {
    QList<TableDef> tables;

    // One row per employee. Premium rates are kept as the texts typed ("1.5"): the wage-structure
    // formulas print them as stored.
    tables << TableBuilder(QStringLiteral("hx_emp"))
                  .text(QStringLiteral("comp_cd"), kCodeWidth)
                  .text(QStringLiteral("emp_cd"), kCodeWidth)
                  .text(QStringLiteral("emp_nm"), kNameWidth)
                  .text(QStringLiteral("jumin"), 30)
                  .text(QStringLiteral("issex"), kShortWidth)
                  .text(QStringLiteral("tel"), 50)
                  .text(QStringLiteral("addr"), kLineWidth)
                  .text(QStringLiteral("jikkb"), kNameWidth)
                  .text(QStringLiteral("jikcheck"), kNameWidth)
                  .text(QStringLiteral("knmu_jangso"), kLineWidth)
                  .text(QStringLiteral("upmu_desc"), kLineWidth)
                  .text(QStringLiteral("bankname"), kNameWidth)
                  .text(QStringLiteral("kaebun"), kNameWidth)
                  .number(QStringLiteral("payment"))
                  .texts({QStringLiteral("knro_type"), QStringLiteral("knro_type1"), QStringLiteral("knro_type2"),
                          QStringLiteral("knro_type3"), QStringLiteral("isja")},
                         kShortWidth)
                  .texts({QStringLiteral("dt_ipsa"), QStringLiteral("fdt_kye"), QStringLiteral("sdt_kye"),
                          QStringLiteral("dt_knkye")},
                         kShortWidth)
                  .text(QStringLiteral("buyang"), kShortWidth)
                  .text(QStringLiteral("div_tae"), kShortWidth)
                  .texts({QStringLiteral("tae_taejik_dt"), QStringLiteral("tae_hae_dt")}, kShortWidth)
                  .texts({QStringLiteral("tae_kum"), QStringLiteral("tae_sayu")}, kLineWidth)
                  .texts({QStringLiteral("his_ja"), QStringLiteral("his_hak"), QStringLiteral("his_mil"),
                          QStringLiteral("spec_etc"), QStringLiteral("his_kyung")})
                  .texts(ScheduleColumns(), kShortWidth)
                  .text(QStringLiteral("is42"), kShortWidth)
                  .number(QStringLiteral("mon_hyu_ilsu"))
                  .text(QStringLiteral("knro_spec"), kShortWidth)
                  .number(QStringLiteral("knro_ya"))
                  .texts({QStringLiteral("ishyu"), QStringLiteral("isyahyu")}, kShortWidth)
                  .texts({QStringLiteral("hal_rate1"), QStringLiteral("hal_rate2"), QStringLiteral("hal_rate3"),
                          QStringLiteral("hal_rate4"), QStringLiteral("hal_rate5")},
                         kShortWidth)
                  .texts({QStringLiteral("isauto"), QStringLiteral("isprint"), QStringLiteral("isseng")}, kShortWidth)
                  // Withholding from the table (added by migration 3): 갑근세자동, 공제대상가족수,
                  // 8세이상20세이하자녀수, 원천징수비율.
                  .text(QStringLiteral("tax_auto"), kShortWidth)
                  .withDefault(QStringLiteral("'YES'"))
                  .integer(QStringLiteral("tax_family"), QStringLiteral("1"))
                  .integer(QStringLiteral("tax_child"), QStringLiteral("0"))
                  .integer(QStringLiteral("tax_percent"), QStringLiteral("100"))
                  .key(kEmpKey)
                  .editedByWrapper();

    // One row per employee: the generated wage structure (hours, formula texts, hourly wages, amounts).
    {
        // A named builder is needed here because the numbered yeon_* series are added in loops
        // between the chained calls.
        TableBuilder b(QStringLiteral("hx_emppay"));
        b.text(QStringLiteral("comp_cd"), kCodeWidth)
            .text(QStringLiteral("emp_cd"), kCodeWidth)
            .text(QStringLiteral("div"), kShortWidth)
            .numbers({QStringLiteral("day_time"), QStringLiteral("day_time2"), QStringLiteral("day_time3")})
            .texts({QStringLiteral("day_str"), QStringLiteral("day_str2"), QStringLiteral("day_str3")})
            .numbers({QStringLiteral("ju_time"), QStringLiteral("ju_time2"), QStringLiteral("ju_time3")})
            .texts({QStringLiteral("ju_str"), QStringLiteral("ju_str2"), QStringLiteral("ju_str3")});
        // Adds yeon_time1 through yeon_time8 (both ends inclusive); yeon_time72 to yeon_time74
        // follow, and the yeon_str series mirrors the same layout.
        for (int i = 1; i <= 8; ++i)
            b.number(QStringLiteral("yeon_time%1").arg(i));
        b.numbers({QStringLiteral("yeon_time72"), QStringLiteral("yeon_time73"), QStringLiteral("yeon_time74")});
        for (int i = 1; i <= 8; ++i)
            b.text(QStringLiteral("yeon_str%1").arg(i));
        // The second Numbered call for "kb" differs from the first only by its extra "1" argument;
        // both series are declared in this table.
        b.texts({QStringLiteral("yeon_str72"), QStringLiteral("yeon_str73"), QStringLiteral("yeon_str74")})
            .numbers({QStringLiteral("tot_time"), QStringLiteral("tot_timej"), QStringLiteral("sikb1"),
                      QStringLiteral("sikb2"), QStringLiteral("monkb"), QStringLiteral("mon_time1"),
                      QStringLiteral("mon_time2")})
            .texts({QStringLiteral("mon_str1"), QStringLiteral("mon_str2")})
            .numbers(Numbered(QStringLiteral("kb"), 1, 16))
            .numbers({QStringLiteral("kbhap"), QStringLiteral("konghap"), QStringLiteral("silpay")})
            .numbers(Numbered(QStringLiteral("kong"), 1, 16))
            .numbers(Numbered(QStringLiteral("kb"), 1, 16, QStringLiteral("1")))
            .text(QStringLiteral("div_tae"), kShortWidth)
            .key(kEmpKey);
        // The built definition is marked editedByWrapper, which makes AppendMissingColumns look
        // for its state_chk column and keep it as the last stored column.
        tables << b.editedByWrapper();
    }

    // Break periods (div1 = work type) and special-work periods (div1 = "특근") of an employee, one
    // store; the special-work dialog reaches it through the view hv_emp_hyu.
    tables << TableBuilder(QStringLiteral("hx_emp_hyu"))
                  .text(QStringLiteral("comp_cd"), kCodeWidth)
                  .text(QStringLiteral("emp_cd"), kCodeWidth)
                  .text(QStringLiteral("div1"), kShortWidth)
                  .text(QStringLiteral("div2"), kShortWidth)
                  .text(QStringLiteral("sno"), kShortWidth)
                  .texts({QStringLiteral("hyu_begin"), QStringLiteral("hyu_end"), QStringLiteral("hyu_sil")},
                         kShortWidth)
                  .key({QStringLiteral("comp_cd"), QStringLiteral("emp_cd"), QStringLiteral("div1"),
                        QStringLiteral("div2"), QStringLiteral("sno")})
                  .editedByWrapper();

    // Tables() caches this list in a static once, so changes here take effect at program start;
    // stored databases only change through a migration.
    return tables;
}

} // namespace nemosa::schema
