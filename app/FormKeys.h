#pragma once

#include <QObject>

class QWidget;

namespace nemosa {

/// The keyboard habit of the program's windows: Enter on a control tagged 100 moves the focus to
/// the next control (as Tab does). Esc closing a window is QDialog's own behaviour.
class FormKeys : public QObject {
    Q_OBJECT
public:
    static constexpr int kMoveOnTag = 100;

    /// Tags the control with 100 and lets Enter move on from it.
    static void MoveOnEnter(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    static FormKeys* Instance();
};

} // namespace nemosa
