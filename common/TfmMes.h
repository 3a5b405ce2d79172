#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace nemosa {

/// The busy window "통신중": a running indicator and, in a lowered panel below it, what the
/// program is doing. Shown without waiting while long work blocks the user interface.
class TfmMes : public QWidget {
    Q_OBJECT
public:
    explicit TfmMes(QWidget* parent = nullptr);

    void setMessage(const QString& text);
    QString message() const;

private:
    QProgressBar* m_animation;
    QLabel* m_label;
};

/// Shows (or, when it is already shown, updates) the busy window with the text and lets it paint
/// before the caller's work starts. Does nothing without a widget application.
void ShowBusyMessage(const QString& text);
/// Closes the busy window; harmless when none is shown.
void HideBusyMessage();
/// The busy window while it is shown, else nullptr.
TfmMes* BusyMessageWindow();

} // namespace nemosa
