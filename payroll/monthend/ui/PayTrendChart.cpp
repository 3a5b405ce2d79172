/*
 * Shows the twelve-month pay window as a chart: bars for total pay, deductions and net pay in
 * units of 10,000 won, and a headcount line on its own right-hand axis. Below the chart, a bold
 * label gives the change text for the last two months. Each show12 call replaces the whole chart.
 */
#include "payroll/monthend/ui/PayTrendChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

namespace nemosa::monthend {

PayTrendChart::PayTrendChart(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The view starts with an empty titled chart, so chart() is never null before show12.
    auto* first = new QChart;
    first->setTitle(QStringLiteral("최근 12개월 급여"));
    m_view = new QChartView(first, this);
    m_view->setObjectName(QStringLiteral("chartTrend"));
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setMinimumSize(480, 320);
    m_change = new QLabel(this);
    m_change->setObjectName(QStringLiteral("lblChange"));
    QFont bold = m_change->font();
    bold.setBold(true);
    m_change->setFont(bold);
    // The stretch of 1 lets the chart take the spare height, leaving the label at its own height.
    layout->addWidget(m_view, 1);
    layout->addWidget(m_change);
}

QChart* PayTrendChart::chart() const { return m_view->chart(); }

QString PayTrendChart::changeText() const { return m_change->text(); }

void PayTrendChart::show12(const QList<MonthFigures>& months) {
    // A fresh chart each time: series and axes taken out of a chart that was drawn leave their labels
    // drawn under the new ones.
    auto* c = new QChart;
    c->setTitle(QStringLiteral("최근 12개월 급여"));
    QChart* old = m_view->chart();
    // The new chart is installed before the old one is deleted, so the view never holds a freed
    // chart. Any QChart pointer obtained earlier from chart() is invalid after this call.
    m_view->setChart(c);
    delete old;

    auto* pay = new QBarSet(QStringLiteral("지급총액"));
    auto* deductions = new QBarSet(QStringLiteral("공제총액"));
    auto* net = new QBarSet(QStringLiteral("실지급액"));
    auto* heads = new QLineSeries;
    heads->setName(QStringLiteral("인원"));
    QStringList categories;
    double top = 0;
    int most = 0;
    for (int i = 0; i < months.size(); ++i) {
        // Amounts are divided by 10,000 to match the 만원 axis; 35,000,000 won plots as 3500.
        const MonthFigures& m = months[i];
        *pay << m.kbhap / 10000.0;
        *deductions << m.konghap / 10000.0;
        *net << m.silpay / 10000.0;
        // The x value is the month's index, which matches its category position on the shared bar
        // axis.
        heads->append(i, m.headcount);
        categories << m.month.mid(2); // "24-04"
        top = std::max(top, m.kbhap / 10000.0);
        most = std::max(most, m.headcount);
    }
    auto* bars = new QBarSeries;
    bars->append({pay, deductions, net});
    c->addSeries(bars);
    c->addSeries(heads);

    auto* x = new QBarCategoryAxis;
    x->append(categories);
    auto* won = new QValueAxis;
    won->setTitleText(QStringLiteral("만원"));
    won->setLabelFormat(QStringLiteral("%.0f"));
    // The 10 % headroom keeps the tallest bar below the top edge. When every total is zero, the
    // range becomes 0 to 1 instead of empty.
    won->setRange(0, top > 0 ? top * 1.1 : 1);
    auto* people = new QValueAxis;
    people->setTitleText(QStringLiteral("명"));
    people->setLabelFormat(QStringLiteral("%d"));
    // One extra step above the largest headcount, with a floor of 1 so the range is never empty.
    people->setRange(0, std::max(1, most + 1));
    c->addAxis(x, Qt::AlignBottom);
    c->addAxis(won, Qt::AlignLeft);
    c->addAxis(people, Qt::AlignRight);
    bars->attachAxis(x);
    bars->attachAxis(won);
    heads->attachAxis(x);
    heads->attachAxis(people);

    // Fewer than two months clears the label.
    m_change->setText(months.size() >= 2 ? ChangeText(months[months.size() - 2], months.last()) : QString());
}

} // namespace nemosa::monthend
