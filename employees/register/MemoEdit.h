#pragma once

#include <QPlainTextEdit>

namespace nemosa {

/// A multi-line box that tells when the user leaves it.
class MemoEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;
signals:
    void left();

protected:
    void focusOutEvent(QFocusEvent* e) override;
};

} // namespace nemosa
