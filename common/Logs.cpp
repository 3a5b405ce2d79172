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

// log root + folder + "/YYYYMMDD/" + folder + ".log", one line appended.
bool appendLogLine(const QString& folder, const QString& text) {
    const QDateTime when = now();
    const QString dir = QDir(AppPaths::LogRoot()).filePath(folder + u'/' + when.toString(QStringLiteral("yyyyMMdd")));
    const QString path = dir + u'/' + folder + QStringLiteral(".log");
    const QString line = when.toString(QStringLiteral("hh:mm:ss:zzz")) + QStringLiteral("   ") + text
                         + QStringLiteral("\r\n");
    const QByteArray bytes = line.toUtf8();
    QFile file(path);
    if (QDir().mkpath(dir) && file.open(QIODevice::WriteOnly | QIODevice::Append)
        && file.write(bytes) == bytes.size())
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
    if (g_historyLogOn != QStringLiteral("true"))
        return;
    const QString program = QCoreApplication::instance()
                                ? QDir::toNativeSeparators(QCoreApplication::applicationFilePath())
                                : QString();
    WriteHistoryLog(program + QStringLiteral("=>") + text);
}

void SetLogClock(LogClock clock) {
    g_clock = std::move(clock);
}

} // namespace nemosa
