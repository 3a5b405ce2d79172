/*
 * Lays out the four withholding fields in one grid row through the employee form builder, and
 * reads the minimum wage in force for a month from the stored dated figures.
 */
#include "employees/register/EmpTaxGroup.h"

#include "employees/register/EmpFormBuilder.h"
#include "payroll/statutory/store/StatutoryStore.h"

#include <QDate>
#include <QGridLayout>
#include <QLineEdit>

namespace nemosa {

EmpTaxGroup::EmpTaxGroup(EmpFormBuilder& form, QWidget* parent) : QGroupBox(QStringLiteral("원천징수"), parent) {
    setObjectName(QStringLiteral("grpTax"));
    auto* g = new QGridLayout(this);
    g->setContentsMargins(4, 2, 4, 2);
    form.combo(g, 0, 0, QStringLiteral("갑근세자동"), QStringLiteral("tax_auto"), {QStringLiteral("YES"), QStringLiteral("NO")});
    form.edit(g, 0, 1, QStringLiteral("공제대상가족수"), QStringLiteral("tax_family"))->setAlignment(Qt::AlignRight);
    form.edit(g, 0, 2, QStringLiteral("8세이상20세이하자녀수"), QStringLiteral("tax_child"))->setAlignment(Qt::AlignRight);
    form.combo(g, 0, 3, QStringLiteral("원천징수비율"), QStringLiteral("tax_percent"),
               {QStringLiteral("80"), QStringLiteral("100"), QStringLiteral("120")});
}

double MinimumWageInForce(const QDate& day) {
    return statutory::FigureInForce(statutory::figure::MinimumWage, day.toString(QStringLiteral("yyyy-MM"))).toDouble();
}

} // namespace nemosa
