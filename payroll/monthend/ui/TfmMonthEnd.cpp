/*
 * Builds the month-end window: a masked month box, the insurance mode and option boxes, and run
 * and close buttons above a step label and progress bar, with a read-only summary beside the
 * twelve-month pay chart. A run copies the boxes into an Options value and hands it a progress
 * callback that drives the bar and label. It then calls RunMonthEnd synchronously and fills the
 * summary from its result. The chart is reloaded on show and after every run that is not a dry
 * run. It uses the stored pay months of the session's company up to the month in the box. A report
 * writer given through setReportWriter is used in place of one built from the default program and
 * the session's connection text.
 */
#include "payroll/monthend/ui/TfmMonthEnd.h"

#include "attendance/slots/KntaeRows.h"
#include "common/Errors.h"
#include "common/MessageService.h"
#include "common/Session.h"
#include "data/TMidServerService.h"
#include "payroll/monthend/MonthEnd.h"
#include "payroll/monthend/MonthEndRows.h"
#include "payroll/monthend/ReportProgram.h"
#include "payroll/monthend/ui/PayTrendChart.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <memory>

namespace nemosa::monthend {

TfmMonthEnd::TfmMonthEnd(QWidget* parent) : TWorkDialog(parent) {
    setWindowTitle(QStringLiteral("월마감"));
    setObjectName(QStringLiteral("TfmMonthEnd"));
    resize(1180, 640);
    auto* layout = new QVBoxLayout(this);

    auto* bar = new QHBoxLayout;
    m_month = new QLineEdit(this);
    m_month->setObjectName(QStringLiteral("eMonth"));
    m_month->setInputMask(QStringLiteral("9999-99"));
    m_month->setFixedWidth(90);
    m_structures = new QCheckBox(QStringLiteral("급여체계 재적용"), this);
    m_structures->setObjectName(QStringLiteral("cStructures"));
    m_dryRun = new QCheckBox(QStringLiteral("모의 실행 (저장하지 않음)"), this);
    m_dryRun->setObjectName(QStringLiteral("cDryRun"));
    m_insurance = new QComboBox(this);
    m_insurance->setObjectName(QStringLiteral("cInsu"));
    m_insurance->addItems({QStringLiteral("자동계산"), QStringLiteral("직접입력")});
    // Index 1 is "직접입력", so direct entry is the default; the shown text is what
    // InsuranceModeFromText later turns into the run's mode.
    m_insurance->setCurrentIndex(1);
    m_run = new QPushButton(QStringLiteral("실행"), this);
    m_run->setObjectName(QStringLiteral("btnRun"));
    auto* close = new QPushButton(QStringLiteral("종료"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    bar->addWidget(new QLabel(QStringLiteral("마감월"), this));
    bar->addWidget(m_month);
    bar->addWidget(new QLabel(QStringLiteral("4대보험"), this));
    bar->addWidget(m_insurance);
    bar->addWidget(m_structures);
    bar->addWidget(m_dryRun);
    bar->addStretch(1);
    bar->addWidget(m_run);
    bar->addWidget(close);
    layout->addLayout(bar);

    m_step = new QLabel(this);
    m_step->setObjectName(QStringLiteral("lblStep"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("pbMonthEnd"));
    // A range of 0 to 1000 lets the progress callback show fractions of a step, not just whole
    // steps.
    m_progress->setRange(0, 1000);
    m_progress->setValue(0);
    layout->addWidget(m_step);
    layout->addWidget(m_progress);

    auto* body = new QHBoxLayout;
    m_summary = new QPlainTextEdit(this);
    m_summary->setObjectName(QStringLiteral("mSummary"));
    m_summary->setReadOnly(true);
    m_summary->setMinimumWidth(420);
    m_trend = new PayTrendChart(this);
    body->addWidget(m_summary, 2);
    body->addWidget(m_trend, 3);
    layout->addLayout(body, 1);

    connect(m_run, &QPushButton::clicked, this, &TfmMonthEnd::btnRunClick);
    connect(close, &QPushButton::clicked, this, &TfmMonthEnd::btnCloseClick);
}

void TfmMonthEnd::FormShow() {
    const SessionState& s = Session();
    // The session's year and month are checked by parsing them with "-01" appended; an empty or
    // out-of-range part, e.g. "2024-13-01", fails the parse and today's month is used instead.
    QString month = s.WorkYear + u'-' + s.WorkMonth;
    if (!QDate::fromString(month + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd")).isValid())
        month = QDate::currentDate().toString(QStringLiteral("yyyy-MM"));
    m_month->setText(month);
    RunShowingErrors([this] { refreshTrend(); });
}

void TfmMonthEnd::refreshTrend() {
    const QString month = m_month->text();
    // The stored months are shaped by TwelveMonths into the list show12 draws, oldest first.
    m_trend->show12(TwelveMonths(StoredPayMonths(Session().CurrentCompCode, month), month));
}

void TfmMonthEnd::btnRunClick() {
    const QString month = m_month->text();
    // The input mask only demands digits; this pattern also limits the month to 01–12, so
    // "2024-00" or "2024-13" is refused before anything runs.
    static const QRegularExpression monthText(QStringLiteral("^\\d{4}-(0[1-9]|1[0-2])$"));
    if (!monthText.match(month).hasMatch()) {
        Messages().show(QStringLiteral("마감월은 yyyy-mm 형식으로 입력하세요."));
        return;
    }
    const bool dry = m_dryRun->isChecked();
    // A dry run skips the confirmation because it saves nothing.
    if (!dry && !Messages().confirm(QStringLiteral("%1 월마감을 실행합니다. 이 달의 급여가 새로 생성됩니다. 계속할까요?")
                                        .arg(month)))
        return;

    // The program is owned here only when no writer was handed in; o.reports points into it, so it
    // must live until RunMonthEnd returns, and it is freed when the slot ends.
    std::unique_ptr<ReportProgram> program;
    Options o;
    o.company = Session().CurrentCompCode;
    o.month = month;
    o.structures = m_structures->isChecked();
    o.dryRun = dry;
    o.checkWeeks = WeeklyHoursCheckOn();
    o.insurance = pay::InsuranceModeFromText(m_insurance->currentText());
    if (!m_writer)
        program = std::make_unique<ReportProgram>(ReportProgram::DefaultProgram(),
                                                  TMidServerService::ResolveConnectionText(Session().StoredConnText));
    o.reports = m_writer ? m_writer : program.get();
    o.progress = [this](const Progress& p) {
        // stepIndex counts from 1, so finished steps plus the fraction of the current one give the
        // bar value; e.g. step 3 of 5 at employee 2 of 8 gives (2 + 0.25) * 1000 / 5 = 450. max(1,
        // …) keeps a zero step count from dividing by zero.
        const double within = p.count > 0 ? double(p.index) / p.count : 0;
        m_progress->setValue(int((p.stepIndex - 1 + within) * 1000 / std::max(1, p.stepCount)));
        m_step->setText(p.index > 0 ? QStringLiteral("%1: %2 (%3/%4)").arg(StepName(p.step), p.employee).arg(p.index).arg(p.count)
                                    : StepName(p.step));
        // The run holds the GUI thread, so events are processed here to repaint the bar and label;
        // user input is excluded and the run button is disabled, so no second run can start
        // meanwhile.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };

    m_run->setEnabled(false);
    m_summary->clear();
    const Summary s = RunMonthEnd(o);
    m_run->setEnabled(true);
    // After a failed run the bar stays where the last progress report left it, showing how far the
    // run got.
    m_progress->setValue(s.ok() ? 1000 : m_progress->value());
    m_step->setText(s.ok() ? QStringLiteral("완료") : QStringLiteral("미완료"));
    m_summary->setPlainText(SummaryLines(s).join(u'\n'));
    // Only a real run changes stored pay, so the chart is not reloaded after a dry run.
    if (!dry)
        RunShowingErrors([this] { refreshTrend(); });
}

} // namespace nemosa::monthend
