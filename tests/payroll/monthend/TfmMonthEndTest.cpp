/*
 * Drives the TfmMonthEnd window against the Office fixture, with March pay stored for two people.
 * It makes a dry run and then a real run for the session company C001. It checks the summary text,
 * the progress bar, the stored rows and the twelve-month chart with its change text.
 */
#include "tests/payroll/monthend/OfficeFixture.h"

#include "common/Session.h"
#include "payroll/monthend/ReportProgram.h"
#include "payroll/monthend/ui/PayTrendChart.h"
#include "payroll/monthend/ui/TfmMonthEnd.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCheckBox>
#include <QLineEdit>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QProgressBar>

#include <gtest/gtest.h>

using namespace nemosa;
using namespace nemosa::monthend;

TEST(MonthEndWindowTest, RunsTheSessionCompanyAndDrawsTheTwelveMonths) {
    test::Office office;
    // March was paid to two people.
    for (const char* emp : {"E001", "E002"})
        office.exec(QStringLiteral("insert into hx_pay (comp_cd, emp_cd, ye, mon, div, emp_nm, kb01, kbhap, konghap, "
                                   "silpay, state_chk) values ('C001', '%1', '2024', '03', '급여', '', 2000000, "
                                   "2000000, 100000, 1900000, 0)")
                        .arg(QString::fromLatin1(emp)));
    Session().CurrentCompCode = QStringLiteral("C001");
    // Any question the window asks is answered Yes, so a confirmation does not hold up a run.
    office.env.messages().setDefaultAnswer(MsgButton::Yes);
    ReportProgram reports(office.fakeProgram(), office.db.connectionText());

    TfmMonthEnd w;
    w.setReportWriter(&reports);
    w.show();
    // The month starts at the session's 2024-04, set by the Office constructor.
    EXPECT_EQ(w.monthEdit()->text(), QStringLiteral("2024-04"));
    // Before any run April has no pay, so March's 4,000,000 and 2 people fall to nothing: -100.0 %
    // and -2 people.
    EXPECT_EQ(w.trend()->changeText(), QStringLiteral("지급총액 -100.0 %, 인원 -2명"));

    // A dry run first: figures, nothing stored, the picture unchanged.
    w.dryRunBox()->setChecked(true);
    w.btnRunClick();
    EXPECT_TRUE(w.summaryText()->toPlainText().contains(QStringLiteral("모의 실행: 저장하지 않음")));
    EXPECT_EQ(office.value(QStringLiteral("select count(*) from hx_pay where mon = '04'")), QStringLiteral("0"));

    w.dryRunBox()->setChecked(false);
    w.btnRunClick();
    const QString summary = w.summaryText()->toPlainText();
    EXPECT_TRUE(summary.endsWith(QStringLiteral("월마감 완료"))) << summary.toStdString();
    EXPECT_EQ(w.progressBar()->value(), 1000);
    EXPECT_EQ(office.value(QStringLiteral("select count(*) from hx_pay where mon = '04'")), QStringLiteral("3"));

    // Twelve months of bars (pay, deductions, net in 10,000 won) and the headcount line.
    QChart* chart = w.trend()->chart();
    ASSERT_EQ(chart->series().size(), 2);
    auto* bars = qobject_cast<QBarSeries*>(chart->series()[0]);
    auto* heads = qobject_cast<QLineSeries*>(chart->series()[1]);
    ASSERT_TRUE(bars && heads);
    ASSERT_EQ(bars->barSets().size(), 3);
    QBarSet* pay = bars->barSets()[0];
    EXPECT_EQ(pay->label(), QStringLiteral("지급총액"));
    ASSERT_EQ(pay->count(), 12);
    // Index 10 is March: 2 × 2,000,000 = 4,000,000 won, which is 400 in units of 10,000.
    EXPECT_DOUBLE_EQ(pay->at(10), 400);
    const double april = office.value(QStringLiteral("select sum(kbhap) from hx_pay where mon = '04'")).toDouble();
    EXPECT_DOUBLE_EQ(pay->at(11), april / 10000);
    // April counts the 3 paid employees, and index 0 (2023-05) has no stored pay.
    EXPECT_DOUBLE_EQ(heads->at(11).y(), 3);
    EXPECT_DOUBLE_EQ(heads->at(0).y(), 0);
    const QString change = w.trend()->changeText();
    EXPECT_TRUE(change.startsWith(QStringLiteral("지급총액 +"))) << change.toStdString();
    // Headcount goes from 2 in March to 3 in April.
    EXPECT_TRUE(change.endsWith(QStringLiteral(" %, 인원 +1명"))) << change.toStdString();
}
