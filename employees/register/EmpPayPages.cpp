/*
 * Builds the three pay tabs and keeps lists of their widgets so that later calls can show, hide
 * and fill them. The pay tab lays out 16 rows, each pairing an allowance slot taken from
 * AllowanceOrder with deduction slot i+1, using edits supplied by the pay-structure form builder;
 * finishing an edit in any of them emits figuresEdited. applyMode, setItemNames, showTotals and
 * showHourlyWages update those widgets from the mode box and from the datasets passed in.
 * showMemos and storeMemos move the five history memos between the employee row and their edits,
 * matching each one by object name.
 */
#include "employees/register/EmpPayPages.h"

#include "common/NumberFormat.h"
#include "data/DataSet.h"
#include "employees/register/EmpFormBuilder.h"
#include "employees/register/EmpRules.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <array>

namespace nemosa {

const QList<int>& EmpPayPages::AllowanceOrder() {
    // Each of slots 1..16 appears once, in listing order; grid row i shows allowance
    // AllowanceOrder()[i] but deduction i+1, so the second row holds kb08 and kong02.
    static const QList<int> order = {1, 8, 2, 3, 4, 6, 7, 5, 9, 10, 11, 12, 13, 14, 15, 16};
    return order;
}

// Each name serves as both the MemoEdit's object name and the employee column, which memo,
// showMemos and storeMemos rely on; the order must match the captions in historyPage.
QStringList EmpPayPages::MemoFields() {
    return {QStringLiteral("his_ja"), QStringLiteral("his_hak"), QStringLiteral("his_mil"), QStringLiteral("spec_etc"),
            QStringLiteral("his_kyung")};
}

EmpPayPages::EmpPayPages(EmpFormBuilder& pay, EmpFormBuilder& emp, QWidget* parent) : QTabWidget(parent) {
    addTab(payPage(pay), QStringLiteral("급여체계"));
    addTab(historyPage(), QStringLiteral("이력사항"));
    addTab(retirementPage(emp), QStringLiteral("퇴직사항"));
}

QWidget* EmpPayPages::payPage(EmpFormBuilder& pay) {
    auto* page = new QWidget(this);
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(4);
    // The mode switch and the hourly wages first: the switch decides which columns follow.
    auto* mode = new QGridLayout;
    m_mode = new QComboBox(page);
    m_mode->setObjectName(QStringLiteral("cMode"));
    m_mode->addItems({QStringLiteral("자동계산"), QStringLiteral("강제입력")});
    mode->addWidget(new QLabel(QStringLiteral("근로시간입력"), page), 0, 0);
    mode->addWidget(m_mode, 0, 1);
    mode->addWidget(new QLabel(QStringLiteral("시급(수동)"), page), 0, 2);
    mode->addWidget(pay.amountCell(QStringLiteral("sikb1")), 0, 3);
    mode->addWidget(new QLabel(QStringLiteral("산정시간"), page), 0, 4);
    mode->addWidget(pay.cell(QStringLiteral("tot_timej")), 0, 5);
    m_wage = new QLabel(page);
    m_wage->setObjectName(QStringLiteral("lblWage"));
    m_wage2 = new QLabel(page);
    m_wage2->setObjectName(QStringLiteral("lblWage2"));
    m_wage2Caption = new QLabel(QStringLiteral("제2시급"), page);
    mode->addWidget(new QLabel(QStringLiteral("산정시급"), page), 1, 0);
    mode->addWidget(m_wage, 1, 1);
    mode->addWidget(m_wage2Caption, 1, 2);
    mode->addWidget(m_wage2, 1, 3);
    outer->addLayout(mode);
    auto* g = new QGridLayout;
    outer->addLayout(g, 1);
    g->setVerticalSpacing(1);
    g->setHorizontalSpacing(4);
    const QStringList heads = {QStringLiteral("No"), QStringLiteral("지급항목"), QStringLiteral("적용시간"),
                               QStringLiteral("금액"), QStringLiteral("공제항목"), QStringLiteral("금액")};
    for (int c = 0; c < heads.size(); ++c) {
        auto* h = new QLabel(heads[c], page);
        h->setAlignment(Qt::AlignCenter);
        g->addWidget(h, 0, c);
        // The "적용시간" heading goes into m_hoursColumn so that applyMode hides it together with the
        // hours edits.
        if (c == 2)
            m_hoursColumn << h;
    }
    for (int i = 0; i < 16; ++i) {
        const int slot = AllowanceOrder()[i];
        // The number shown is the two-digit display position, 01..16, not the slot number.
        g->addWidget(new QLabel(QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), page), i + 1, 0);
        auto* name = new QLabel(page);
        // The label is named after the slot, so the label on the second row is lblKb08.
        name->setObjectName(QStringLiteral("lblKb%1").arg(slot, 2, 10, QLatin1Char('0')));
        m_allowanceNames << name;
        g->addWidget(name, i + 1, 1);
        // The hours column is the amount column with "1" appended, so slot 8 gives kb081.
        QLineEdit* hours = pay.cell(HoursField(slot));
        hours->setAlignment(Qt::AlignRight);
        m_hoursColumn << hours;
        g->addWidget(hours, i + 1, 2);
        QLineEdit* amount = pay.amountCell(AmountField(slot));
        m_amountEdits << amount;
        g->addWidget(amount, i + 1, 3);
        auto* dname = new QLabel(page);
        m_deductionNames << dname;
        g->addWidget(dname, i + 1, 4);
        // Deductions run kong01..kong16 in row order, unlike the allowances.
        QLineEdit* deduction = pay.amountCell(DeductionField(i + 1));
        // m_amountEdits holds the allowance and deduction edits interleaved row by row, 32 in all.
        m_amountEdits << deduction;
        g->addWidget(deduction, i + 1, 5);
        for (QLineEdit* e : {hours, amount, deduction})
            connect(e, &QLineEdit::editingFinished, this, &EmpPayPages::figuresEdited);
    }
    // Row 17 comes after header row 0 and the 16 item rows.
    int r = 17;
    m_totalHours = new QLabel(page);
    m_totalHours->setObjectName(QStringLiteral("lblHoursTotal"));
    // The hours total also belongs to the hours column and is hidden with it in automatic mode.
    m_hoursColumn << m_totalHours;
    m_totalPaid = new QLabel(page);
    m_totalPaid->setObjectName(QStringLiteral("lblPaidTotal"));
    m_totalDeducted = new QLabel(page);
    m_totalDeducted->setObjectName(QStringLiteral("lblDeductedTotal"));
    for (QLabel* l : {m_totalHours, m_totalPaid, m_totalDeducted})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(new QLabel(QStringLiteral("지급총계"), page), r, 1);
    g->addWidget(m_totalHours, r, 2);
    g->addWidget(m_totalPaid, r, 3);
    g->addWidget(new QLabel(QStringLiteral("공제총계"), page), r, 4);
    g->addWidget(m_totalDeducted, r, 5);

