/*
 * Starts the server from the ini file named by --config and runs it until SIGINT or SIGTERM
 * arrives. The settings' connection text goes into the shared session, and the built-in procedures
 * are installed. If the settings name an environment variable, the company-scope key is read from
 * it. The database is then opened once through the pool, before the server is built and started.
 * The stop signals are blocked before any server thread exists and are collected with sigwait on
 * this thread, so stopping always runs Stop() here. A missing --config exits with 2, an InputError
 * prints its text and exits with 1, and a normal stop exits with 0.
 */
#include "app/BuiltInProcedures.h"
#include "common/Errors.h"
#include "common/Session.h"
#include "data/CompanyScope.h"
#include "data/ConnectionPool.h"
#include "data/SqlDialect.h"
#include "server/NemosaServer.h"
#include "server/ServerSettings.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <pthread.h>

using namespace nemosa;

namespace {

// Writes one line to stderr as UTF-8 bytes followed by a newline, so Korean messages keep their
// bytes whatever the locale.
void Print(const QString& text) {
    std::fputs(text.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("nemosa3-server"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("NEMOSA3 공용 서버"));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("config"), QStringLiteral("설정 파일 (ini)"), QStringLiteral("FILE")});
    parser.process(app);
    // A missing option gets its own exit code 2, apart from the 1 used for every InputError below.
    if (!parser.isSet(QStringLiteral("config"))) {
        Print(QStringLiteral("--config FILE 이 필요합니다."));
        return 2;
    }

    // SIGINT and SIGTERM are taken by this thread alone (every thread started later inherits the mask).
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // sigwait below only collects signals that are blocked, so without this mask SIGINT or SIGTERM
    // would take their default action and end the process without server.Stop().
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        const server::ServerSettings settings = server::ServerSettings::Read(parser.value(QStringLiteral("config")));
        // The stored and the current connection text start out equal; both come from the settings
        // file.
        Session().StoredConnText = settings.connection;
        Session().ConnectionText = settings.connection;
        InstallBuiltInProcedures();
        // Company isolation: the key server-setup stored in the database, handed over in the environment.
        if (!settings.scopeKeyEnv.isEmpty()) {
            // The variable named in the settings is read as raw bytes; a variable that is unset
            // and one that is set but empty both give an empty key and stop the start.
            const QByteArray key = qgetenv(settings.scopeKeyEnv.toLocal8Bit().constData());
            if (key.isEmpty())
                throw InputError(QStringLiteral("회사별 격리 키가 환경변수 %1 에 없습니다.").arg(settings.scopeKeyEnv));
            SetCompanyScopeKey(key);
        }
        {
            // The database must be reachable (and its schema current) before the first call.
            const ConnectionPool::Handle h = ConnectionPool::Acquire(settings.connection);
            // The warning is printed only for the PostgreSQL driver without a scope key; any other
            // driver starts without one and without a message.
            if (!HasCompanyScopeKey() && h.db.driverName() == QStringLiteral("QPSQL"))
                Print(QStringLiteral("nemosa3-server: 주의 - scopekeyenv 가 없어 회사별 격리 없이 실행합니다."));
            // The pooled connections of this check are closed before the server is built, so the
            // check keeps no connection open while the server runs.
            ConnectionPool::CloseAll();
        }
        server::NemosaServer server(settings);
        server.Start();
        QStringList ports;
        for (int p : server.Ports())
            ports.append(QString::number(p));
        // The startup line shows the scheme chosen by tls(), the address, every listening port
        // joined by commas, and the connection text passed through RedactConnectionText.
        Print(QStringLiteral("nemosa3-server: %1 %2 (%3), 데이터베이스 %4")
                  .arg(settings.tls() ? QStringLiteral("https") : QStringLiteral("http"), settings.address,
                       ports.join(u','), RedactConnectionText(settings.connection)));
        int signal = 0;
        // This blocks until one of the two blocked signals arrives; which one arrived is not used.
        sigwait(&stopSignals, &signal);
        server.Stop();
        Print(QStringLiteral("nemosa3-server: 종료"));
        return 0;
    } catch (const InputError& e) {
        Print(e.text());
        return 1;
    }
}
