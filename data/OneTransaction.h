#pragma once

#include <QString>
#include <QStringList>

namespace nemosa {

/// Runs statements on the current connection inside one transaction: all of them are written, or,
/// when one fails, none. Returns an empty text when all were written, else the database's message
/// of the failing statement (written to the error log with its values masked).
QString ExecInOneTransaction(const QStringList& statements);

} // namespace nemosa
