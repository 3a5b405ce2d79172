// 300 pay slips as PDF: the page model rendered alone, and the whole report program (the month's
// pay rows read from SQLite, checked and rendered), two slips to a page.
#include "data/ConnectionPool.h"
#include "report/ReportPainter.h"
#include "report/ReportProgram.h"

#include <QApplication>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace nemosa;

namespace {

// The slip count used both to build the data and to count items processed.
constexpr int kSlips = 300;
// The connection text and output directory are set in main before any fill or benchmark reads
// them.
QString g_connText;
QString g_outDir;

// Builds a column name with a two-digit number: ("kb", 3) gives "kb03" and ("kong", 16) gives
// "kong16".
QString Slot(const char* prefix, int n) { return QLatin1String(prefix) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// A company with 300 employees and their January pay rows: eight allowances, six deductions and
// the calculation texts of the varying ones.
void FillDatabase() {
    auto h = ConnectionPool::Acquire(g_connText);
    QSqlQuery q(h.db);
    q.exec(QStringLiteral("insert into hx_comp (comp_cd, comp_nm, dt_pay, knro_type3, state_chk) values ('C001', '가나상사', '25', '0', 0)"));
    q.exec(QStringLiteral("insert into hx_payitem (comp_cd, kb01, kb08, kb02, kb03, kb04, kb09, kong01, kong02, kong03, kong04, "
                          "kong05, kong06, state_chk) values ('C001', '기본급', '주휴수당', '연장수당', '휴일수당', '야간수당', "
                          "'식대', '소득세', '지방소득세', '국민연금', '건강보험', '장기요양', '고용보험', 0)"));
    h.db.transaction();
    QStringList kbCols, kongCols;
    // The 16 kb and 16 kong column names are built once and listed in the same order as the values
    // below.
    for (int n = 1; n <= 16; ++n) {
        kbCols << Slot("kb", n);
        kongCols << Slot("kong", n);
    }
    for (int i = 1; i <= kSlips; ++i) {
        const QString code = QStringLiteral("E%1").arg(i, 4, 10, QLatin1Char('0'));
        q.exec(QStringLiteral("insert into hx_emp (comp_cd, emp_cd, emp_nm, knro_type1, dt_ipsa, jumin, jikkb, state_chk) "
                              "values ('C001', '%1', '사원%2', '시급제', '2020-03-02', '900101-1234567', '사원', 0)")
                   .arg(code)
                   .arg(i));
        // Index n of each list fills column n + 1, so kb[0] is kb01, kb[7] is kb08 and kb[8] is
        // kb09. All other slots stay 0.
        QList<double> kb(16, 0.0), kong(16, 0.0);
        kb[0] = 2000000 + i;
        kb[7] = 400000;
        kb[1] = 150000;
        kb[2] = 80000;
        kb[3] = 40000;
        kb[8] = 200000;
        kong[0] = 60000;
        kong[1] = 6000;
        kong[2] = 108000;
        kong[3] = 85000;
        kong[4] = 11000;
        kong[5] = 21600;
        // kbhap, konghap and silpay are computed from the same values that are inserted, so the
        // stored totals agree with the items. For employee 1: kb sum 2870001, kong sum 291600,
        // silpay 2578401.
        double s = 0, d = 0;
        QStringList values;
        for (double v : kb) {
            s += v;
            values << QString::number(v, 'f', 0);
        }
        for (double v : kong) {
            d += v;
            values << QString::number(v, 'f', 0);
        }
        // The same calculation texts are stored for every employee. The JSON holds no single
        // quote, so it can sit inside the quoted SQL literal.
        const QString note = QStringLiteral(
            "{\"kb01\":\"209시간 × 9,860원 = 2,060,740원\",\"kb02\":\"10.5시간 × 1.5 × 9,860원\","
            "\"kb03\":\"5.4시간 × 1.5 × 9,860원\",\"kb04\":\"8시간 × 0.5 × 9,860원\","
            "\"kong03\":\"2,400,000원 × 4.5%\",\"kong04\":\"2,400,000원 × 3.545%\",\"kong06\":\"2,400,000원 × 0.9%\","
            "\"kong01\":\"간이세액표 2,400천원 이상 2,410천원 미만 · 부양가족 1명\"}");
        // The first three markers are filled at once, and each following arg() fills the lowest
        // remaining marker. %5 receives all 32 item values in column order, and %7 receives the
        // pay left after deductions.
        q.exec(QStringLiteral("insert into hx_pay (comp_cd, emp_cd, ye, mon, div, emp_nm, kb_div, wolkb, sikb, knmu_ilsu, %1, %2, "
                              "kbhap, konghap, silpay, ki_time1, ki_time3, calc_note, state_chk) values ('C001', '%3', '2024', "
                              "'01', '급여', '사원%4', '시급제', 0, 9860, 22, %5, %6, %7, %8, 176, 10.5, '%9', 0)")
                   .arg(kbCols.join(u','), kongCols.join(u','), code)
                   .arg(i)
                   .arg(values.join(u','))
                   .arg(s, 0, 'f', 0)
                   .arg(d, 0, 'f', 0)
                   .arg(s - d, 0, 'f', 0)
                   .arg(note));
    }
    h.db.commit();
}

// Runs the report program as a call, collecting its output and errors in strings. --no-open leaves
// the PDF unopened, and the last argument is one caret-separated request naming the report, the
// output format and its parameters.
int RunOnce() {
    QString o, e;
    QTextStream out(&o), err(&e);
    const int rc = report::RunReportProgram(
        {QStringLiteral("--no-open"), QStringLiteral("--connection"), g_connText, QStringLiteral("--output-dir"), g_outDir,
         QStringLiteral("RptKBList2.rpt^PDF^C001;2024;01;급여;급여;2024-01-25;;^가나상사")},
        out, err);
    // A failed run prints the collected error text to stderr.
    if (rc != 0)
        std::fprintf(stderr, "report program failed: %s\n", qPrintable(e));
    return rc;
}

void BM_PaySlipProgram(benchmark::State& state) {
    for (auto _ : state)
        if (RunOnce() != 0)
            state.SkipWithError("report program failed");
    state.SetItemsProcessed(state.iterations() * kSlips);
}

// The document is built once, outside the loop, so only PDF writing is timed. The argument sets
// one or two slips per page.
void BM_PaySlipRenderOnly(benchmark::State& state) {
    report::ReportDocument doc;
    doc.title = QStringLiteral("임금명세서");
    doc.companyName = QStringLiteral("가나상사");
    doc.period = QStringLiteral("2024년 01월 급여");
    doc.blocksPerPage = int(state.range(0));
    for (int i = 0; i < kSlips; ++i) {
        report::ReportBlock b;
        b.caption = QStringLiteral("2024년 01월 임금명세서 · 사원%1").arg(i + 1);
        for (int f = 0; f < 12; ++f)
            b.facts.append({QStringLiteral("항목%1").arg(f), QStringLiteral("값 %1").arg(f * 1000 + i)});
        b.columns = {{QStringLiteral("구분"), 0.8}, {QStringLiteral("항목"), 1.8}, {QStringLiteral("금액"), 1.6, true}, {QStringLiteral("계산방법"), 5}};
        for (int r = 0; r < 14; ++r)
            b.rows.append({QStringLiteral("지급"), QStringLiteral("수당%1").arg(r), QStringLiteral("1,234,567"),
                           r % 2 ? QString() : QStringLiteral("209시간 × 9,860원 × 1.5 = 3,091,110원")});
        b.totals = {QString(), QStringLiteral("실지급액"), QStringLiteral("2,338,801"), QString()};
        doc.blocks.append(b);
    }
    const QString path = g_outDir + QStringLiteral("/render.pdf");
    // Every iteration writes the same file again.
    for (auto _ : state) {
        QString error;
        if (!report::WriteReportPdf(doc, path, &error))
            state.SkipWithError("pdf not written");
    }
    state.SetItemsProcessed(state.iterations() * kSlips);
}

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform is chosen unless one is already set, so QApplication can start
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    g_outDir = dir.path();
    // The SQLite file lives in the temporary directory and is removed with it.
    g_connText = QStringLiteral("Provider=SQLite;Data Source=") + dir.filePath(QStringLiteral("report.db"));
    FillDatabase();
    // One untimed run before registration checks that the program works; a failure ends with exit
    // code 1 before any benchmark runs.
    if (RunOnce() != 0)
        return 1;
    benchmark::RegisterBenchmark("PaySlips300/RenderOnly", BM_PaySlipRenderOnly)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PaySlips300/WholeProgram", BM_PaySlipProgram)->Unit(benchmark::kMillisecond);
    // The command-line flags are read only after registration and before the benchmarks run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Pooled connections are closed before the temporary directory and its database file are
    // removed.
    ConnectionPool::CloseAll();
    return 0;
}
