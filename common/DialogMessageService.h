#pragma once

#include "common/MessageService.h"

#include <QHash>

class QAbstractButton;
class QMessageBox;
class QWidget;

namespace nemosa {

/// Message boxes on the screen.
class DialogMessageService : public MessageService {
public:
    MsgButton ask(const MessageRequest& request) override;

    /// The box of a request, built but not shown (caller owns it); `answers` gets the result of
    /// each of its buttons.
    static QMessageBox* BuildBox(const MessageRequest& request, QHash<QAbstractButton*, MsgButton>& answers,
                                 QWidget* parent = nullptr);
};

} // namespace nemosa
