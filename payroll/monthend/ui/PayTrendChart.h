#pragma once

#include "payroll/monthend/PayTrend.h"

#include <QWidget>

class QLabel;
class QChart;
class QChartView;

namespace nemosa::monthend {

/// The last twelve months at a glance: total pay, deductions and net pay as bars, the headcount as
/// a line on an axis of its own, and this month's change in words below.
class PayTrendChart : public QWidget {
    Q_OBJECT
public:
    explicit PayTrendChart(QWidget* parent = nullptr);

    /// Draws the twelve months (oldest first); the last two make the change text.
    void show12(const QList<MonthFigures>& months);

    QChart* chart() const;
    QString changeText() const;

private:
    QChartView* m_view = nullptr;
    QLabel* m_change = nullptr;
};

} // namespace nemosa::monthend
