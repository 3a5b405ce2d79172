#pragma once

#include "documents/RowSource.h"
#include "documents/data/DataSetRowSource.h"

class QTableView;

namespace nemosa {

class DataSetModel;
class TQZWriteExcel;

/// The grid a list window shows, as the grid writes and the grid export see it: the model's
/// columns (those the view hides left out) with their header titles, fields and widths (the view's
/// column widths; 64 pixels without a view), over the dataset the model shows.
class DataSetGridSource {
public:
    explicit DataSetGridSource(const DataSetModel& model, const QTableView* view = nullptr);
    DataSetGridSource(const DataSetGridSource&) = delete;
    DataSetGridSource& operator=(const DataSetGridSource&) = delete;

    const GridSource& grid() const { return m_grid; }

private:
    DataSetRowSource m_rows;
    GridSource m_grid;
};

/// ExportGridToExcel of the grid a model (and its view) shows.
QString ExportGridToExcel(const DataSetModel& model, const QTableView* view = nullptr);
/// Write_Grid of the grid a model (and its view) shows.
void Write_Grid(TQZWriteExcel& writer, const DataSetModel& model, bool PaintTitle, const QTableView* view = nullptr);

} // namespace nemosa
