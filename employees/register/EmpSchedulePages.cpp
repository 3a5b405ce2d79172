/*
 * Builds the stacked schedule pages of the register: one day-work page and two shift pages,
 * switched by a row of checkable buttons that follow the stack index. Time, break and combo
 * widgets come from the EmpFormBuilders so they bind to the employee or pay-structure row. The
 * night-hours boxes are plain line edits collected in m_nightBoxes. Widgets whose visibility
 * depends on pay kind, rest-day work, the Saturday form or holiday work are gathered into lists
 * during construction, and the apply and set methods later toggle those lists. Button clicks only
 * emit signals; the owning dialog reacts to them.
 */
#include "employees/register/EmpSchedulePages.h"

#include "employees/register/EmpFormBuilder.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace nemosa {

namespace {

// The position of a work type in this list is also its stack index, its page-button index and its
// index into m_nightBoxes and m_firstStart. An unknown type maps to 0 through max(0, -1).
const QStringList kWorkTypes = {QStringLiteral("상근제"), QStringLiteral("2교대제"), QStringLiteral("3교대제")};

// Each widget is hidden or shown in turn; an empty list does nothing.
void SetShown(const QList<QWidget*>& widgets, bool shown) {
    for (QWidget* w : widgets)
        w->setHidden(!shown);
}

QLabel* Caption(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

EmpSchedulePages::EmpSchedulePages(EmpFormBuilder& emp, EmpFormBuilder& pay, QWidget* parent) : QWidget(parent) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    m_stack = new QStackedWidget(this);
    for (int i = 0; i < kWorkTypes.size(); ++i) {
        auto* b = new QPushButton(kWorkTypes[i], this);
        b->setObjectName(QStringLiteral("btnPage%1").arg(i + 1));
        b->setCheckable(true);
        // i is captured by value, so each button shows its own page. showPage re-checks the
        // buttons so only the clicked one stays checked.
        connect(b, &QPushButton::clicked, this, [this, i] { showPage(kWorkTypes[i]); });
        buttons->addWidget(b);
        m_pageButtons << b;
    }
    buttons->addStretch();
    lay->addLayout(buttons);
    lay->addWidget(m_stack);
    // Pages are added in the order of kWorkTypes, and that order is what gives each page its
    // index.
    m_stack->addWidget(dayPage(emp, pay));
    m_stack->addWidget(shiftPage(emp, kWorkTypes[1], {QStringLiteral("td2a"), QStringLiteral("td2b")},
                                 {QStringLiteral("주간(A반)"), QStringLiteral("야간(B반)")},
                                 {QStringLiteral("주간"), QStringLiteral("야간")}));
    m_stack->addWidget(shiftPage(emp, kWorkTypes[2],
                                 {QStringLiteral("td3a"), QStringLiteral("td3b"), QStringLiteral("td3c")},
                                 {QStringLiteral("오전(A반)"), QStringLiteral("오후(B반)"), QStringLiteral("야간(C반)")},
                                 {QStringLiteral("오전"), QStringLiteral("오후"), QStringLiteral("야간")}));
    // The window starts on the day-work page with its button checked.
    showPage(kWorkTypes[0]);
}

EmpSchedulePages::TimeRow EmpSchedulePages::timeRow(EmpFormBuilder& emp, QWidget* page, const QString& prefix,
                                                    const QString& workType, const QString& div2) {
    TimeRow t;
    // Field names are the prefix plus _begin, _end and _hyu, e.g. td2a_begin. The break box is
    // read-only because its text comes back from the break dialog.
    t.begin = emp.cell(prefix + QStringLiteral("_begin"));
    t.end = emp.cell(prefix + QStringLiteral("_end"));
    t.brk = emp.cell(prefix + QStringLiteral("_hyu"));
    t.brk->setReadOnly(true);
    t.details = new QPushButton(QStringLiteral("세부"), page);
    t.details->setObjectName(QStringLiteral("btnHyu_") + prefix);
    const QString field = prefix + QStringLiteral("_hyu");
    // The click carries the break field with its work type and row, e.g. ("td1_hyu", "상근제", "평일"),
    // so the owner can open the break dialog for it.
    connect(t.details, &QPushButton::clicked, this,
            [this, field, workType, div2] { emit breakDetailsRequested(field, workType, div2); });
    // Only start and end boxes are collected. The owner wires them to the time check, which uses
    // each box's object name as its field.
    m_timeBoxes << t.begin << t.end;
    return t;
}

QPushButton* EmpSchedulePages::bulkButton(QWidget* parent) {
    auto* b = new QPushButton(QStringLiteral("근로시간일괄입력"), parent);
    // The click is forwarded straight to the bulkEntryRequested signal.
    connect(b, &QPushButton::clicked, this, &EmpSchedulePages::bulkEntryRequested);
    return b;
}

QWidget* EmpSchedulePages::ratePanel(EmpFormBuilder& emp) {
    auto* box = new QGroupBox(QStringLiteral("할증율선택"), this);
    auto* g = new QGridLayout(box);
    const QStringList captions = {QStringLiteral("연장근로"), QStringLiteral("휴일근로"), QStringLiteral("특    근"),
                                  QStringLiteral("야간근로")};
    const QStringList premium = {QStringLiteral("1.5"), QStringLiteral("2"), QStringLiteral("2.5")};
    const QStringList night = {QStringLiteral("0.5"), QStringLiteral("1"), QStringLiteral("1.5"), QStringLiteral("2")};
    // This builds four combos, hal_rate1..hal_rate4. The fourth (night work) offers 0.5..2 and the
    // other three offer 1.5..2.5. Each page builds its own panel, so three panels bind the same
    // four fields.
    for (int i = 0; i < 4; ++i) {
        QComboBox* c = emp.combo(nullptr, 0, 0, QString(), QStringLiteral("hal_rate%1").arg(i + 1),
                                 i == 3 ? night : premium);
        // A null layout was passed to the builder, so the combo is reparented into the group box
        // and placed in the grid here.
        c->setParent(box);
        g->addWidget(new QLabel(captions[i], box), i, 0);
        g->addWidget(c, i, 1);
    }
    // Kept so that applyPayKind can show or hide the panels of all three pages together.
    m_ratePanels << box;
    return box;
}

QWidget* EmpSchedulePages::dayPage(EmpFormBuilder& emp, EmpFormBuilder& pay) {
    auto* page = new QWidget(this);
    auto* g = new QGridLayout(page);
    g->setVerticalSpacing(3);
    g->addWidget(Caption(QStringLiteral("시업시각"), page), 0, 1);
    g->addWidget(Caption(QStringLiteral("종업시각"), page), 0, 2);
    g->addWidget(Caption(QStringLiteral("휴게시간"), page), 0, 3);
    // The 평일, 토요일 and 휴일 rows use prefixes td1, ts1 and tu1, and all three belong to 상근제.
    const QStringList prefixes = {QStringLiteral("td1"), QStringLiteral("ts1"), QStringLiteral("tu1")};
    const QStringList captions = {QStringLiteral("평      일 "), QStringLiteral("토  요  일"), QStringLiteral("휴일")};
    const QStringList rows = {QStringLiteral("평일"), QStringLiteral("토요일"), QStringLiteral("휴일")};
    for (int r = 0; r < 3; ++r) {
        QList<QWidget*> row;
        row << new QLabel(captions[r], page);
        const TimeRow t = timeRow(emp, page, prefixes[r], QStringLiteral("상근제"), rows[r]);
        QLineEdit* b = t.begin;
        row << t.begin << t.end << t.brk << t.details;
        for (int c = 0; c < row.size(); ++c)
            g->addWidget(row[c], r + 1, c);
        // The weekday start box becomes entry 0 of m_firstStart, matching the 상근제 index.
        if (r == 0)
            m_firstStart << b;
        // The Saturday and holiday rows are kept whole (caption, three boxes and button) so each
        // can be hidden as one.
        if (r == 1)
            m_saturdayRow = row;
        if (r == 2)
            m_holidayRow = row;
    }
    auto* more = new QGridLayout;
    more->addWidget(new QLabel(QStringLiteral("약정월간휴일근로횟수"), page), 0, 0);
    more->addWidget(emp.cell(QStringLiteral("mon_hyu_ilsu")), 0, 1);
    more->addWidget(new QLabel(QStringLiteral("약정특근시간"), page), 1, 0);
    QLineEdit* specialBox = emp.cell(QStringLiteral("knro_spec"));
    // Read-only because the special-work dialog fills it with its total.
    specialBox->setReadOnly(true);
    more->addWidget(specialBox, 1, 1);
    auto* specialButton = new QPushButton(QStringLiteral("세부"), page);
    specialButton->setObjectName(QStringLiteral("btnSpecialWork"));
    connect(specialButton, &QPushButton::clicked, this, &EmpSchedulePages::specialWorkRequested);
    more->addWidget(specialButton, 1, 2);
    more->addWidget(new QLabel(QStringLiteral("적용야간근로시간수"), page), 2, 0);
    // eNight1 is not made through the form builder and is the 상근제 entry of m_nightBoxes. The owner
    // fills it from knro_ya.
    auto* night = new QLineEdit(page);
    night->setObjectName(QStringLiteral("eNight1"));
    m_nightBoxes << night;
    more->addWidget(night, 2, 1);
    more->addWidget(new QLabel(QStringLiteral("토요일 근무형태"), page), 3, 0);
    QComboBox* sat = emp.combo(nullptr, 0, 0, QString(), QStringLiteral("Is42"),
                               {QStringLiteral("매주"), QStringLiteral("격주"), QStringLiteral("휴무"),
                                QStringLiteral("월1회휴무"), QStringLiteral("월2회휴무"), QStringLiteral("월3회휴무")});
    sat->setParent(page);
    more->addWidget(sat, 3, 1);
    m_allowance = new QLabel(QStringLiteral("임의수당"), page);
    m_allowance->setObjectName(QStringLiteral("lblAllowance"));
    more->addWidget(m_allowance, 4, 0);
    auto* timeRow = new QHBoxLayout;
    timeRow->addWidget(new QLabel(QStringLiteral("적용시간"), page));
    // mon_time2 is made through pay, so it binds to the pay-structure row, unlike the other boxes
    // of this page.
    timeRow->addWidget(pay.cell(QStringLiteral("mon_time2")));
    more->addLayout(timeRow, 4, 1);
    g->addLayout(more, 4, 0, 1, 3);
    auto* side = new QVBoxLayout;
    side->addWidget(ratePanel(emp));
    side->addWidget(bulkButton(page));
    g->addLayout(side, 4, 3, 1, 2);
    g->setRowStretch(5, 1);
    return page;
}

QWidget* EmpSchedulePages::shiftPage(EmpFormBuilder& emp, const QString& workType, const QStringList& prefixes,
                                     const QStringList& captions, const QStringList& rows) {
    auto* page = new QWidget(this);
    auto* g = new QGridLayout(page);
    g->setVerticalSpacing(3);
    g->addWidget(Caption(QStringLiteral("시업시각"), page), 1, 0);
    g->addWidget(Caption(QStringLiteral("종업시각"), page), 2, 0);
    g->addWidget(Caption(QStringLiteral("휴게시간"), page), 3, 0);
    // Each shift is a column: its caption in row 0, start, end and break in rows 1 to 3, and its
    // button in row 4.
    for (int c = 0; c < prefixes.size(); ++c) {
        g->addWidget(Caption(captions[c], page), 0, c + 1);
        const TimeRow t = timeRow(emp, page, prefixes[c], workType, rows[c]);
        g->addWidget(t.begin, 1, c + 1);
        g->addWidget(t.end, 2, c + 1);
        g->addWidget(t.brk, 3, c + 1);
        g->addWidget(t.details, 4, c + 1);
        // The first shift's start box of each page is appended. These pages are built after the
        // day page, so they land at indexes 1 and 2.
        if (c == 0)
            m_firstStart << t.begin;
    }
    auto* more = new QGridLayout;
    QComboBox* rest = emp.combo(nullptr, 0, 0, QString(), QStringLiteral("ishyu"),
                                {QStringLiteral("YES"), QStringLiteral("NO")});
    rest->setParent(page);
    more->addWidget(new QLabel(QStringLiteral("주휴일근로여부"), page), 0, 0);
    more->addWidget(rest, 0, 1);
    auto* daysOffLabel = new QLabel(QStringLiteral("약정월간휴무회수"), page);
    // A second box over mon_hyu_ilsu is made on each shift page. Its extra name carries the first
    // prefix, e.g. mon_hyu_ilsu_td2a.
    QLineEdit* daysOff = emp.cell(QStringLiteral("mon_hyu_ilsu"), QStringLiteral("mon_hyu_ilsu_") + prefixes[0]);
    more->addWidget(daysOffLabel, 1, 0);
    more->addWidget(daysOff, 1, 1);
    m_shiftDaysOff << daysOffLabel << daysOff;
    auto* nightLabel = new QLabel(QStringLiteral("적용야간근로시간수"), page);
    auto* night = new QLineEdit(page);
    // The number comes from how many night boxes exist so far, so the shift pages get eNight2 and
    // eNight3 in build order.
    night->setObjectName(QStringLiteral("eNight%1").arg(m_nightBoxes.size() + 1));
    m_nightBoxes << night;
    more->addWidget(nightLabel, 2, 0);
    more->addWidget(night, 2, 1);
    // Collected so that applyPayKind can hide the night-hours box of both shift pages at once.
    m_shiftNight << nightLabel << night;
    auto* breakLabel = new QLabel(QStringLiteral("야간휴게시간적용"), page);
    QComboBox* nightBreak = emp.combo(nullptr, 0, 0, QString(), QStringLiteral("isyahyu"),
                                      {QStringLiteral("유급"), QStringLiteral("무급")});
    nightBreak->setParent(page);
    more->addWidget(breakLabel, 3, 0);
    more->addWidget(nightBreak, 3, 1);
    m_shiftNightBreak << breakLabel << nightBreak;
    g->addLayout(more, 5, 0, 1, 3);
    auto* side = new QVBoxLayout;
    side->addWidget(ratePanel(emp));
    side->addWidget(bulkButton(page));
    g->addLayout(side, 5, 3, 1, 2);
    g->setRowStretch(6, 1);
    return page;
}

void EmpSchedulePages::showPage(const QString& workType) {
    // An unknown work type (indexOf -1) shows the day-work page and checks its button.
    const int i = std::max<int>(0, int(kWorkTypes.indexOf(workType)));
    m_stack->setCurrentIndex(i);
    for (int b = 0; b < m_pageButtons.size(); ++b)
        m_pageButtons[b]->setChecked(b == i);
}

// QList::value gives an empty string for an index outside the list.
QString EmpSchedulePages::shownPage() const { return kWorkTypes.value(m_stack->currentIndex()); }

QLineEdit* EmpSchedulePages::nightBox(const QString& workType) const {
    // Uses the same index mapping as showPage; an index past the list end gives a null pointer.
    return m_nightBoxes.value(std::max<int>(0, int(kWorkTypes.indexOf(workType))));
}

void EmpSchedulePages::setNightHours(const QString& text) {
    // Sets the same text in all three night boxes, whichever page is shown.
    for (QLineEdit* e : m_nightBoxes)
        e->setText(text);
}

void EmpSchedulePages::setSaturdayShown(bool shown) { SetShown(m_saturdayRow, shown); }
void EmpSchedulePages::setHolidayRowShown(bool shown) { SetShown(m_holidayRow, shown); }

void EmpSchedulePages::applyPayKind(const QString& payKind) {
    // Only the exact text 시급제 counts as hourly. For it, the rate panels and the night-break choice
    // show and the shift night boxes hide; every other kind gets the reverse.
    const bool hourly = payKind == QStringLiteral("시급제");
    SetShown(m_ratePanels, hourly);
    SetShown(m_shiftNight, !hourly);
    SetShown(m_shiftNightBreak, hourly);
}

void EmpSchedulePages::applyRestDayWork(const QString& ishyu) {
    // Only the exact text YES shows the days-off caption and box of both shift pages.
    SetShown(m_shiftDaysOff, ishyu == QStringLiteral("YES"));
}

void EmpSchedulePages::setAllowanceCaption(const QString& text) { m_allowance->setText(text); }

QLineEdit* EmpSchedulePages::firstStartBox(const QString& workType) const {
    // Uses the same index mapping as showPage, over the start boxes collected by dayPage and
    // shiftPage.
    return m_firstStart.value(std::max<int>(0, int(kWorkTypes.indexOf(workType))));
}

} // namespace nemosa
