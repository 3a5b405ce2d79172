/*
 * Writes one line per request, either to a file opened for appending or to standard error when the
 * name is empty or the file cannot be opened. Only a file it opened itself is closed on
 * destruction. Lines are built outside the lock, then written and flushed under the mutex, so
 * lines from concurrent requests never interleave.
 */
#include "server/RequestLog.h"

#include <QDateTime>
#include <QFile>

namespace nemosa::server {

RequestLog::RequestLog(const QString& file) {
    if (!file.isEmpty())
        m_out = std::fopen(QFile::encodeName(file).constData(), "a");
    m_own = m_out != nullptr;
    if (!m_out)
        m_out = stderr;
}

RequestLog::~RequestLog() {
    if (m_own)
        std::fclose(m_out);
}

namespace {

// Names in the log come from the call: keep them to one short line.
QString Clean(const QString& text) {
    // Keeps at most 80 characters and replaces every space or unprintable character with '_', so a
    // field never splits into two fields or lines. "a b\n" gives "a_b_", and an empty text gives
    // "-".
    QString t = text.left(80);
    for (QChar& c : t)
        if (c.isSpace() || !c.isPrint())
            c = u'_';
    return t.isEmpty() ? QStringLiteral("-") : t;
}

} // namespace

void RequestLog::Write(const QString& address, const QString& operation, const QString& member, int status,
                       qint64 ms) {
    const QString line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + u' ' +
                         Clean(address) + u' ' + Clean(operation) + u' ' + Clean(member) + u' ' +
                         QString::number(status) + u' ' + QString::number(ms) + QStringLiteral("ms\n");
    const QByteArray bytes = line.toUtf8();
    std::lock_guard lock(m_mutex);
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), m_out);
    std::fflush(m_out);
}

} // namespace nemosa::server
