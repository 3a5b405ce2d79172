/*
 * Appends timestamped lines to dated history and error logs under AppPaths::LogRoot. Each write
 * reads a replaceable clock once and builds folder/YYYYMMDD/folder.log. It creates the folders for
 * the owner only, then appends one UTF-8 line. A failure is reported on standard error and returns
 * false. TraceHistory writes only while the switch text equals "true".
 */
#include "common/Logs.h"

#include "common/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace nemosa {

namespace {

QString g_historyLogOn;
LogClock g_clock;

QDateTime now() {
    return g_clock ? g_clock() : QDateTime::currentDateTime();
}

// The logs hold database messages: their folders are the owner's alone (0700), from the log's own
// folder down to the dated one; the log root itself (the program folder) is left as it is.
bool makeOwnerOnlyFolders(const QString& top, const QString& dated) {
    if (!QDir().mkpath(dated))
        return false;
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    // The dated folder is the top folder plus YYYYMMDD, so these two calls cover every folder
    // mkpath may have made below the log root.
    return QFile::setPermissions(top, ownerOnly) && QFile::setPermissions(dated, ownerOnly);
}

// log root + folder + "/YYYYMMDD/" + folder + ".log", one line appended.
bool appendLogLine(const QString& folder, const QString& text) {
    // One reading serves both the dated folder and the time on the line, so a line written at
    // midnight cannot land in another day's folder.
    const QDateTime when = now();
    const QString dir = QDir(AppPaths::LogRoot()).filePath(folder + u'/' + when.toString(QStringLiteral("yyyyMMdd")));
    const QString path = dir + u'/' + folder + QStringLiteral(".log");
    const QString line = when.toString(QStringLiteral("hh:mm:ss:zzz")) + QStringLiteral("   ") + text + QStringLiteral("\r\n");
    const QByteArray bytes = line.toUtf8();
    QFile file(path);
    // If the folders, the open, the permissions or a complete write fails, control falls through
    // to the report below.
    if (makeOwnerOnlyFolders(QDir(AppPaths::LogRoot()).filePath(folder), dir) &&
        file.open(QIODevice::WriteOnly | QIODevice::Append) &&
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) && file.write(bytes) == bytes.size())
        return true;
    const QByteArray why = (path + QStringLiteral(": ") + file.errorString()).toUtf8();
    std::fprintf(stderr, "log not written: %s\n", why.constData());
    return false;
}

} // namespace

QString HistoryLogOn() {
    return g_historyLogOn;
}

void SetHistoryLogOn(const QString& value) {
    g_historyLogOn = value;
}

bool WriteHistoryLog(const QString& text) {
    return appendLogLine(QStringLiteral("Histoty"), text);
}

bool WriteErrorLog(const QString& text) {
    return appendLogLine(QStringLiteral("Err"), text);
}

void TraceHistory(const QString& text) {
    // Any other value, including an empty one, turns tracing off.
    if (g_historyLogOn != QStringLiteral("true"))
        return;
    // Without an application object the program path is empty, and the line starts with "=>".
    const QString program = QCoreApplication::instance()
                                ? QDir::toNativeSeparators(QCoreApplication::applicationFilePath())
                                : QString();
    WriteHistoryLog(program + QStringLiteral("=>") + text);
}

void SetLogClock(LogClock clock) {
    g_clock = std::move(clock);
}

} // namespace nemosa
