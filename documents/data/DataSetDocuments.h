#pragma once

#include "data/DataSet.h"

#include <QString>
#include <QVariantList>

#include <memory>

namespace nemosa {

class TQZWriteExcel;

/// The statement that reads the cell map of a document, the code quoted for the connection's backend.
QString CellMapSql(const QString& code);

/// Opens the cell map of a document (rows of cm_excel whose excel_cd is `code`) into slot 47.
void OpenCellMap(const QString& code);

/// Write_DataSet over a dataset: titles at ExcelRowCursor, then one worksheet row per visible row.
void Write_DataSet(TQZWriteExcel& writer, std::shared_ptr<const DataSet> ds, const QVariantList& TitleVar,
                   const QVariantList& ValueVar, const QVariantList& ColVar);
/// The same over the dataset of a slot of AdoSets.
void Write_DataSet(TQZWriteExcel& writer, int slot, const QVariantList& TitleVar, const QVariantList& ValueVar,
                   const QVariantList& ColVar);

/// FillFromCellMap with the cell map of slot `cellMapSlot` and the current row of slot `sourceSlot`
/// (its first row when none is current; an empty source writes empty cells).
void FillFromCellMap(TQZWriteExcel& writer, int cellMapSlot, int sourceSlot, bool acceptF, bool guarded);

} // namespace nemosa
