#pragma once

#include <QString>

class QSqlDatabase;

namespace nemosa {

/// Inserts the delivered cell-map rows (CellMapSeed) that cm_excel does not hold yet, keyed by
/// document code, row and column; rows already there (also edited ones) are left alone.
/// Returns an empty text on success, else the database's error text.
QString SeedCellMaps(QSqlDatabase& db);

} // namespace nemosa
