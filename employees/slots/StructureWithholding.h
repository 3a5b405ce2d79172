#pragma once

#include "payroll/statutory/Statutory.h"

#include <QDate>
#include <QVariantMap>

#include <optional>

namespace nemosa {

/// Taxable monthly pay of a wage-structure row: kb01..kb16 less the non-taxable part of kb09..kb16
/// (pay-item flag taxfreeNN "YES", at most taxlimNN a month; no limit stored means the whole item).
qint64 StructureTaxablePay(const QVariantMap& emppay, const std::optional<QVariantMap>& payitem);

/// When the employee's tax_auto is "YES", sets kong01 (income tax) and kong02 (local income tax) of the
/// structure row from the withholding table for the payment month, with the employee's family,
/// children and ratio. Returns the calculation text, empty when the employee's tax is entered by hand.
/// Throws InputError for counts the table refuses.
QString ApplyStructureWithholding(const QVariantMap& emp, const std::optional<QVariantMap>& payitem,
                                  QVariantMap& emppay, const statutory::StatutoryFigures& figures,
                                  const QDate& payMonth);

/// While one lives, ApplyStructureWithholdingInForce reads the figures in force once and reuses them
/// (a company-wide regeneration would otherwise read the same figures for every employee).
class StatutoryFiguresRun {
public:
    StatutoryFiguresRun();
    ~StatutoryFiguresRun();
    StatutoryFiguresRun(const StatutoryFiguresRun&) = delete;
    StatutoryFiguresRun& operator=(const StatutoryFiguresRun&) = delete;

    /// The figures in force in `month`, read on the first call of the run for that month.
    const statutory::StatutoryFigures& figures(const QString& month);

private:
    QString m_month;
    std::optional<statutory::StatutoryFigures> m_figures;
    StatutoryFiguresRun* m_outer;
};

/// The same with the figures in force this month, read from the database (once per run while a
/// StatutoryFiguresRun lives).
QString ApplyStructureWithholdingInForce(const QVariantMap& emp, const std::optional<QVariantMap>& payitem,
                                         QVariantMap& emppay);

} // namespace nemosa
