#pragma once

#include "payroll/monthend/MonthEnd.h"
#include "payroll/monthend/PayTrend.h"

#include <QList>
#include <QString>
#include <QVariantMap>

// What the month-end steps read from the database, through the pooled connection of the session
// (inside a batch the reads see its rows).
namespace nemosa::monthend {

/// The company row (hx_comp) as a map; empty when the company does not exist.
QVariantMap CompanyRow(const QString& company);

/// The month's pay rows of kind 급여, each with the employee's `isprint`.
QList<QVariantMap> MonthPayRows(const QString& company, const QString& ye, const QString& mon);

/// Employed employees whose wage structure's hourly wage is below the minimum wage in force in
/// the month (none when no minimum wage is stored for it).
QList<MinimumWageFinding> MinimumWageFindings(const QString& company, const QString& month);

/// The codes of the rows not marked for printing, each followed by "," (as the report windows build it).
QString PrintExclusions(const QList<QVariantMap>& payRows);

/// The totals of every month of kind 급여 from twelve months before `month` ("yyyy-mm") to it.
QList<MonthFigures> StoredPayMonths(const QString& company, const QString& month);

} // namespace nemosa::monthend
