/*
 * Builds one HTTP or HTTPS listener per configured port, all sharing one Impl: the dispatcher,
 * token table, throttle, file service, database thread and request log. Each POST to "/BIN" or
 * "/bin" hands its raw body and peer address to the dispatcher, sends back the returned status and
 * JSON, and logs one line. Start binds each listener, runs it on its own thread and waits until it
 * is up. Stop stops and joins the listeners in order, then drops them.
 */
#include "server/NemosaServer.h"

#include "common/Errors.h"
#include "server/CallDispatcher.h"
#include "server/DbExecutor.h"
#include "server/FileService.h"
#include "server/LoginThrottle.h"
#include "server/RequestLog.h"

#include <httplib.h>

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>

#include <atomic>
#include <thread>

namespace nemosa::server {

struct NemosaServer::Impl {
    // Members are built in declaration order, with settings first, so the later initializers can
    // read it. dispatcher is declared after everything it is given, so it receives references to
    // objects that are already built.
    Impl(ServerSettings s, SessionTokens::Clock clock)
        : settings(std::move(s)),
          tokens(settings.tokenMinutes, clock),
          throttle(5, std::chrono::seconds(60), clock),
          files(settings.root, settings.programs),
          log(settings.logFile),
          dispatcher(settings, db, tokens, throttle, files) {}

    // Each listener owns its server object and the thread blocked in its listen loop. port holds
    // the bound port, which differs from the setting when the setting was 0.
    struct Listener {
        std::unique_ptr<httplib::Server> http;
        std::thread thread;
        int port = 0;
    };

    void configure(httplib::Server& http);

    ServerSettings settings;
    DbExecutor db;
    SessionTokens tokens;
    LoginThrottle throttle;
    FileService files;
    RequestLog log;
    CallDispatcher dispatcher;
    std::vector<Listener> listeners;
};

namespace {

// With the charset named, the HTTP library leaves answers uncompressed: its brotli takes about a
// second for the rows of a 1,000-row open, far longer than sending them over an office network.
constexpr const char* JsonType = "application/json; charset=utf-8";

// Every error answer is a JSON object with a single "error" text.
std::string ErrorJson(const QString& text) {
    return QJsonDocument(QJsonObject{{QStringLiteral("error"), text}}).toJson(QJsonDocument::Compact).toStdString();
}

// Any status other than 413, 404 and 405 falls back to the generic bad-request text.
QString HttpErrorText(int status) {
    switch (status) {
    case 413: return QStringLiteral("요청이 너무 큽니다.");
    case 404: return QStringLiteral("없는 주소입니다.");
    case 405: return QStringLiteral("허용되지 않는 방식입니다.");
    default: return QStringLiteral("잘못된 요청입니다.");
    }
}

} // namespace

void NemosaServer::Impl::configure(httplib::Server& http) {
    // The library refuses bodies above maxBodyBytes with 413 before the handler runs; that refusal
    // is answered through the error handler below.
    http.set_payload_max_length(size_t(settings.maxBodyBytes));
    http.set_read_timeout(settings.readTimeoutSeconds, 0);
    http.set_write_timeout(settings.readTimeoutSeconds, 0);
    // An idle keep-alive connection is closed after a second: Stop() waits for every open one. Each
    // open connection holds a thread of the pool while it lasts.
    http.set_keep_alive_timeout(1);
    const size_t threads = size_t(settings.threads);
    // Each listener gets its own pool of settings.threads threads, so the total number of threads
    // grows with the number of ports.
    http.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        QElapsedTimer timer;
        timer.start();
        const QString address = QString::fromStdString(req.remote_addr);
        const CallOutcome outcome =
            dispatcher.Handle(QByteArray::fromRawData(req.body.data(), qsizetype(req.body.size())), address);
        res.status = outcome.status;
        res.set_content(outcome.body.toStdString(), JsonType);
        // The elapsed time covers dispatching only, not sending the answer.
        log.Write(address, outcome.operation, outcome.member, outcome.status, timer.elapsed());
    };
    http.Post("/BIN", handler);
    http.Post("/bin", handler);
    // Refusals made before a call reaches the handler (too large, unknown path, unreadable request)
    // get an error answer of the same form, and a log line.
    http.set_error_handler([this](const httplib::Request& req, httplib::Response& res) {
        // A non-empty body is an answer the handler above already made and logged. It is left as
        // it is, so no second line is written.
        if (!res.body.empty())
            return;
        res.set_content(ErrorJson(HttpErrorText(res.status)), JsonType);
        log.Write(QString::fromStdString(req.remote_addr), QString(), QString(), res.status, 0);
    });
    // Any exception escaping the handler becomes a 500 with a fixed text; the exception itself is
    // neither sent nor logged.
    http.set_exception_handler([this](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
        res.status = 500;
        res.set_content(ErrorJson(QStringLiteral("서버에서 요청을 처리하지 못했습니다.")), JsonType);
        log.Write(QString::fromStdString(req.remote_addr), QString(), QString(), 500, 0);
    });
}

NemosaServer::NemosaServer(ServerSettings settings, SessionTokens::Clock clock)
    : d(std::make_unique<Impl>(std::move(settings), std::move(clock))) {}

NemosaServer::~NemosaServer() { Stop(); }

void NemosaServer::Start() {
    const std::string address = d->settings.address.toStdString();
    // Ports are bound in the order of allPorts. If one fails, the listeners already started stay
    // in d->listeners, running until Stop or the destructor.
    for (int port : d->settings.allPorts()) {
        Impl::Listener l;
        if (d->settings.tls()) {
            auto ssl = std::make_unique<httplib::SSLServer>(d->settings.certFile.toLocal8Bit().constData(),
                                                            d->settings.keyFile.toLocal8Bit().constData());
            // An unreadable certificate or key throws before this listener binds any port.
            if (!ssl->is_valid())
                throw InputError(QStringLiteral("인증서나 키를 읽을 수 없습니다: ") + d->settings.certFile);
            l.http = std::move(ssl);
        } else {
            l.http = std::make_unique<httplib::Server>();
        }
        d->configure(*l.http);
        // With port 0 the system chooses the port; the chosen one is kept so that Ports() can
        // report it.
        if (port == 0) {
            l.port = l.http->bind_to_any_port(address);
            if (l.port <= 0)
                throw InputError(QStringLiteral("포트를 열 수 없습니다."));
        } else {
            if (!l.http->bind_to_port(address, port))
                throw InputError(QStringLiteral("포트 %1을(를) 열 수 없습니다.").arg(port));
            l.port = port;
        }
        httplib::Server* http = l.http.get();
        auto ended = std::make_shared<std::atomic<bool>>(false);
        // The flag lets the wait below end when listen_after_bind returns at once without ever
        // running. Shared ownership keeps the flag alive for both the thread and this scope.
        l.thread = std::thread([http, ended] {
            http->listen_after_bind();
            *ended = true;
        });
        // Stop() must not run before the listener is up: a stop before that would be missed.
        while (!http->is_running() && !*ended)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        d->listeners.push_back(std::move(l));
    }
}

QList<int> NemosaServer::Ports() const {
    QList<int> out;
    for (const auto& l : d->listeners)
        out.append(l.port);
    return out;
}

void NemosaServer::Stop() {
    for (auto& l : d->listeners) {
        // stop() ends the listen loop, and join then waits for the listening thread to return.
        l.http->stop();
        if (l.thread.joinable())
            l.thread.join();
    }
    // Clearing destroys the servers, so a second Stop, such as the destructor's, finds nothing to
    // do.
    d->listeners.clear();
}

} // namespace nemosa::server