    // The stretch below the totals keeps the item rows packed at the top.
    g->setRowStretch(r + 1, 1);
    return page;
}

QWidget* EmpPayPages::historyPage() {
    auto* page = new QWidget(this);
    auto* f = new QFormLayout(page);
    const QStringList captions = {QStringLiteral("자격사항"), QStringLiteral("학력사항"), QStringLiteral("병역사항"),
                                  QStringLiteral("특기사항"), QStringLiteral("경력사항")};
    const QStringList fields = MemoFields();
    for (int i = 0; i < fields.size(); ++i) {
        auto* m = new MemoEdit(page);
        m->setObjectName(fields[i]);
        m->setTabChangesFocus(true);
        // Every memo forwards its own leave signal as memoLeft; storing the text is left to the
        // receiver.
        connect(m, &MemoEdit::left, this, &EmpPayPages::memoLeft);
        m_memos << m;
        f->addRow(captions[i], m);
    }
    return page;
}

QWidget* EmpPayPages::retirementPage(EmpFormBuilder& emp) {
    auto* page = new QWidget(this);
    auto* g = new QGridLayout(page);
    emp.edit(g, 0, 0, QStringLiteral("해고일"), QStringLiteral("tae_hae_dt"));
    emp.edit(g, 1, 0, QStringLiteral("금품청산"), QStringLiteral("tae_kum"));
    emp.edit(g, 2, 0, QStringLiteral("퇴직사유"), QStringLiteral("tae_sayu"));
    g->setRowStretch(3, 1);
    return page;
}

