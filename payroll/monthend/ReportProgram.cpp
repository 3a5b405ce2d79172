#include "payroll/monthend/ReportProgram.h"

#include "common/AppPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace nemosa::monthend {

ReportProgram::ReportProgram(QString program, QString connectionText, int timeoutMs)
    : m_program(std::move(program)), m_connection(std::move(connectionText)), m_timeoutMs(timeoutMs) {}

QString ReportProgram::DefaultProgram() {
#ifdef Q_OS_WIN
    return QDir(AppPaths::ProgramFolder()).filePath(QStringLiteral("nemosa3-report.exe"));
#else
    return QDir(AppPaths::ProgramFolder()).filePath(QStringLiteral("nemosa3-report"));
#endif
}

ReportOutcome ReportProgram::write(const QString& request, const QString& outputDir) {
    ReportOutcome out;
    const QFileInfo program(m_program);
    if (!program.isFile() || !program.isExecutable()) {
        out.error = QStringLiteral("보고서 프로그램이 없습니다: %1").arg(QDir::toNativeSeparators(m_program));
        return out;
    }
    // Arguments go to the program as a list: no shell reads the request or the folder.
    QProcess p;
    p.setProgram(program.absoluteFilePath());
    // The connection text may carry a password: it goes through the environment, never the command
    // line that every user of the machine can list.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("NEMOSA_CONNECTION"), m_connection);
    p.setProcessEnvironment(env);
    p.setArguments({QStringLiteral("--no-open"), QStringLiteral("--output-dir"), outputDir, request});
    p.start();
    if (!p.waitForStarted()) {
        out.error = QStringLiteral("보고서 프로그램을 시작하지 못했습니다: %1").arg(p.errorString());
        return out;
    }
    if (!p.waitForFinished(m_timeoutMs)) {
        p.kill();
        p.waitForFinished();
        out.error = QStringLiteral("보고서 프로그램이 응답하지 않아 중단했습니다.");
        return out;
    }
    const QString written = QString::fromUtf8(p.readAllStandardOutput());
    const QString message = QString::fromUtf8(p.readAllStandardError()).trimmed();
    for (const QString& line : written.split(u'\n', Qt::SkipEmptyParts))
        if (!line.trimmed().isEmpty())
            out.files << line.trimmed();
    if (p.exitStatus() != QProcess::NormalExit) {
        out.error = QStringLiteral("보고서 프로그램이 비정상 종료했습니다.");
        return out;
    }
    if (p.exitCode() != 0) {
        out.error = message.isEmpty() ? QStringLiteral("보고서 프로그램이 실패했습니다 (종료코드 %1).").arg(p.exitCode())
                                      : message;
        return out;
    }
    // A success that names no file or a file that is not there is no success.
    if (out.files.isEmpty()) {
        out.error = QStringLiteral("보고서 프로그램이 파일을 만들지 않았습니다.");
        return out;
    }
    for (const QString& f : out.files) {
        if (!QFileInfo(f).isFile()) {
            out.error = QStringLiteral("보고서 파일이 없습니다: %1").arg(f);
            return out;
        }
    }
    out.ok = true;
    return out;
}

} // namespace nemosa::monthend
