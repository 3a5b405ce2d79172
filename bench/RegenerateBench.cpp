// The company-wide regeneration of wage structures over a SQLite database, without the pause after
// each employee (as the batch command runs it).
#include "common/Session.h"
#include "data/ConnectionPool.h"
#include "data/DataSetSlots.h"
#include "employees/slots/RegenerateAllStructures.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

class Database {
public:
    explicit Database(int employees) {
        m_text = QStringLiteral("Provider=SQLite;Data Source=") + m_dir.filePath(QStringLiteral("bench.db"));
        nemosa::Session().ConnectionText = m_text;
        auto h = nemosa::ConnectionPool::Acquire(m_text);
        h.db.transaction();
        QSqlQuery q(h.db);
        q.exec(QStringLiteral("insert into hx_comp (comp_cd, comp_nm, is40, is41, is44, is411, state_chk) "
                              "values ('C001', '노무상사', '40시간', '무급휴무', '1.5', '1', 0)"));
        q.exec(QStringLiteral("insert into hx_payitem (comp_cd, kb01, iskb09, state_chk) values ('C001', '기본급', 'YES', 0)"));
        q.prepare(QStringLiteral(
            "insert into hx_emp (comp_cd, emp_cd, emp_nm, knro_type, knro_type1, payment, td1_begin, td1_end, "
            "td1_hyu, ts1_begin, ts1_end, ts1_hyu, is42, hal_rate1, hal_rate2, hal_rate3, hal_rate4, hal_rate5, "
            "knro_ya, isauto, div_tae, state_chk) values ('C001', ?, ?, ?, '월급제', 2500000, '09:00', '18:00', "
            "'01:00', '09:00', '13:00', '00:00', '매주', '1.5', '1.5', '1.5', '0.5', '1', 1, 'YES', '재직', 0)"));
        const QString types[3] = {QStringLiteral("상근제"), QStringLiteral("2교대제"), QStringLiteral("3교대제")};
        for (int i = 1; i <= employees; ++i) {
            q.addBindValue(QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')));
            q.addBindValue(QStringLiteral("직원%1").arg(i));
            q.addBindValue(types[i % 3]);
            q.exec();
        }
        h.db.commit();
    }
    ~Database() {
        nemosa::AdoSets().clear();
        nemosa::LayoutSets().clear();
        nemosa::ConnectionPool::CloseAll();
    }
    void dropStructures() {
        auto h = nemosa::ConnectionPool::Acquire(m_text);
        QSqlQuery(h.db).exec(QStringLiteral("delete from hx_emppay"));
    }

private:
    QTemporaryDir m_dir;
    QString m_text;
};

nemosa::RegenerationOptions Batch() {
    nemosa::RegenerationOptions o;
    o.waitMs = 0;
    return o;
}

// Every employee without a pay-structure row: each row is created, computed and inserted.
void BM_RegenerateNewRows(benchmark::State& state) {
    Database db(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        db.dropStructures();
        state.ResumeTiming();
        const nemosa::RegenerationSummary s = nemosa::RegenerateAllStructures(QStringLiteral("C001"), Batch());
        if (!s.ok || s.regenerated != state.range(0))
            state.SkipWithError("regeneration failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RegenerateNewRows)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every employee with a stored row: each row is recomputed and updated.
void BM_RegenerateStoredRows(benchmark::State& state) {
    Database db(int(state.range(0)));
    nemosa::RegenerateAllStructures(QStringLiteral("C001"), Batch());
    for (auto _ : state) {
        const nemosa::RegenerationSummary s = nemosa::RegenerateAllStructures(QStringLiteral("C001"), Batch());
        if (!s.ok || s.regenerated != state.range(0))
            state.SkipWithError("regeneration failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RegenerateStoredRows)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
