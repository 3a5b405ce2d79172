/*
 * Finds the messenger's local-socket listener by scanning a folder for an entry whose name holds
 * the marker. It then sends one MessengerRecord and reads a four-byte answer, waiting at most
 * AnswerWaitMs at each step.
 */
#include "documents/payreports/LocalSocketMessenger.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QtEndian>

namespace nemosa {

namespace {
constexpr int AnswerWaitMs = 30000;
} // namespace

bool LocalSocketMessenger::findTarget() {
    m_target.clear();
    const QDir dir(m_folder.isEmpty() ? QDir::tempPath() : m_folder);
    // QDir::System is needed to list socket entries, which are not regular files. Sorting by name
    // makes the first match the same on every scan.
    const QFileInfoList entries = dir.entryInfoList(QDir::System | QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& e : entries) {
        if (!e.fileName().contains(MessengerMarker))
            continue;
        m_target = e.absoluteFilePath();
        return true;
    }
    return false;
}

bool LocalSocketMessenger::send(quint64 senderWindow, const QByteArray& payload) {
    if (m_target.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(m_target);
    if (!socket.waitForConnected(AnswerWaitMs))
        return false;
    socket.write(MessengerRecord(senderWindow, payload));
    if (!socket.waitForBytesWritten(AnswerWaitMs))
        return false;
    QByteArray answer;
    // Reads until exactly four bytes have arrived. Each read asks only for the bytes still
    // missing, so anything extra stays unread.
    while (answer.size() < 4) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(AnswerWaitMs))
            return false;
        answer += socket.read(4 - answer.size());
    }
    // Any non-zero answer counts as accepted.
    return qFromLittleEndian<quint32>(answer.constData()) != 0;
}

} // namespace nemosa
