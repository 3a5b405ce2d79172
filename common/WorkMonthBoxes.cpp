/*
 * Builds the year and month combo boxes of a work window and moves their choice to and from the
 * session's WorkYear and WorkMonth. Add creates the boxes. ShowWorkMonth fills them from the
 * session, StoreWorkMonth writes them back, and Month reads them as "yyyy-mm". The last three need
 * boxes made by Add.
 */
#include "common/WorkMonthBoxes.h"

#include "common/DateText.h"
#include "common/WorkWindow.h"
#include "common/Session.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDate>
#include <QLabel>

namespace nemosa {

WorkMonthBoxes WorkMonthBoxes::Add(QBoxLayout* row) {
    WorkMonthBoxes b;
    b.year = new QComboBox;
    b.year->setObjectName(QStringLiteral("cbYear"));
    b.year->setEditable(true);
    const int thisYear = QDate::currentDate().year();
    // Eleven years, five either side of this year; the box is editable, so any other year can
    // still be typed.
    for (int y = thisYear - 5; y <= thisYear + 5; ++y)
        b.year->addItem(QString::number(y));
    b.month = new QComboBox;
    b.month->setObjectName(QStringLiteral("cbMonth"));
    for (int m = 1; m <= 12; ++m)
        b.month->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    TagMoveOnEnter(b.year);
    TagMoveOnEnter(b.month);
    row->addWidget(new QLabel(QStringLiteral("년도")));
    row->addWidget(b.year);
    row->addWidget(new QLabel(QStringLiteral("월")));
    row->addWidget(b.month);
    return b;
}

void WorkMonthBoxes::ShowWorkMonth() const {
    const SessionState& s = Session();
    const QString y = s.WorkYear.isEmpty() ? QString::number(QDate::currentDate().year()) : s.WorkYear;
    // A year missing from the list goes into the edit text rather than being dropped.
    if (const int i = year->findText(y); i >= 0)
        year->setCurrentIndex(i);
    else
        year->setEditText(y);
    // A month that is not found leaves the box's current choice.
    if (const int i = month->findText(s.WorkMonth); i >= 0)
        month->setCurrentIndex(i);
}

void WorkMonthBoxes::StoreWorkMonth() const {
    const QString y = year->currentText().trimmed();
    // The year and month are checked as the first day of that month.
    if (ShortDateFromText(y + u'-' + month->currentText() + QStringLiteral("-01")).isValid()) {
        Session().WorkYear = y;
        Session().WorkMonth = month->currentText();
    }
}

QString WorkMonthBoxes::Month() const {
    return year->currentText().trimmed() + u'-' + month->currentText();
}

} // namespace nemosa
