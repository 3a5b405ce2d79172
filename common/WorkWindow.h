#pragma once

#include "common/FormKeys.h"

#include <QDialog>
#include <QString>

#include <functional>

class QBoxLayout;
class QDialog;
class QLineEdit;
class QPushButton;
class QWidget;

namespace nemosa {

/// A work window: FormShow runs once, when the window is first shown.
class TWorkDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

public slots:
    virtual void FormShow() {}

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_shown = false;
};

/// The tag of controls on which Enter moves the focus on.
inline constexpr int kMoveOnTag = FormKeys::kMoveOnTag;

/// Tags a control with 100: Enter on it moves the focus to the next control and is swallowed.
/// An editable combo box passes the habit on to its line edit.
void TagMoveOnEnter(QWidget* control);

/// Writes what is typed in the window's line edits into their bound fields, as leaving the box
/// would: a toolbar click does not take the focus, so a save commits the boxes first.
void CommitTypedText(QWidget* window);

/// The toolbar of a work window: "추가", "저장", "삭제", "종료".
struct ToolButtons {
    QPushButton* add = nullptr;
    QPushButton* post = nullptr;
    QPushButton* del = nullptr;
    QPushButton* close = nullptr;
};
/// Adds the four buttons (objectNames btnAdd, btnPost, btnDelete, btnClose) to a row of the layout.
ToolButtons AddToolButtons(QBoxLayout* layout);

/// Runs a handler; an input or save error it raises is shown to the user instead of escaping.
/// False when an error was shown.
bool RunShowingErrors(const std::function<void()>& handler);

/// Places a work window at the session's child position, shows it modally and destroys it.
int ShowWorkWindow(QDialog* window);

} // namespace nemosa
