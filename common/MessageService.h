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

/// The answer of a request nobody chooses for: its first button (OK when it names none).
MsgButton FirstButton(const MessageRequest& request);

/// The program's message service. Until one is installed, messages go to standard error.
MessageService& Messages();
/// Installs a service (not owned); nullptr restores the standard-error one.
void SetMessageService(MessageService* service);

} // namespace nemosa
