/*
 * Builds two widgets used by the attendance windows: a button that never becomes the dialog's
 * default, and a red, word-wrapping label added to a given layout.
 */
#include "attendance/ui/KntaeWidgets.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace nemosa {

QPushButton* KntaeButton(const QString& caption, const QString& name) {
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    // With auto-default off, the button does not become the default when it gets focus.
    b->setAutoDefault(false);
    return b;
}

QLabel* AddLongWeeksLabel(QBoxLayout* layout) {
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("lblLongWeeks"));
    QPalette red = label->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(red);
    label->setWordWrap(true);
    layout->addWidget(label);
    return label;
}

} // namespace nemosa