// The mode is decided by the item text, so it depends on the "강제입력" entry added in payPage.
bool EmpPayPages::forcedMode() const { return m_mode->currentText() == QStringLiteral("강제입력"); }

void EmpPayPages::applyMode() {
    const bool forced = forcedMode();
    // This covers the heading, the 16 hours edits and the hours total.
    for (QWidget* w : m_hoursColumn)
        w->setHidden(!forced);
    // "제2시급" and its caption are shown only in automatic mode, the opposite of the hours column.
    m_wage2->setHidden(forced);
    m_wage2Caption->setHidden(forced);
}

void EmpPayPages::setItemNames(DataSet* items) {
    // A null, closed or empty dataset leaves every name empty.
    const bool has = items && items->Active() && !items->IsEmpty();
    for (int i = 0; i < 16; ++i) {
        // Label i takes the text of that allowance slot's kb column and the text of kong i+1; a
        // column the dataset lacks gives an empty name.
        const QString kb = AmountField(AllowanceOrder()[i]);
        const QString kong = DeductionField(i + 1);
        m_allowanceNames[i]->setText(has && items->FindField(kb) >= 0 ? items->Text(kb) : QString());
        m_deductionNames[i]->setText(has && items->FindField(kong) >= 0 ? items->Text(kong) : QString());
    }
}

void EmpPayPages::showTotals(DataSet& pay) {
    // With no open row all three totals are cleared rather than showing zero.
    if (!pay.Active() || pay.IsEmpty()) {
        m_totalPaid->clear();
        m_totalDeducted->clear();
        m_totalHours->clear();
        return;
    }
    double paid = 0, deducted = 0;
    // The array has 17 entries so that the index equals the slot number 1..16; index 0 stays 0.
    std::array<double, 17> hours{};
    // The sums run over slots 1..16 directly, since the display order does not change a total.
    for (int s = 1; s <= 16; ++s) {
        paid += pay.Number(AmountField(s));
        deducted += pay.Number(DeductionField(s));
        hours[s] = pay.Number(HoursField(s));
    }
    const QString pattern = QStringLiteral("#,##0");
    m_totalPaid->setText(FormatFloat(pattern, paid));
    m_totalDeducted->setText(FormatFloat(pattern, deducted));
    m_totalHours->setText(FormatFloat(pattern, emp::AppliedHours(hours)));
}

void EmpPayPages::showHourlyWages(double computed, double second) {
    m_wage->setText(FormatFloat(QStringLiteral("#,###"), computed));
    m_wage2->setText(FormatFloat(QStringLiteral("#,###"), second));
}

// A linear search by object name; returns nullptr for any name that is not in MemoFields.
MemoEdit* EmpPayPages::memo(const QString& field) const {
    for (MemoEdit* m : m_memos)
        if (m->objectName() == field)
            return m;
    return nullptr;
}

void EmpPayPages::showMemos(DataSet& emp) {
    const bool has = emp.Active() && !emp.IsEmpty();
    for (MemoEdit* m : m_memos) {
        // An empty text is shown when there is no row or the column is missing.
        const QString text = has && emp.FindField(m->objectName()) >= 0 ? emp.Text(m->objectName()) : QString();
        // Only a differing text is replaced, so a memo that already shows the value keeps its
        // current state.
        if (m->toPlainText() != text)
            m->setPlainText(text);
    }
}

void EmpPayPages::storeMemos(DataSet& emp) {
    // Writes nothing when there is no row to write into.
    if (!emp.Active() || emp.IsEmpty())
        return;
    for (MemoEdit* m : m_memos)
        if (emp.FindField(m->objectName()) >= 0 && emp.Text(m->objectName()) != m->toPlainText())
            emp.SetValue(m->objectName(), m->toPlainText());
}

} // namespace nemosa
