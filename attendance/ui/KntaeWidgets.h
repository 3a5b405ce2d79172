#pragma once

#include <QString>

class QBoxLayout;
class QLabel;
class QPushButton;

// Small pieces both attendance windows build.
namespace nemosa {

/// A button that never takes Enter as the window's default.
QPushButton* KntaeButton(const QString& caption, const QString& name);

/// The red line that names the weeks above 52 hours (objectName lblLongWeeks), added to the layout.
QLabel* AddLongWeeksLabel(QBoxLayout* layout);

} // namespace nemosa
