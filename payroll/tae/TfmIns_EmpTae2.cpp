/*
 * A severance calculator window: the typed retirement figures on one side and the program's own
 * computation on the other, refreshed on every text or date change. Recompute gathers the boxes,
 * converts them through SeveranceInputOf and runs statutory::ComputeSeverance. It then writes each
 * figure into the label of its caption, or shows the InputError text in the note. Button1Click
 * runs the same computation and hands the boxes and the result to FillSeveranceSheet, which fills
 * a copy of the "퇴직금산정서" template.
 */
#include "payroll/tae/TfmIns_EmpTae2.h"

#include "common/Errors.h"
#include "common/NumberFormat.h"
#include "common/Session.h"
#include "documents/DocumentSteps.h"
#include "documents/TQZWriteExcel.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace nemosa {

namespace {

// Whole won with thousands separators, so 13431402 shows as "13,431,402".
QString Won(qint64 won) {
    return FormatFloat(QStringLiteral("#,##0"), static_cast<double>(won));
}

} // namespace

TfmIns_EmpTae2::TfmIns_EmpTae2(QWidget* parent) : TWorkDialog(parent) {
    setObjectName(QStringLiteral("fmIns_EmpTae2"));
    setWindowTitle(QStringLiteral("퇴직금계산"));
    resize(820, 560);
    auto* layout = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    auto* print = new QPushButton(QStringLiteral("퇴직금계산출력"));
    print->setObjectName(QStringLiteral("Button1"));
    auto* closeButton = new QPushButton(QStringLiteral("종료"));
    closeButton->setObjectName(QStringLiteral("btnClose"));
    tools->addWidget(print);
    tools->addWidget(closeButton);
    tools->addStretch(1);
    layout->addLayout(tools);
    connect(print, &QPushButton::clicked, this, &TfmIns_EmpTae2::Button1Click);
    connect(closeButton, &QPushButton::clicked, this, &TfmIns_EmpTae2::btnCloseClick);

    auto* body = new QHBoxLayout;
    layout->addLayout(body, 1);
    auto* inputs = new QVBoxLayout;
    body->addLayout(inputs, 1);

    // Every line edit recomputes on each text change, so the figures follow the typing.
    auto edit = [this](const QString& name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        TagMoveOnEnter(e);
        connect(e, &QLineEdit::textChanged, this, &TfmIns_EmpTae2::Recompute);
        return e;
    };
    auto date = [this](const QString& name) {
        auto* d = new QDateEdit(this);
        d->setObjectName(name);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
        TagMoveOnEnter(d);
        connect(d, &QDateEdit::dateChanged, this, &TfmIns_EmpTae2::Recompute);
        return d;
    };
    auto* person = new QFormLayout;
    e_emp_nm = edit(QStringLiteral("e_emp_nm"));
    e_emp_nm->setText(QStringLiteral("홍길동"));
    // Setting these dates fires dateChanged. Recompute returns early because e_tong does not exist
    // yet.
    e_dt_ipsa = date(QStringLiteral("e_dt_ipsa"));
    e_tae_taejik_dt = date(QStringLiteral("e_tae_taejik_dt"));
    const QDate today = QDate::currentDate();
    e_dt_ipsa->setDate(today.addYears(-1));
    e_tae_taejik_dt->setDate(today);
    person->addRow(QStringLiteral("성명 *"), e_emp_nm);
    person->addRow(QStringLiteral("입사일자"), e_dt_ipsa);
    person->addRow(QStringLiteral("퇴직일"), e_tae_taejik_dt);
    inputs->addLayout(person);

    auto* wages = new QGroupBox(QStringLiteral("최종 3월분의 임금"));
    auto* wagesForm = new QFormLayout(wages);
    // The four period boxes, e_giganpay1 to e_giganpay4, fill the four entries of periodPay in
    // boxes().
    for (int i = 0; i < 4; ++i) {
        e_giganpay[i] = edit(QStringLiteral("e_giganpay%1").arg(i + 1));
        wagesForm->addRow(QStringLiteral("%1기간임금").arg(i + 1), e_giganpay[i]);
    }
    inputs->addWidget(wages);

    auto* other = new QGroupBox(QStringLiteral("기타자료"));
    auto* otherForm = new QFormLayout(other);
    e_tae_sang = edit(QStringLiteral("e_tae_sang"));
    e_tae_yeon = edit(QStringLiteral("e_tae_yeon"));
    e_tae_kong = edit(QStringLiteral("e_tae_kong"));
    e_tong = edit(QStringLiteral("e_tong"));
    otherForm->addRow(QStringLiteral("상여금"), e_tae_sang);
    otherForm->addRow(QStringLiteral("년차수당"), e_tae_yeon);
    otherForm->addRow(QStringLiteral("공제할금액"), e_tae_kong);
    otherForm->addRow(QStringLiteral("통상임금"), e_tong);
    inputs->addWidget(other);
    inputs->addStretch(1);

    // The program's own computation, beside the sheet the template computes.
    auto* own = new QGroupBox(QStringLiteral("프로그램 계산"));
    auto* ownForm = new QFormLayout(own);
    // Each caption is also the key that figure() and Recompute's setter look up. Captions must
    // stay unique and must match the set calls exactly.
    for (const QString& caption :
         {QStringLiteral("계속근로일수"), QStringLiteral("산정기간"), QStringLiteral("1일 평균임금"),
          QStringLiteral("적용 1일 임금"), QStringLiteral("퇴직금"), QStringLiteral("근속연수"),
          QStringLiteral("퇴직소득세"), QStringLiteral("지방소득세"), QStringLiteral("차인 지급액")}) {
        auto* label = new QLabel;
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ownForm->addRow(caption, label);
        m_figures.append({caption, label});
    }
    m_note = new QLabel;
    m_note->setWordWrap(true);
    ownForm->addRow(m_note);
    body->addWidget(own, 1);
    // The first computation runs once every box exists, with the default dates and empty amounts.
    Recompute();
}

