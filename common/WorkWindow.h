#pragma once

#include "common/FormKeys.h"

#include <QDialog>
#include <QObject>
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
    /// For a FormShow that may also be called before the window is shown: showing it then runs
    /// FormShow no second time.
    void noteFormShown() { m_shown = true; }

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

/// Notes the user's own edits in a window: typing in a line edit or a multi-line box, choosing in a
/// drop-down. What the program writes into the boxes itself does not count. Watches the boxes the
/// window holds when it is created, but for `ignored` ones (a list filter, say).
class EditWatch : public QObject {
    Q_OBJECT
public:
    explicit EditWatch(QWidget* window, const QList<QWidget*>& ignored = {});
    bool edited() const { return m_edited; }
    void reset() { m_edited = false; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_edited = false;
};

/// The question of a window closed (Esc, 종료, the title bar) with unsaved edits.
inline const QString kUnsavedEditsQuestion = QStringLiteral("저장하지 않은 변경사항이 있습니다. 저장할까요?");

/// Whether a window may close: without edits at once; with edits after asking kUnsavedEditsQuestion
/// (예/아니오/취소): 예 runs save and closes only when it went through, 아니오 closes and drops the
/// edits, 취소 (or closing the question) keeps the window open.
bool MayCloseWithEdits(bool edited, const std::function<bool()>& save);

} // namespace nemosa
