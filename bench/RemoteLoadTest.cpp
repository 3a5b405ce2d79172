// Load test of nemosa3-server (run by hand, not part of the test suite): 20 clients at once, each
// logged in as its own member, save 100 attendance rows of their own employee in ten change requests
// of ten rows through the server. Afterwards every row must be stored exactly once with the values
// its client sent. PostgreSQL under scripts/with-postgres.sh (SQLite otherwise).
#include "app/PasswordHash.h"
#include "bench/BenchDatabases.h"
#include "common/Session.h"
#include "data/ConnectionPool.h"
#include "data/TMidServerService.h"
#include "remote/LoginServiceProxy.h"
#include "remote/MidServerServiceProxy.h"
#include "server/NemosaServer.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>

using namespace nemosa;

namespace {

// With 20 clients × 100 rows the run must end with 2000 stored rows.
constexpr int Clients = 20;
constexpr int RowsPerClient = 100;
// 100 rows in requests of 10 gives each client 10 change requests.
constexpr int RowsPerRequest = 10;

// Client indexes start at 0: client 0 gives "E01" and client 19 gives "E20". Two-digit padding
// also keeps the codes sorting in client order, which the check in main relies on.
QString Emp(int client) { return QStringLiteral("E%1").arg(client + 1, 2, 10, QLatin1Char('0')); }

// The result of one client thread. Each thread writes only its own slot of the result list in
// main, and main reads the slots after every thread has been joined.
struct ClientResult {
    bool ok = true;
    QString error;
    QList<qint64> latenciesMs;
};

// One client: login, the row-less layout of hx_kntae, then its rows in requests of ten.
ClientResult RunClient(const QString& url, int client) {
    ClientResult r;
    try {
        // Each client owns its channel, so every thread logs in as its own member: client 0 as
        // load1, up to load20.
        remote::TRemoteChannel channel(url);
        if (!remote::TLoginService_Proxy(channel).Login(QStringLiteral("load%1").arg(client + 1), QStringLiteral("load-pass"))) {
            r.ok = false;
            r.error = QStringLiteral("login refused");
            return r;
        }
        remote::TMidServerService_Proxy proxy(channel);
        QVariant out;
        // The first handshake opens hx_kntae with emp_cd '-', a code no inserted employee has. It
        // brings back the table layout without rows, and a result of 0 or less fails the client.
        if (proxy.DoHandshake(QStringLiteral("E"), QStringLiteral("La--"), QStringLiteral("NO"), QStringLiteral("."),
                              QVariantList{1, QStringLiteral("select * from hx_kntae where comp_cd = '1001' and emp_cd = '-'"),
                                           0, 0, 60, 0},
                              out) <= 0)
            throw remote::RemoteError(QStringLiteral("layout open failed"), false);
        // The layout is read from the third element of the reply. value(2) yields an empty string
        // when the reply is shorter, rather than failing.
        const QString layout = out.toList().value(2).toString();
        const QDate first(2024, 1, 1);
        // start takes the values 0, 10, …, 90, and each request carries rows start through start +
        // 9.
        for (int start = 0; start < RowsPerClient; start += RowsPerRequest) {
            QJsonArray rows;
            for (int i = start; i < start + RowsPerRequest; ++i) {
                // Row i falls on 1 January 2024 + i days. So i = 0 is 2024-01-01 and, since 2024
                // is a leap year, i = 99 is 2024-04-09. dt_mon follows the date, so one client's
                // rows span four months.
                const QDate day = first.addDays(i);
                // tot_time is i + 1 and ki_time1 is the client number. Every stored row can then
                // be traced to its day and its sender, as the per-employee check in main expects.
                rows.append(QJsonObject{{QStringLiteral("comp_cd"), QStringLiteral("1001")},
                                        {QStringLiteral("dt_mon"), day.toString(QStringLiteral("yyyy-MM"))},
                                        {QStringLiteral("dt"), day.toString(QStringLiteral("yyyy-MM-dd"))},
                                        {QStringLiteral("emp_cd"), Emp(client)},
                                        {QStringLiteral("emp_nm"), QStringLiteral("직원 %1").arg(client + 1)},
                                        {QStringLiteral("kn_begin"), QStringLiteral("09:00")},
                                        {QStringLiteral("kn_end"), QStringLiteral("18:00")},
                                        {QStringLiteral("tot_time"), i + 1},
                                        {QStringLiteral("ki_time1"), client + 1},
                                        {QStringLiteral("state_chk"), 1}});
            }
            // The timer covers only the change request itself, not the building of its rows.
            QElapsedTimer t;
            t.start();
            QVariant result;
            const int count = proxy.DoHandshake(
                QStringLiteral("E"), QStringLiteral("La--"), QStringLiteral("NO"), QStringLiteral("."),
                QVariantList{Envelope::ApplyCommand, 2, QStringLiteral("hx_kntae"), layout, 4,
                             QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact))},
                result);
            // The latency is recorded before the result is checked, so a failed request still
            // counts in the latency figures.
            r.latenciesMs.append(t.elapsed());
            // The reply's second element holds the error text. A count of 0 or less, or any error
            // text, fails the client.
            const QString err = result.toList().value(1).toString();
            if (count <= 0 || !err.isEmpty())
                throw remote::RemoteError(QStringLiteral("apply failed: ") + err, false);
        }
    } catch (const remote::RemoteError& e) {
        r.ok = false;
        r.error = e.text();
    }
    return r;
}

