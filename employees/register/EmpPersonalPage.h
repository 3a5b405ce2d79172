#pragma once

#include <QStringList>
#include <QWidget>

namespace nemosa {

class EmpFormBuilder;

/// The personal and contract fields of the register (slot 12).
class EmpPersonalPage : public QWidget {
    Q_OBJECT
public:
    EmpPersonalPage(EmpFormBuilder& form, QWidget* parent);

    /// The date fields checked on leaving their box, with their captions.
    static QStringList DateFields();
    static QString CaptionOf(const QString& field);
};

} // namespace nemosa
