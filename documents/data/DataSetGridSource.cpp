/*
 * Builds the GridSource that a list window shows from its dataset model and optional table view,
 * so the grid writer and the grid export take the same columns. The grid's data pointer refers to
 * the object's own row-source member, which is why the type is not copyable and is built anew for
 * each call.
 */
#include "documents/data/DataSetGridSource.h"

#include "data/ui/DataSetModel.h"
#include "documents/DocumentSteps.h"
#include "documents/TQZWriteExcel.h"

#include <QTableView>

namespace nemosa {

DataSetGridSource::DataSetGridSource(const DataSetModel& model, const QTableView* view)
    : m_rows(model.dataSet()) {
    m_grid.data = &m_rows;
    const DataSet& ds = m_rows.dataSet();
    for (int c = 0; c < model.columnCount(); ++c) {
        // Columns without a field and hidden columns are skipped, so grid column k need not be
        // model column k.
        const int field = model.fieldAt(c);
        if (field < 0 || (view && view->isColumnHidden(c)))
            continue;
        GridColumn col;
        col.title = model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        col.field = ds.FieldAt(field).name;
        if (view)
            col.widthPx = view->columnWidth(c);
        m_grid.columns.append(col);
    }
}

QString ExportGridToExcel(const DataSetModel& model, const QTableView* view) {
    const DataSetGridSource source(model, view);
    return ExportGridToExcel(source.grid());
}

void Write_Grid(TQZWriteExcel& writer, const DataSetModel& model, bool PaintTitle, const QTableView* view) {
    const DataSetGridSource source(model, view);
    writer.Write_Grid(source.grid(), PaintTitle);
}

} // namespace nemosa
