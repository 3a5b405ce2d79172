#pragma once

#include "common/EditWatch.h"
#include "common/FormKeys.h"
#include "common/TWorkDialog.h"

#include <QString>

#include <functional>

class QBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace nemosa {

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

/// The question of a window closed (Esc, 종료, the title bar) with unsaved edits.
inline const QString kUnsavedEditsQuestion = QStringLiteral("저장하지 않은 변경사항이 있습니다. 저장할까요?");

/// Whether a window may close: without edits at once; with edits after asking kUnsavedEditsQuestion
/// (예/아니오/취소): 예 runs save and closes only when it went through, 아니오 closes and drops the
/// edits, 취소 (or closing the question) keeps the window open.
bool MayCloseWithEdits(bool edited, const std::function<bool()>& save);

} // namespace nemosa
