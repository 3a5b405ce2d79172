#include "common/MessageService.h"

#include <cstdio>

namespace nemosa {

namespace {
StderrMessageService g_stderrService;
MessageService* g_service = nullptr;

MsgButton firstButton(const MessageRequest& r) {
    return r.buttons.isEmpty() ? MsgButton::Ok : r.buttons.first();
}
} // namespace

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
    return ask(r) == MsgButton::Yes;
}

MessageService& Messages() {
    return g_service ? *g_service : g_stderrService;
}

void SetMessageService(MessageService* service) {
    g_service = service;
}

MsgButton StderrMessageService::ask(const MessageRequest& request) {
    const QByteArray line = request.text.toUtf8();
    std::fprintf(stderr, "%s\n", line.constData());
    std::fflush(stderr);
    return firstButton(request);
}

MsgButton ScriptedMessageService::ask(const MessageRequest& request) {
    m_shown.append(request);
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    return m_default == MsgButton::None ? firstButton(request) : m_default;
}

QStringList ScriptedMessageService::texts() const {
    QStringList out;
    for (const auto& r : m_shown)
        out << r.text;
    return out;
}

MessageServiceGuard::MessageServiceGuard(MessageService* service) : m_previous(g_service) {
    g_service = service;
}

MessageServiceGuard::~MessageServiceGuard() {
    g_service = m_previous;
}

} // namespace nemosa
