#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;
class QHBoxLayout;

namespace nemosa {

class DataSet;
class DataSetModel;

/// Controls and steps the pay report windows share.
namespace paylist {

/// Year box: four digits.
QLineEdit* YearEdit();
/// Drop-down list "01".."12".
QComboBox* MonthBox();
/// Drop-down list of fixed items; the first is chosen.
QComboBox* ListBox(const QString& objectName, const QStringList& items, bool editable = false);
QPushButton* Button(const QString& caption, const QString& objectName);

/// The pay row grid: 출력대상자 (when `printMark`), 인사코드, 성명, 급여구분, 기본월급, 급여합, 공제합,
/// 실급여, and 직급 (when `withGrade`). A click on the print mark toggles it between "Yes" and "No".
void SetUpPayGrid(QTableView* grid, DataSetModel& model, bool printMark, bool withGrade);

/// Runs the row check over the rows and shows one message per failing row; true when all passed.
bool ShowRowCheck(const DataSet& rows);

/// Opens `slot` with `sql` (kept in the session's SqlText) and runs the row check on it; the print
/// button is shown first and hidden again when a row fails.
void QueryAndCheck(int slot, const QString& sql, QPushButton* print);

/// Opens the company's rows: the company row (slot 30, when `companyRow`), the pay items (42) and
/// the employee register (12).
void OpenCompanyRows(bool companyRow);

/// The month bar: "년도" year, "월" month, "구분" pay kind, then the further widgets, a stretch and the buttons.
QHBoxLayout* MonthBar(QLineEdit* year, QComboBox* month, QComboBox* kind, const QList<QWidget*>& further,
                      const QList<QPushButton*>& buttons);

/// The pay date of the report requests (knro_type3 and dt_pay of the company row in slot 30).
QString CompanyPayDate(const QString& year, const QString& month);

/// Puts the session's working year and month into the boxes / takes them back.
void LoadWorkMonth(QLineEdit* year, QComboBox* month);
void StoreWorkMonth(const QLineEdit* year, const QComboBox* month);

/// A text field of the first row of a slot's dataset (empty when none).
QString SlotText(int slot, const QString& field);

} // namespace paylist
} // namespace nemosa
