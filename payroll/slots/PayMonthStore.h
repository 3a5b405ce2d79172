#pragma once

#include "payroll/slots/PaySlots.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace nemosa::pay {

/// Name of the built-in procedure that replaces a month's pay rows of one kind.
QString ReplacePayMonthProcedureName();

/// Registers the procedure with the data service (idempotent).
void InstallPayProcedures();

/// Deletes every hx_pay row of the key's company, year, month and kind and inserts `rows`, all in
/// one transaction through the data service: on any failure nothing changes. Returns an empty text
/// on success, else the reason (the database's message).
QString ReplacePayMonth(const PayMonthKey& key, const QList<QVariantMap>& rows);

} // namespace nemosa::pay
