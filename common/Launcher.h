#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace nemosa {

/// Starts outside programs and opens documents with the desktop's handler.
class Launcher {
public:
    virtual ~Launcher() = default;
    virtual bool startProgram(const QString& program, const QStringList& arguments,
                              const QString& workingFolder = QString()) = 0;
    virtual bool openDocument(const QString& path) = 0;
};

/// The program's launcher. Until one is installed, a recording launcher is used (nothing starts).
Launcher& ProgramLauncher();
/// Installs a launcher (not owned); nullptr restores the recording default.
void SetLauncher(Launcher* launcher);

/// Records what would have been started; for tests and batch runs.
class RecordingLauncher : public Launcher {
public:
    struct Call {
        QString program; ///< program path, or the document path for openDocument
        QStringList arguments;
        bool document = false;
    };
    bool startProgram(const QString& program, const QStringList& arguments,
                      const QString& workingFolder = QString()) override;
    bool openDocument(const QString& path) override;

    const QList<Call>& calls() const { return m_calls; }
    void setResult(bool ok) { m_result = ok; }
    void clear() { m_calls.clear(); }

private:
    QList<Call> m_calls;
    bool m_result = true;
};

} // namespace nemosa
