#pragma once

#include "documents/payreports/MessengerChannel.h"

#include <QString>

#include <utility>

namespace nemosa {

/// The hand-over by local socket: the target is the first listener, in name order, in `folder`
/// (the system's temporary folder when empty) whose name holds the marker. The messenger answers
/// with four bytes, a little-endian number that is not zero when it took the data.
class LocalSocketMessenger : public MessengerChannel {
public:
    explicit LocalSocketMessenger(QString folder = QString()) : m_folder(std::move(folder)) {}
    bool findTarget() override;
    bool send(quint64 senderWindow, const QByteArray& payload) override;
    QString target() const { return m_target; }

private:
    QString m_folder;
    QString m_target;
};

} // namespace nemosa