void TfmIns_EmpTae2::FormShow() {
    e_emp_nm->setFocus();
}

SeveranceBoxes TfmIns_EmpTae2::boxes() const {
    SeveranceBoxes b;
    b.name = e_emp_nm->text();
    // SeveranceInputOf parses the date edits' display text. The "yyyy-MM-dd" display format set in
    // the constructor must therefore match what ReadDate accepts.
    b.entryText = e_dt_ipsa->text();
    b.exitText = e_tae_taejik_dt->text();
    for (int i = 0; i < 4; ++i)
        b.periodPay[i] = e_giganpay[i]->text();
    b.bonus = e_tae_sang->text();
    b.leavePay = e_tae_yeon->text();
    b.deduction = e_tae_kong->text();
    b.ordinaryDaily = e_tong->text();
    return b;
}

// Looks the caption up one entry at a time; an unknown caption gives an empty string.
QString TfmIns_EmpTae2::figure(const QString& caption) const {
    for (const auto& [name, label] : m_figures)
        if (name == caption)
            return label->text();
    return {};
}

void TfmIns_EmpTae2::Recompute() {
    // e_tong is the last box created. A null e_tong means the constructor's setText and setDate
    // calls are still firing signals.
    if (!e_tong)
        return; // still building the boxes
    // Labels are cleared first so a failing input leaves no stale figure from an earlier
    // computation.
    for (auto& entry : m_figures)
        entry.second->clear();
    try {
        const SeveranceBoxes b = boxes();
        const statutory::SeveranceResult r = statutory::ComputeSeverance(SeveranceInputOf(b));
        // The setter fills every label whose caption matches. In the calls below, the period ends
        // one day before the exit date in the date edit, not a date from the result. The tax
        // labels stay empty when taxComputed is false. The net payment subtracts the deduction box
        // from the severance.
        const auto set = [this](const QString& caption, const QString& text) {
            for (auto& entry : m_figures)
                if (entry.first == caption)
                    entry.second->setText(text);
        };
        set(QStringLiteral("계속근로일수"), QStringLiteral("%1일").arg(Won(r.serviceDays)));
        set(QStringLiteral("산정기간"), QStringLiteral("%1 ~ %2 (%3일)")
                                            .arg(r.periodStart.toString(QStringLiteral("yyyy-MM-dd")),
                                                 e_tae_taejik_dt->date().addDays(-1).toString(QStringLiteral("yyyy-MM-dd")))
                                            .arg(r.periodDays));
        set(QStringLiteral("1일 평균임금"), JeonWonText(r.averageDailyJeon));
        set(QStringLiteral("적용 1일 임금"), JeonWonText(r.dailyJeon));
        set(QStringLiteral("퇴직금"), Won(r.severance));
        set(QStringLiteral("근속연수"), QStringLiteral("%1년").arg(r.serviceYears));
        set(QStringLiteral("퇴직소득세"), r.taxComputed ? Won(r.retirementIncomeTax) : QString());
        set(QStringLiteral("지방소득세"), r.taxComputed ? Won(r.localTax) : QString());
        set(QStringLiteral("차인 지급액"), Won(r.severance - SeveranceAmount(b.deduction)));
        // The engine's explanatory text replaces any earlier error message.
        m_note->setText(r.text);
    } catch (const InputError& e) {
        // Figures set before the failing step stay shown. For example, a non-numeric deduction
        // throws at the last figure, so the other figures remain beside this message.
        m_note->setText(e.text());
    }
}

void TfmIns_EmpTae2::Button1Click() {
    // Cleared first so lastOutput is empty when the output fails.
    m_lastOutput.clear();
    // The boxes are read once, and the severance is computed again inside the template step
    // instead of being taken from the labels.
    const SeveranceBoxes b = boxes();
    RunTemplateDocument(QStringLiteral("퇴직금산정서"), [&](const QString& path, const QString& base) {
        const statutory::SeveranceResult r = statutory::ComputeSeverance(SeveranceInputOf(b));
        TQZWriteExcel writer;
        writer.Create(base, 1, path, QStringLiteral("0001"));
        if (!writer.isReady())
            return;
        FillSeveranceSheet(writer, b, Session().CurrentCompName, r);
        // The copy's path is kept only when the write succeeds.
        if (writer.WriteActive())
            m_lastOutput = writer.targetPath();
    });
}

void TfmIns_EmpTae2::btnCloseClick() {
    close();
}

} // namespace nemosa
