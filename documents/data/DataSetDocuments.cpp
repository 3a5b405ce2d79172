/*
 * Connects the program's datasets to the document writers. It builds and opens the cell-map query
 * in its slot, wraps datasets or AdoSets slots in DataSetRowSource for
 * TQZWriteExcel::Write_DataSet, and resolves slot numbers to row sources for FillFromCellMap.
 */
#include "documents/data/DataSetDocuments.h"

#include "data/DataSetSlots.h"
#include "data/SqlText.h"
#include "data/TQZTable.h"
#include "documents/DocumentSteps.h"
#include "documents/TQZWriteExcel.h"
#include "documents/data/DataSetRowSource.h"
#include "data/SlotNumbers.h"

namespace nemosa {

QString CellMapSql(const QString& code) {
    // The code is quoted for the connection's backend (the codes are Hangul: SQL Server needs a
    // national literal).
    return QStringLiteral("select * from  cm_excel   where excel_cd = ") + SqlQuote(code);
}

void OpenCellMap(const QString& code) {
    // The cell-map slot is reloaded with the rows of this code; FillFromCellMap below reads the
    // cell map through a slot number.
    GlobalTable().IsOpen_Data(slot::CellMap, CellMapSql(code));
}

void Write_DataSet(TQZWriteExcel& writer, std::shared_ptr<const DataSet> ds, const QVariantList& TitleVar,
                   const QVariantList& ValueVar, const QVariantList& ColVar) {
    // The row source is a temporary that lives only until Write_DataSet returns.
    writer.Write_DataSet(DataSetRowSource(std::move(ds)), TitleVar, ValueVar, ColVar);
}

void Write_DataSet(TQZWriteExcel& writer, int slot, const QVariantList& TitleVar, const QVariantList& ValueVar,
                   const QVariantList& ColVar) {
    Write_DataSet(writer, AdoSets().at(slot), TitleVar, ValueVar, ColVar);
}

void FillFromCellMap(TQZWriteExcel& writer, int cellMapSlot, int sourceSlot, bool acceptF, bool guarded) {
    const DataSetRowSource cellMap = DataSetRowSource::ForSlot(cellMapSlot);
    const DataSetRowSource source = DataSetRowSource::ForSlot(sourceSlot);
    const int row = source.dataSet().RecNo();
    FillFromCellMap(writer, cellMap, source, row < 0 ? 0 : row, acceptF, guarded);
}

} // namespace nemosa
