/*
 * Builds the payload and record bytes and chooses the program's channel: a WM_COPYDATA window
 * messenger on Windows, LocalSocketMessenger elsewhere. Messenger() returns the channel set by
 * SetMessengerChannel when it is non-null, else a function-static default.
 */
#include "documents/payreports/MessengerChannel.h"
#include "documents/payreports/LocalSocketMessenger.h"

#include <QtEndian>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace nemosa {

namespace {

// Writes the value's bytes in little-endian order whatever the host's byte order.
template <typename T>
void AppendLittleEndian(QByteArray& out, T value) {
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

#ifdef Q_OS_WIN
// The messenger window: the first visible top-level window whose title holds the marker.
class WindowMessenger : public MessengerChannel {
public:
    bool findTarget() override {
        m_target = nullptr;
        // The callback returns FALSE at the first match, which stops the enumeration. The handle
        // is stored through the LPARAM, which carries this.
        EnumWindows(
            [](HWND hwnd, LPARAM self) -> BOOL {
                if (!IsWindowVisible(hwnd))
                    return TRUE;
                // The buffer is one wider than the length passed and is zero-filled, so the title
                // always ends in a terminator.
                wchar_t title[1025] = {};
                if (GetWindowTextW(hwnd, title, 1024) <= 0)
                    return TRUE;
                if (!QString::fromWCharArray(title).contains(MessengerMarker))
                    return TRUE;
                reinterpret_cast<WindowMessenger*>(self)->m_target = hwnd;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(this));
        return m_target != nullptr;
    }
    bool send(quint64 senderWindow, const QByteArray& payload) override {
        if (!m_target)
            return false;
        // Only the payload travels here: the sender handle goes as WPARAM and the tag as dwData,
        // where MessengerRecord packs both in front of the payload. SendMessageW waits until the
        // window has handled the message, and a non-zero result means it took the data.
        COPYDATASTRUCT data{};
        data.dwData = MessengerRecordTag;
        data.cbData = DWORD(payload.size());
        data.lpData = const_cast<char*>(payload.constData());
        return SendMessageW(m_target, WM_COPYDATA, WPARAM(senderWindow), reinterpret_cast<LPARAM>(&data)) != 0;
    }

private:
    HWND m_target = nullptr;
};
using DefaultMessenger = WindowMessenger;
#else
using DefaultMessenger = LocalSocketMessenger;
#endif

// Not owned here; whoever sets it must keep it alive while it is set.
MessengerChannel* g_channel = nullptr;

} // namespace

QByteArray MessengerPayload(const QStringList& paths) {
    QByteArray payload;
    for (const QString& p : paths)
        payload += p.toUtf8() + "\r\n";
    // The zero byte follows the last CR LF, so an empty list gives a payload of one zero byte.
    payload.append('\0');
    return payload;
}

QByteArray MessengerRecord(quint64 senderWindow, const QByteArray& payload) {
    QByteArray record;
    AppendLittleEndian<quint64>(record, senderWindow);
    AppendLittleEndian<quint32>(record, MessengerRecordTag);
    // The length counts the payload only, not the 16 header bytes in front of it.
    AppendLittleEndian<quint32>(record, quint32(payload.size()));
    return record + payload;
}

MessengerChannel& Messenger() {
    static DefaultMessenger program;
    return g_channel ? *g_channel : program;
}

void SetMessengerChannel(MessengerChannel* channel) { g_channel = channel; }

} // namespace nemosa
