#pragma once

#include "documents/MemoryRowSource.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace nemosa {

/// One row of the cell map cm_excel.
struct CellMapEntry {
    QString excel_cd;
    QString isuse;
    QString datatype;
    QString eng;
    int row = 0;
    int col = 0;
};

/// The cell maps delivered with the templates: "근로자명부", "근로계약서_교대", "근로계약서_" + each
/// contract type and "개인급여체계1".
const QList<CellMapEntry>& CellMapSeed();
/// The same rows keyed by the cm_excel column names (excel_cd, isuse, datatype, eng, row, col).
QList<QVariantMap> CellMapSeedRows();
/// The map of one document as a row source with the cm_excel columns, as the map statement reads it.
MemoryRowSource CellMapSource(const QList<CellMapEntry>& entries);
/// The delivered map of one document code.
QList<CellMapEntry> CellMapSeedFor(const QString& code);

} // namespace nemosa
