#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace nemosa {

/// The tag of the copy-data record (in memory the bytes U, Y, A, P).
inline constexpr quint32 MessengerRecordTag = 0x50415955;
/// The marker in the name of the messenger's window or listener.
inline const QString MessengerMarker = QStringLiteral("[BORUTAK_CLOUD]");

/// The file list handed to the messenger: each path in UTF-8 followed by CR LF, then one zero byte.
QByteArray MessengerPayload(const QStringList& paths);

/// The copy-data record as it travels over a local socket: the sender's window handle (8 bytes),
/// the tag (4 bytes), the payload length (4 bytes), all little-endian, then the payload.
QByteArray MessengerRecord(quint64 senderWindow, const QByteArray& payload);

/// Where the pay-slip window hands files over to the messenger.
class MessengerChannel {
public:
    virtual ~MessengerChannel() = default;
    /// Looks for a running messenger; false when there is none.
    virtual bool findTarget() = 0;
    /// Sends the payload to the target found last and waits for its answer; true when it took the data.
    virtual bool send(quint64 senderWindow, const QByteArray& payload) = 0;
};

/// The program's messenger channel (WM_COPYDATA to the messenger window on Windows, the local
/// socket elsewhere); SetMessengerChannel(nullptr) restores it.
MessengerChannel& Messenger();
void SetMessengerChannel(MessengerChannel* channel);

} // namespace nemosa
