#pragma once

#include <QGroupBox>

class QDate;

namespace nemosa {

class EmpFormBuilder;

/// The withholding fields of an employee (slot 12): 갑근세자동, 공제대상가족수, 8세이상20세이하자녀수,
/// 원천징수비율. With 갑근세자동 "YES" the wage structure takes its income tax from the table.
class EmpTaxGroup : public QGroupBox {
    Q_OBJECT
public:
    EmpTaxGroup(EmpFormBuilder& form, QWidget* parent);
};

/// The hourly minimum wage in force on a day (from the dated figures); 0 when none is stored.
double MinimumWageInForce(const QDate& day);

} // namespace nemosa
