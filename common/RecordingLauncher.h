#pragma once

#include "common/Launcher.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace nemosa {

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