// Returns every result row as its cells joined by '|'. A failed query returns the single entry
// "error", so later comparisons fail rather than pass on an empty list.
QStringList Rows(const QString& conn, const QString& sql) {
    auto h = ConnectionPool::Acquire(conn);
    QSqlQuery q(h.db);
    QStringList out;
    if (!q.exec(sql))
        return {QStringLiteral("error")};
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells.append(q.value(i).toString());
        out.append(cells.join(u'|'));
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString pgName = QStringLiteral("nemosa_load_remote");
    const QList<bench::BenchDatabase> dbs = bench::BenchDatabases(dir, pgName);
    const bench::BenchDatabase db = dbs.last(); // PostgreSQL when there is one
    ConnectionPool::Acquire(db.connText);
    bench::ExecOn(db.connText, QStringLiteral("insert into hx_comp (comp_cd, comp_nm) values ('1001', '부하시험')"));
    // All members share one password, so its hash is computed once and reused for all 20 member
    // rows.
    const QString hash = PasswordHash::Make(QStringLiteral("load-pass"));
    for (int c = 0; c < Clients; ++c) {
        // Employee E01 … E20 and member load1 … load20 belong to company 1001 and match the codes
        // and logins the clients use.
        bench::ExecOn(db.connText, QStringLiteral("insert into hx_emp (comp_cd, emp_cd, emp_nm) values ('1001', '%1', '직원 %2')")
                                       .arg(Emp(c))
                                       .arg(c + 1));
        bench::ExecOn(db.connText, QStringLiteral("insert into hx_member (id, name, pwd, comp_cd, grt) values "
                                                  "('load%1', '직원 %1', '%2', '1001', 2)")
                                       .arg(c + 1)
                                       .arg(hash));
    }
    Session().ConnectionText = db.connText;

    // The server uses loopback settings on the chosen database and writes its log into the
    // temporary directory.
    server::ServerSettings settings = server::ServerSettings::ForLoopback(db.connText, dir.path());
    settings.logFile = dir.filePath(QStringLiteral("server.log"));
    auto server = std::make_unique<server::NemosaServer>(settings);
    server->Start();
    // Clients call the first port the server reports.
    const QString url = QStringLiteral("http://127.0.0.1:%1/BIN").arg(server->Ports().value(0));

    // The list is sized to 20 before any thread starts, so each thread assigns only its own index
    // and none resizes the list.
    QList<ClientResult> results(Clients);
    QList<QThread*> threads;
    QElapsedTimer wall;
    wall.start();
    for (int c = 0; c < Clients; ++c)
        threads.append(QThread::create([&results, url, c] { results[c] = RunClient(url, c); }));
    // Every thread is created before any starts, so the clients begin close together.
    for (QThread* t : threads)
        t->start();
    // The wall time stops only after the last thread has been joined and deleted.
    for (QThread* t : threads) {
        t->wait();
        delete t;
    }
    const qint64 wallMs = wall.elapsed();
    server.reset(); // its database thread closes its connection

    bool ok = true;
    QList<qint64> all;
    // Any failed client fails the run; the latencies of all clients are pooled for the
    // percentiles.
    for (int c = 0; c < Clients; ++c) {
        if (!results[c].ok) {
            ok = false;
            std::printf("client %d: %s\n", c + 1, qPrintable(results[c].error));
        }
        all += results[c].latenciesMs;
    }
    // Sorting lets the median and p95 below be read by index.
    std::sort(all.begin(), all.end());
    // Every row once, with its own client's values: per employee 100 distinct days, the day numbers
    // 1..100 (sum 5050) and the client's number in every row.
    const QStringList perEmp = Rows(db.connText, QStringLiteral(
                                                     "select emp_cd, count(*), count(distinct dt), sum(tot_time), min(ki_time1), max(ki_time1), min(emp_nm), max(emp_nm) "
                                                     "from hx_kntae group by emp_cd order by emp_cd"));
    for (int c = 0; c < Clients; ++c) {
        // For client 0 the expected line is "E01|100|100|5050|1|1|직원 1|직원 1". perEmp.value(c)
        // matches client c only because "order by emp_cd" sorts E01 … E20 in client order. A
        // missing row gives an empty string and fails.
        const QString expected = QStringLiteral("%1|100|100|5050|%2|%2|직원 %2|직원 %2").arg(Emp(c)).arg(c + 1);
        if (perEmp.value(c) != expected) {
            ok = false;
            std::printf("stored for %s: %s (expected %s)\n", qPrintable(Emp(c)), qPrintable(perEmp.value(c)),
                        qPrintable(expected));
        }
    }
    const QStringList total = Rows(db.connText, QStringLiteral("select count(*) from hx_kntae"));
    // The total must be exactly 2000, which also catches rows stored under codes the per-employee
    // lines do not cover.
    if (total.value(0) != QString::number(Clients * RowsPerClient))
        ok = false;

    std::printf("backend %s: %d clients x %d rows in %d requests each\n", qPrintable(db.name), Clients, RowsPerClient,
                RowsPerClient / RowsPerRequest);
    // Rows per second divides by the wall time, raised to at least 1 ms to avoid division by zero.
    // For example, 2000 rows in 4000 ms prints 500.0.
    std::printf("rows stored %s of %d; wall %lld ms; %.1f rows/s\n", qPrintable(total.value(0)),
                Clients * RowsPerClient, wallMs, 1000.0 * Clients * RowsPerClient / double(std::max<qint64>(wallMs, 1)));
    // With 200 latencies, the median is element 100 and p95 is element 190 (200 × 0.95). The guard
    // skips the line when no request was timed.
    if (!all.isEmpty())
        std::printf("change request latency: median %lld ms, p95 %lld ms, max %lld ms\n", all[all.size() / 2],
                    all[qsizetype(double(all.size()) * 0.95)], all.last());
    std::printf("%s\n", ok ? "OK: every row stored once" : "FAILED");

    // The pooled connections are closed before the benchmark databases are dropped.
    ConnectionPool::CloseAll();
    bench::DropBenchDatabases(pgName);
    // The exit code is 0 only when every client succeeded and every check matched.
    return ok ? 0 : 1;
}
