#pragma once

#include "data/ui/DataSetModel.h"

#include <QWidget>

class QComboBox;
class QTableView;

namespace nemosa {

/// The employee list of the register ("인사코드", "성명", "주민번호") over slot 12, with the
/// filter "전체" / "재직자" / "퇴직자".
class EmpListPanel : public QWidget {
    Q_OBJECT
public:
    explicit EmpListPanel(QWidget* parent = nullptr);

    DataSetModel& model() { return m_model; }
    QTableView* grid() const { return m_grid; }
    QComboBox* filterBox() const { return m_filter; }
    /// Filters slot 12 by the choice: "재직자" div_tae = "재직", "퇴직자" div_tae = "퇴직", "전체" all.
    void applyFilter();

private:
    DataSetModel m_model;
    QTableView* m_grid;
    QComboBox* m_filter;
};

} // namespace nemosa
