#pragma once

class QBoxLayout;
class QPushButton;
class QString;
class QTableView;

namespace nemosa {

class DataSetModel;

/// The employee grid of the document lists: "인사코드", "성명", "주민등록번호", "전화번호", "계약형태",
/// "주소" over slot 12, read only, whole rows selected; the model follows the grid's current row.
void SetUpEmployeeGrid(QTableView* grid, DataSetModel& model);

/// A toolbar button of the document lists, added to `row`.
QPushButton* AddListButton(QBoxLayout* row, const QString& name, const QString& caption);

/// Opens what the document lists read beside the employees: the company (slot 30), the pay
/// structures (slot 34) and the pay items (slot 42) of the current company.
void OpenEmployeeListSources();

} // namespace nemosa
