// A remote open of 1,000 rows: the table wrapper's open through nemosa3-server on loopback (JSON rows
// and layout XML over HTTP), beside the same open in process. SQLite, and PostgreSQL under
// scripts/with-postgres.sh.
#include "app/PasswordHash.h"
#include "bench/BenchDatabases.h"
#include "common/Session.h"
#include "data/ConnectionPool.h"
#include "data/DataSetSlots.h"
#include "data/Requests.h"
#include "data/TQZTable.h"
#include "remote/RemoteDataPath.h"
#include "server/NemosaServer.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace nemosa;

namespace {

// The query opened both in process and remotely, so both paths read the same 1000 rows in the same
// order.
const QString Select = QStringLiteral("select * from t_bench where comp_cd = '1001' order by emp_cd");

// Creates t_bench and fills it with one multi-row insert of 1000 rows. It then adds the member
// 'bench', whose login the remote path needs.
void Fill(const QString& conn) {
    bench::ExecOn(conn, QStringLiteral("create table t_bench (comp_cd varchar(10) not null, emp_cd varchar(10) not null, "
                                       "emp_nm varchar(50), dept varchar(50), pay double precision, hours double precision, "
                                       "cnt integer, memo varchar(200), state_chk integer default 0, "
                                       "primary key (comp_cd, emp_cd))"));
    QStringList values;
    // For i = 7 the row holds emp_cd 'E0007', pay 2097000 and cnt 0 (7 % 7). The doubled quotes in
    // the memo are SQL escapes, so the stored memo contains single quotes around the code.
    for (int i = 0; i < 1000; ++i)
        values.append(QStringLiteral("('1001', 'E%1', '직원 %1', '영업부', %2, 209.5, %3, '메모 ''%1''', 0)")
                          .arg(i, 4, 10, QLatin1Char('0'))
                          .arg(2090000 + i * 1000)
                          .arg(i % 7));
    bench::ExecOn(conn, QStringLiteral("insert into t_bench values ") + values.join(u','));
    bench::ExecOn(conn, QStringLiteral("insert into hx_member (id, name, pwd, comp_cd, grt) values ('bench', '측정', '%1', "
                                       "'1001', 2)")
                            .arg(PasswordHash::Make(QStringLiteral("bench-pass"))));
}

// Each iteration reads the query into slot 40 and checks that 1000 records arrived. A short read
// skips the benchmark and returns before the item count is set.
void OpenOnce(benchmark::State& state) {
    for (auto _ : state) {
        GlobalTable().TableRead(Select, QStringLiteral("t_bench"), nullptr, 40);
        if (AdoSets().at(40)->RecordCount() != 1000) {
            state.SkipWithError("the open did not bring 1,000 rows");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}

// One database with its server; the benchmarks point the session at it before they run.
struct Target {
    QString connText;
    std::shared_ptr<server::NemosaServer> server;
    QString token;

    void use(bool remote) const {
        SessionState& s = Session();
        // Both connection texts point at this database, for the in-process path.
        s.StoredConnText = s.ConnectionText = connText;
        s.ServerIp1 = s.ServerIp = QStringLiteral("127.0.0.1");
        s.ServicePorts[0] = s.ServicePort = QString::number(server->Ports().value(0));
        s.ServerNo = 1;
        s.PortNo = 0;
        // The channel is shared by every target, so this target's own login token is restored each
        // time.
        remote::RemoteDataPath::Channel().Token()->value = token;
        // The remote benchmark sets this to "remote" and the in-process one leaves it empty.
        s.DataPathMode = remote ? QStringLiteral("remote") : QString();
    }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The remote path is installed before any login or open uses it.
    remote::RemoteDataPath::Install();
    QTemporaryDir dir;
    const QString pgName = QStringLiteral("nemosa_bench_remote_open");
    QList<std::shared_ptr<Target>> targets;
    for (const bench::BenchDatabase& db : bench::BenchDatabases(dir, pgName)) {
        ConnectionPool::Acquire(db.connText);
        Fill(db.connText);
        server::ServerSettings settings = server::ServerSettings::ForLoopback(db.connText, dir.path());
        settings.logFile = dir.filePath(QStringLiteral("server-%1.log").arg(db.name));
        auto target = std::make_shared<Target>();
        target->connText = db.connText;
        target->server = std::make_shared<server::NemosaServer>(settings);
        target->server->Start();
        // use(true) runs before Login, so the login goes to this target's server. The token is
        // still empty at this point.
        target->use(true);
        if (!remote::RemoteDataPath::Login(QStringLiteral("bench"), QStringLiteral("bench-pass"))) {
            std::fprintf(stderr, "login failed\n");
            return 1;
        }
        // The token is saved at once, since the next target's login overwrites the shared channel
        // token.
        target->token = remote::RemoteDataPath::Channel().Token()->value;
        targets.append(target);

        // Each lambda holds a copy of the shared_ptr, so the target and its server stay alive for
        // as long as the registration does.
        benchmark::RegisterBenchmark(("InProcessOpen1000/" + db.name.toStdString()).c_str(),
                                     [target](benchmark::State& st) {
                                         target->use(false);
                                         OpenOnce(st);
                                     })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("RemoteOpen1000/" + db.name.toStdString()).c_str(),
                                     [target](benchmark::State& st) {
                                         target->use(true);
                                         OpenOnce(st);
                                         // The mode is cleared after the remote run, so later code
                                         // does not inherit the remote path.
                                         Session().DataPathMode.clear();
                                     })
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    // The registered lambdas hold copies of the targets. Clearing them first lets the
    // targets.clear() below drop the last references, so the servers are destroyed there.
    benchmark::ClearRegisteredBenchmarks();
    targets.clear(); // the servers' database threads close their connections
    AdoSets().clear();
    LayoutSets().clear();
    // The databases are dropped only after the servers and the data-set slots have released them.
    bench::DropBenchDatabases(pgName);
    benchmark::Shutdown();
    return 0;
}
