#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace nemosa {

enum class MsgKind { Plain,
                     Information,
                     Warning,
                     Error,
                     Confirmation };
enum class MsgButton { None,
                       Ok,
                       Cancel,
                       Abort,
                       Retry,
                       Ignore,
                       Yes,
                       No,
                       All,
                       YesToAll,
                       NoToAll,
                       Close };

/// One message box or question as the user sees it.
struct MessageRequest {
    QString text;
    QString caption; ///< empty: the program's title
    MsgKind kind = MsgKind::Plain;
    QList<MsgButton> buttons;   ///< in dialog order; empty means {Ok}
    QStringList buttonCaptions; ///< custom captions in the same order (may be empty)
    bool rightToLeft = false;
};

/// Every message box and question of the program goes through this interface, so that tests can
/// answer questions and read the exact texts shown.
class MessageService {
public:
    virtual ~MessageService() = default;
    /// Shows the message and returns the button pressed (None when closed otherwise).
    virtual MsgButton ask(const MessageRequest& request) = 0;

    /// A plain message with an OK button.
    void show(const QString& text);
    /// A confirmation with Yes and No; true for Yes.
    bool confirm(const QString& text, const QString& caption = QString());
};

/// The program's message service. Until one is installed, messages go to standard error.
MessageService& Messages();
/// Installs a service (not owned); nullptr restores the standard-error one.
void SetMessageService(MessageService* service);

/// Writes every message to standard error and answers with the first button (for batch use).
class StderrMessageService : public MessageService {
public:
    MsgButton ask(const MessageRequest& request) override;
};

/// Records every message and answers from a queue; for tests and scripted runs.
class ScriptedMessageService : public MessageService {
public:
    MsgButton ask(const MessageRequest& request) override;

    /// Queues the answer for the next question.
    void answer(MsgButton button) { m_answers.append(button); }
    /// Answer given when the queue is empty (default: the first button of the request).
    void setDefaultAnswer(MsgButton button) { m_default = button; }

    const QList<MessageRequest>& shown() const { return m_shown; }
    QStringList texts() const;
    QString lastText() const { return m_shown.isEmpty() ? QString() : m_shown.last().text; }
    void clear() {
        m_shown.clear();
        m_answers.clear();
    }

private:
    QList<MessageRequest> m_shown;
    QList<MsgButton> m_answers;
    MsgButton m_default = MsgButton::None;
};

/// Installs a service for the lifetime of the guard and restores the previous one afterwards.
class MessageServiceGuard {
public:
    explicit MessageServiceGuard(MessageService* service);
    ~MessageServiceGuard();
    MessageServiceGuard(const MessageServiceGuard&) = delete;
    MessageServiceGuard& operator=(const MessageServiceGuard&) = delete;

private:
    MessageService* m_previous;
};

} // namespace nemosa
