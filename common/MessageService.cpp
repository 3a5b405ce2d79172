/*
 * Builds show and confirm on top of ask, and holds the process-wide service, which falls back to a
 * standard-error service until SetMessageService installs one.
 */
#include "common/MessageService.h"
#include "common/StderrMessageService.h"

namespace nemosa {

namespace {
StderrMessageService g_stderrService;
MessageService* g_service = nullptr;
} // namespace

MsgButton FirstButton(const MessageRequest& request) {
    // A request with no buttons answers Ok, the same default the dialog adds.
    return request.buttons.isEmpty() ? MsgButton::Ok : request.buttons.first();
}

void MessageService::show(const QString& text) {
    MessageRequest r;
    r.text = text;
    r.buttons = {MsgButton::Ok};
    ask(r);
}

bool MessageService::confirm(const QString& text, const QString& caption) {
    MessageRequest r;
    r.text = text;
    r.caption = caption;
    r.kind = MsgKind::Confirmation;
    r.buttons = {MsgButton::Yes, MsgButton::No};
    // Any answer other than Yes, None included, counts as a refusal.
    return ask(r) == MsgButton::Yes;
}

MessageService& Messages() {
    return g_service ? *g_service : g_stderrService;
}

void SetMessageService(MessageService* service) {
    g_service = service;
}

} // namespace nemosa
