/*
 * Lays out the personal and contract fields of the employee row through the form builder, in a
 * grid of seven rows and four columns. It also supplies the list of date fields and a caption
 * lookup that callers use to name a field in messages. Most boxes are bound by the builder, while
 * payment is added as an unbound box.
 */
#include "employees/register/EmpPersonalPage.h"

#include "employees/register/EmpFormBuilder.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHash>
#include <QLineEdit>

namespace nemosa {

namespace {

// Holds captions only for the six date fields and payment; any other field falls back to its own
// name.
const QHash<QString, QString>& Captions() {
    static const QHash<QString, QString> c{
        {QStringLiteral("dt_ipsa"), QStringLiteral("입사일")},
        {QStringLiteral("fdt_kye"), QStringLiteral("계약시작일")},
        {QStringLiteral("sdt_kye"), QStringLiteral("계약종료일")},
        {QStringLiteral("dt_knkye"), QStringLiteral("계약갱신일")},
        {QStringLiteral("tae_hae_dt"), QStringLiteral("해고일")},
        {QStringLiteral("tae_taejik_dt"), QStringLiteral("퇴직일")},
        {QStringLiteral("payment"), QStringLiteral("책정급여")},
    };
    return c;
}

} // namespace

QStringList EmpPersonalPage::DateFields() {
    return {QStringLiteral("dt_ipsa"), QStringLiteral("fdt_kye"), QStringLiteral("sdt_kye"),
            QStringLiteral("dt_knkye"), QStringLiteral("tae_hae_dt"), QStringLiteral("tae_taejik_dt")};
}

// An unknown field returns itself, so "tel" gives "tel".
QString EmpPersonalPage::CaptionOf(const QString& field) { return Captions().value(field, field); }

EmpPersonalPage::EmpPersonalPage(EmpFormBuilder& f, QWidget* parent) : QWidget(parent) {
    auto* g = new QGridLayout(this);
    g->setContentsMargins(4, 4, 4, 4);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);
    // The employee code can be seen here but not edited.
    f.edit(g, 0, 0, QStringLiteral("인사코드"), QStringLiteral("emp_cd"))->setReadOnly(true);
    f.edit(g, 0, 1, QStringLiteral("성명"), QStringLiteral("emp_nm"));
    // Limits entry to 14 characters.
    f.edit(g, 0, 2, QStringLiteral("생년월일"), QStringLiteral("jumin"))->setMaxLength(14);
    f.edit(g, 0, 3, QStringLiteral("전화번호"), QStringLiteral("tel"));

    // addr gets the extra argument 2, as upmu_desc does, and the next box on this row starts at
    // column 2.
    f.edit(g, 1, 0, QStringLiteral("주소"), QStringLiteral("addr"), 2);
    f.edit(g, 1, 2, QStringLiteral("직급/직위/직책"), QStringLiteral("jikkb"));
    f.edit(g, 1, 3, QStringLiteral("근무부서"), QStringLiteral("knmu_jangso"));

    f.combo(g, 2, 0, QStringLiteral("근로의형태"), QStringLiteral("knro_type"),
            {QStringLiteral("상근제"), QStringLiteral("2교대제"), QStringLiteral("3교대제")});
    f.combo(g, 2, 1, QStringLiteral("급여의형태"), QStringLiteral("knro_type1"),
            {QStringLiteral("시급제"), QStringLiteral("월급제"), QStringLiteral("연봉제")});
    f.combo(g, 2, 2, QStringLiteral("근로계약의 형태"), QStringLiteral("knro_type2"),
            {QStringLiteral("상용"), QStringLiteral("수습"), QStringLiteral("시용"), QStringLiteral("연봉"),
             QStringLiteral("촉탁"), QStringLiteral("경비"), QStringLiteral("연소자"), QStringLiteral("단시간")});
    f.combo(g, 2, 3, QStringLiteral("연봉지급방법"), QStringLiteral("knro_type3"),
            {QStringLiteral("1/12"), QStringLiteral("1/13")});

    // Read by the window itself, so that a wrong number is named with its caption.
    f.unbound(g, 3, 0, QStringLiteral("책정급여"), QStringLiteral("payment"))->setAlignment(Qt::AlignRight);
    f.edit(g, 3, 1, QStringLiteral("업무내용"), QStringLiteral("upmu_desc"), 2);
    f.combo(g, 3, 3, QStringLiteral("고용자격취득"), QStringLiteral("IsJa"), {QStringLiteral("YES"), QStringLiteral("NO")});

    f.edit(g, 4, 0, QStringLiteral("입사일"), QStringLiteral("dt_ipsa"));
    f.edit(g, 4, 1, QStringLiteral("계약기간"), QStringLiteral("fdt_kye"));
    f.edit(g, 4, 2, QStringLiteral("~"), QStringLiteral("sdt_kye"));
    f.edit(g, 4, 3, QStringLiteral("계약갱신일"), QStringLiteral("dt_knkye"));

    f.edit(g, 5, 0, QStringLiteral("은행명"), QStringLiteral("bankname"));
    f.edit(g, 5, 1, QStringLiteral("계좌번호"), QStringLiteral("kaebun"));
    // The first choice is empty so that buyang can be left unset.
    f.combo(g, 5, 2, QStringLiteral("부양가족"), QStringLiteral("buyang"),
            {QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
             QStringLiteral("5"), QStringLiteral("6")});
    // These are the two values the list panel's applyFilter compares div_tae with.
    f.combo(g, 5, 3, QStringLiteral("퇴직구분"), QStringLiteral("div_tae"),
            {QStringLiteral("재직"), QStringLiteral("퇴직")});
    // Row 6 has only this box, placed under 퇴직구분 in column 3.
    f.edit(g, 6, 3, QStringLiteral("퇴직일"), QStringLiteral("tae_taejik_dt"));
    // The null check skips date fields this page does not create, such as tae_hae_dt.
    for (const QString& d : DateFields())
        if (QLineEdit* e = f.lineEdit(d))
            e->setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
}

} // namespace nemosa
