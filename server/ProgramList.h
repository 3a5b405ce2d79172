#pragma once

#include <QMap>
#include <QString>

#include <mutex>

namespace nemosa::server {

/// The programs a call may start and stop on the server: only those named in the settings, started
/// without arguments from the call, in the file root.
class ProgramList {
public:
    ProgramList(QMap<QString, QString> programs, QString workFolder);
    ~ProgramList();

    /// Starts the named program; false when it could not be started. Throws CallRefused (403) for a
    /// name not in the list.
    bool Start(const QString& name);
    /// Stops the program started under the name; false when none of it runs.
    bool Stop(const QString& name);

private:
    QMap<QString, QString> m_programs;
    QString m_workFolder;
    std::mutex m_mutex;
    QMap<QString, qint64> m_running;
};

} // namespace nemosa::server
